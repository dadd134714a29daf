#!/usr/bin/env python3
"""Runs clang-tidy over the files named, each once for each content: a file
that came out clean is remembered by a hash of what clang-tidy would read (the
file preprocessed with its compile command, which takes in every header it
includes, with the comments, where a NOLINT may stand), the command's flags
but those of optimization, debug information and -Werror, .clang-tidy, the
function-name query and clang-tidy's version, so a later run over the same
content, in any checkout, skips it. Findings are never remembered: a file with
any is read each time.

Each file's parse also gives the uses of the functions' name constants
(scripts/function_name_uses.py), kept beside the mark by the same hash; they
are judged together, against the folders that hold each function's record,
on every run.

Usage: tidy_by_content.py BUILD_DIR JOBS CACHE_DIR FILE...
Prints clang-tidy's findings and the name rule's; exits 1 when a run failed or
found anything.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402
import function_name_uses  # noqa: E402

FINDING = re.compile(rb"^/.*:[0-9]+:[0-9]+: (warning|error): ", re.M)


def main():
    build, jobs, cache, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    root = os.getcwd()
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = {os.path.realpath(os.path.join(e["directory"], e["file"])): e for e in json.load(f)}
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    with open(".clang-tidy", "rb") as f:
        config = f.read() + function_name_uses.QUERY.encode()
    os.makedirs(cache, exist_ok=True)

    def local(data):
        # Paths below the checkout, written as from its root, so that every
        # checkout of the same content shares an entry.
        return data.replace(root.encode() + b"/", b"")

    def key(path):
        entry = commands.get(os.path.realpath(path))
        if entry is None:
            return None
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags, skip = [], False
        for a in args[1:]:
            if skip:
                skip = False
            elif a == "-o":
                skip = True
            elif a != "-c":
                flags.append(a)
        # Optimization and debug information change nothing clang-tidy reads,
        # and it runs with warnings that are not errors (below).
        same = [a for a in flags if not re.match(r"-(O.*|g.*|Werror)$", a)]
        # GCC's own warning flags would stop clang under -Werror.
        pre = subprocess.run(["clang++", *[a for a in flags if a != "-Werror"], "-Wno-unknown-warning-option", "-E",
                              "-C", "-o", "-"],
                             cwd=entry["directory"], capture_output=True)
        if pre.returncode:
            return None
        h = hashlib.sha256()
        for part in (version, config, os.path.relpath(os.path.realpath(path), root).encode(),
                     local(" ".join(same).encode()), local(pre.stdout)):
            h.update(len(part).to_bytes(8, "little"))
            h.update(part)
        return os.path.join(cache, h.hexdigest())

    def names(path, mark):
        """The uses of the name constants in the file's parse, from its mark
        when an earlier run kept them; None when it cannot be parsed."""
        kept = mark + ".uses" if mark else None
        if kept and os.path.exists(kept):
            os.utime(kept)
            with open(kept) as f:
                return json.load(f)
        uses, _ = function_name_uses.uses_of(build, path, root)
        if uses is not None and kept:
            with open(kept + ".part", "w") as f:
                json.dump(uses, f)
            os.replace(kept + ".part", kept)
        return uses

    def check(path):
        mark = key(path)
        uses = names(path, mark)
        if mark and os.path.exists(mark):
            os.utime(mark)
            return path, True, 0, b"", uses
        run = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--extra-arg=-Wno-error", path], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
        clean = run.returncode == 0 and not FINDING.search(run.stdout)
        if clean and mark:
            open(mark, "wb").close()
        return path, False, run.returncode, run.stdout, uses

    status, served, every = 0, 0, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for path, hit, code, out, uses in pool.map(check, files):
            served += hit
            if code or uses is None:
                status = 1
            if uses is None:
                print(f"{path}: clang-query cannot parse it for the function-name rule", flush=True)
            if out.strip():
                sys.stdout.buffer.write(out.rstrip(b"\n") + b"\n")
                sys.stdout.flush()
            every += uses or []
    # A use is judged where it stands, in the file that holds it: each once.
    owners = check_layers.record_folders(os.path.join(root, "src"))
    for finding in function_name_uses.problems(every, owners):
        print(f"{root}/{finding}", flush=True)
        status = 1
    print(f"clang-tidy: {served} of {len(files)} files clean by an earlier run over the same content", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())
