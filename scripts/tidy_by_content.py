#!/usr/bin/env python3
"""Runs clang-tidy over the files named, each once for each content: a file
that came out clean is remembered by a hash of what clang-tidy would read (the
file preprocessed with its compile command and .clang-tidy's ExtraArgs, which
takes in every header it includes, with the comments, where a NOLINT may
stand), the command's flags but those of optimization, debug information and
-Werror, .clang-tidy, the queries of the function-name and lambda rules, the
scripts that run them and read what they find, and clang-tidy's version, so a
later run over the same content, in any checkout, skips it. clang-tidy is
told to read the checkout's own .clang-tidy, never one of a folder below it
(which the exceptions rule refuses), so that file is the whole of its
configuration. Findings are never remembered: a file with any is read each
time.

Each file's parse, in one clang-query run, also gives the uses of the
functions' name constants (scripts/function_name_uses.py), the lambdas that
stand outside any routine, with their branches (scripts/lambda_size.py), and
the changes of the running function and the undo group, the calls of the
room's askers and the literals that may be a function's name
(scripts/parse_rules.py), kept beside the mark by the same hash; on every run
the uses are judged together, against the folders that hold each function's
record, the lambdas against the bound on a routine's branches, and the rest
against the one file that may. The text of every file of src/ is read on every
run for the exceptions and the conditionals (scripts/exceptions_rule.py).

Usage: tidy_by_content.py BUILD_DIR JOBS CACHE_DIR FILE...
Prints clang-tidy's findings and the rules'; exits 1 when a run failed or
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
import clang_query  # noqa: E402
import exceptions_rule  # noqa: E402
import function_name_uses  # noqa: E402
import lambda_size  # noqa: E402
import parse_rules  # noqa: E402

FINDING = re.compile(rb"^/.*:[0-9]+:[0-9]+: (warning|error): ", re.M)
HERE = os.path.dirname(os.path.abspath(__file__))
# The scripts whose code decides what a mark stands for: how clang-tidy and
# clang-query are run, and how the parse's findings kept beside a mark are
# read from clang-query's output.
MARKED_BY = ["tidy_by_content.py", "clang_query.py", "function_name_uses.py", "lambda_size.py", "parse_rules.py"]


def main():
    build, jobs, cache, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    root = os.getcwd()
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = {os.path.realpath(os.path.join(e["directory"], e["file"])): e for e in json.load(f)}
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    config_file = os.path.join(root, ".clang-tidy")
    with open(config_file, "rb") as f:
        config = f.read()
    text = config.decode()
    bound, headers = lambda_size.settings(text)
    extra = clang_query.extra_args(text)
    query = function_name_uses.QUERY + lambda_size.QUERY + parse_rules.QUERY
    config += query.encode()
    for script in MARKED_BY:
        with open(os.path.join(HERE, script), "rb") as f:
            config += f.read()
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
        # GCC's own warning flags would stop clang under -Werror; the
        # arguments .clang-tidy adds come last, as clang-tidy puts them.
        pre = subprocess.run(["clang++", *[a for a in flags if a != "-Werror"], "-Wno-unknown-warning-option", *extra,
                              "-E", "-C", "-o", "-"],
                             cwd=entry["directory"], capture_output=True)
        if pre.returncode:
            return None
        h = hashlib.sha256()
        for part in (version, config, os.path.relpath(os.path.realpath(path), root).encode(),
                     local(" ".join(same).encode()), local(pre.stdout)):
            h.update(len(part).to_bytes(8, "little"))
            h.update(part)
        return os.path.join(cache, h.hexdigest())

    def parsed(path, mark):
        """What the two rules read in the file's parse, {"uses": the uses of
        the name constants, "lambdas": the lambdas outside any routine}, from
        its mark when an earlier run kept it; None when it cannot be parsed."""
        kept = mark + ".parse" if mark else None
        if kept and os.path.exists(kept):
            os.utime(kept)
            with open(kept) as f:
                return json.load(f)
        output, _ = clang_query.run(path, query, build, config=text)
        if output is None:
            return None
        found = {"uses": function_name_uses.uses_in(output, root),
                 "lambdas": lambda_size.lambdas_in(output, path, root, headers),
                 "places": parse_rules.found_in(output, root)}
        if kept:
            with open(kept + ".part", "w") as f:
                json.dump(found, f)
            os.replace(kept + ".part", kept)
        return found

    def check(path):
        mark = key(path)
        found = parsed(path, mark)
        if mark and os.path.exists(mark):
            os.utime(mark)
            return path, True, 0, b"", found
        run = subprocess.run(["clang-tidy", "-p", build, f"--config-file={config_file}", "--quiet",
                              "--extra-arg=-Wno-error", path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        clean = run.returncode == 0 and not FINDING.search(run.stdout)
        if clean and mark:
            open(mark, "wb").close()
        return path, False, run.returncode, run.stdout, found

    status, served, uses, lambdas, places = 0, 0, [], [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for path, hit, code, out, found in pool.map(check, files):
            served += hit
            if code or found is None:
                status = 1
            if found is None:
                print(f"{path}: clang-query cannot parse it for the function-name and lambda rules", flush=True)
            if out.strip():
                sys.stdout.buffer.write(out.rstrip(b"\n") + b"\n")
                sys.stdout.flush()
            uses += found["uses"] if found else []
            lambdas += found["lambdas"] if found else []
            places += found["places"] if found else []
    # A use, or a lambda in a header, is judged where it stands, in the file
    # that holds it: each once.
    owners = check_layers.record_folders(os.path.join(root, "src"))
    # The exceptions, the conditionals and the folders' own configurations
    # are read from the text of every file of src/, the headers among them,
    # whichever files were named: a moment's work, so never remembered.
    src = os.path.join(root, "src")
    texts = exceptions_rule.read(exceptions_rule.source_files(src))
    texts = {os.path.relpath(path, root): lines for path, lines in texts.items()}
    configs = [os.path.relpath(path, root) for path in exceptions_rule.folder_configs(src)]
    found = exceptions_rule.problems(texts, exceptions_rule.macros_that_differ(), configs)
    found += parse_rules.judged(places, root)
    for finding in found + function_name_uses.problems(uses, owners) + lambda_size.problems(lambdas, bound):
        print(os.path.join(root, finding), flush=True)
        status = 1
    print(f"clang-tidy: {served} of {len(files)} files clean by an earlier run over the same content", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())
