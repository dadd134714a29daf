#!/usr/bin/env python3
"""The files scripts/check_tidy.sh checks: with none named, every source of
src/ the build compiles; else each source as named, and each header through
the sources of the build that include it, at any depth, as the compiler finds
the includes (scripts/check_layers.py), where its findings are reported. A
header has no compile command of its own: clang-tidy would guess one and take
the arguments .clang-tidy adds for files as files. A header no source
includes fails: nothing compiles it to check.

Usage: tidy_files.py COMPILE_COMMANDS SRC_FOLDER [FILE...]"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


def main(commands, src, named):
    src = os.path.realpath(src) + os.sep
    with open(commands) as f:
        sources = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(f)})
    sources = [f for f in sources if f.startswith(src)]
    if not named:
        print("\n".join(sources))
        return
    tree = check_layers.MemoryReach(src, check_layers.search_paths(src, commands))

    def reached(path):
        """The files of src/ that `path` includes, at any depth."""
        seen, todo = set(), [path]
        while todo:
            for header in tree.includes_of(todo.pop()):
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
        users = [f for f in sources if path in reached(f)]
        if not users:
            sys.exit(f"{name}: a header no source of the build includes: nothing compiles it to check")
        print(f"{name}: a header, checked through the {len(users)} sources that include it", file=sys.stderr)
        checked += users
    print("\n".join(dict.fromkeys(checked)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
