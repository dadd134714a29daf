#!/usr/bin/env python3
"""The files scripts/check_tidy.sh checks when it is given some: each source as
named, and each header through the sources of the build that include it, at
any depth, where its findings are reported. A header has no compile command of
its own: clang-tidy would guess one and take the arguments .clang-tidy adds
for files as files. A header no source includes fails: nothing compiles it to
check.

Usage: tidy_files.py COMPILE_COMMANDS SRC_FOLDER FILE..."""
import functools
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(commands, src, named):
    src = os.path.realpath(src) + os.sep
    with open(commands) as f:
        sources = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(f)})

    @functools.cache
    def direct(path):
        """The headers of src/ that `path` names in its own includes."""
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            return ()
        found = []
        for name in INCLUDE.findall(text):
            for base in (os.path.dirname(path), src):
                header = os.path.realpath(os.path.join(base, name))
                if header.startswith(src) and os.path.isfile(header):
                    found.append(header)
                    break
        return tuple(found)

    def reached(path):
        """The headers of src/ that `path` includes, at any depth."""
        seen, todo = set(), [path]
        while todo:
            for header in direct(todo.pop()):
                if header not in seen:
                    seen.add(header)
                    todo.append(header)
        return seen

    checked = []
    for name in named:
        path = os.path.realpath(name)
        if not path.endswith((".h", ".hpp")):
            checked.append(path)
            continue
        users = [f for f in sources if f.startswith(src) and path in reached(f)]
        if not users:
            sys.exit(f"{name}: a header no source of the build includes: nothing compiles it to check")
        print(f"{name}: a header, checked through the {len(users)} sources that include it", file=sys.stderr)
        checked += users
    print("\n".join(dict.fromkeys(checked)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
