#!/usr/bin/env python3
"""Fails when an include in src/ runs back up the layers, when one subsystem
includes another against their order, when a Qt header is included outside
qt and ui, or when a file does not open with a sentence saying what it holds.
Each include is judged by the file the compiler finds for it, through the
folders the compile commands name (`check_layers.py SRC COMPILE_COMMANDS`;
without them, SRC itself, the build's one folder of includes), so a path from
the file's own folder ("../edits/edits_menu.h") or in angle brackets is held
to the order as one written from src/ is.

The rules on what only one place may do are checked on the compiler's parse
instead, with clang-tidy's run (scripts/check_tidy.sh): that only the
subsystem holding a function's record compares the function by its name
(scripts/function_name_uses.py, against the folders `record_folders` finds
here), and that only one file changes the running function, closes an undo
group or asks for room, and no function's name is spelt as a literal
(scripts/parse_rules.py, with `function_names` and the tables of
WORDS_NOT_FUNCTIONS here).

A subsystem's function memory (`<folder>/function_memory.h`, the block the
state holds without seeing inside, model/function_memory.h) is included only
by the files of its own folder, so that no other subsystem reads or writes
what a function keeps, and a change to it rebuilds that subsystem alone; nor
does another folder include a header of that folder which brings it in.

Layers, lowest first; a folder may include its own layer and those below it.
Among the folders of one layer, a folder may include only those ORDER_IN_LAYER
puts below it; every other call between two subsystems goes through the
routine table (model/routines.h).
"""
import json
import os
import re
import shlex
import sys

LAYERS = [
    ["platform"],
    ["model"],
    ["display"],
    ["core"],
    ["geometry", "snapselect", "files", "edits", "text", "dimensions", "hatch",
     "associates", "printing", "dxf", "help"],
    ["wiring"],
    ["qt", "ui", "(top)"],
]
# Only these may include a Qt header (an angle-bracket include whose name
# starts with Q).
QT_FOLDERS = {"qt", "ui", "(top)"}
# The order among the folders of one layer: each names those directly below
# it, which it may include along with whatever those may include. A folder not
# named here includes no other folder of its layer.
ORDER_IN_LAYER = {
    # The subsystems.
    "files": [],
    "geometry": ["files"],
    "text": ["files"],
    "hatch": ["files"],
    "dxf": ["files"],
    "edits": ["geometry"],
    "associates": ["geometry", "files"],
    # The desktop.
    "ui": ["qt"],
    "(top)": ["ui"],
}

# The header of a subsystem's function memory, which only its own folder
# includes; the model's holds the blocks and is everyone's.
MEMORY_HEADER = "function_memory.h"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
COMPUTED_INCLUDE = re.compile(r'^\s*#\s*include\s*[A-Za-z_]')
# The flags of a compile command that name a folder an include is looked for
# in, by the order the compiler looks there: a quoted name first in the
# including file's own folder, then in these, an angle-bracket name in the
# last three only.
SEARCH_FLAGS = ["-iquote", "-I", "-isystem", "-idirafter"]

FUNCTION_NAMES = "model/function_names.h"
FUNCTION_NAME = re.compile(r'inline constexpr char \w+\[\] = "([^"]+)";')
FUNCTION_COUNT = re.compile(r'inline constexpr int Count = (\d+);')
# A function's record names its function (`.name = fn::X`); the folder of the
# file that defines it holds the function.
RECORD_NAME = re.compile(r'\.name\s*=\s*fn::(\w+)')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# The tables whose texts are the window's own words and only happen to equal a
# function's name, each by its file and the start of the statement that holds
# it; the exemption ends with that statement (scripts/parse_rules.py reads it).
WORDS_NOT_FUNCTIONS = {
    ("core/menus.cpp", "const MenuEntry MenuEntries[] ="): "menu captions",
    ("help/help_topics.cpp", "static const std::array<HelpTopic, HelpTopicCount> topics"): "help text",
    ("snapselect/filter_dialog.cpp", "constexpr std::array<KindItem, 8> KindItems"): "object kind names",
    ("ui/filter_window.cpp", 'addMenu("ob1", "Object"'): "object kind names",
}


def exempt_lines(rel, lines):
    """The numbers of the lines of `rel` inside its tables of the window's own
    words, and the starts of its tables that were not found."""
    exempt, missing = set(), []
    for file, start_text in WORDS_NOT_FUNCTIONS:
        if file != rel:
            continue
        start = next((n for n, line in enumerate(lines, 1) if start_text in line), None)
        if start is None:
            missing.append(start_text)
            continue
        for n in range(start, len(lines) + 1):
            exempt.add(n)
            if code_of(lines[n - 1]).rstrip().endswith(";"):
                break
    return exempt, missing


def code_of(line):
    """The line without a trailing // comment (one outside a string)."""
    in_string = False
    i = 0
    while i < len(line):
        ch = line[i]
        if in_string:
            if ch == "\\":
                i += 2
                continue
            if ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch == "'":
            end = line.find("'", i + (3 if line[i + 1:i + 2] == "\\" else 1))
            i = end + 1 if end > 0 else i + 1
            continue
        elif line.startswith("//", i):
            return line[:i]
        i += 1
    return line


def record_folders(root):
    """The folder that holds each function's record, by its constant."""
    folders = {}
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                code = "\n".join(code_of(line) for line in f.read().splitlines())
                for constant in RECORD_NAME.findall(LITERAL.sub('""', code)):
                    folders.setdefault(constant, set()).add(folder_of(rel))
    return folders


def function_names(root):
    """The functions' display names that model/function_names.h spells out,
    and a complaint when they are not as many as its fn::Count says; none in a
    tree without it."""
    if not os.path.exists(os.path.join(root, FUNCTION_NAMES)):
        return set(), []
    with open(os.path.join(root, FUNCTION_NAMES), encoding="utf-8") as f:
        header = f.read()
    names = set(FUNCTION_NAME.findall(header))
    count = FUNCTION_COUNT.search(header)
    if not count or len(names) != int(count.group(1)):
        expected = count.group(1) if count else "fn::Count"
        return names, [f"src/{FUNCTION_NAMES}:1:1: error: expected the {expected} function names, found {len(names)}"]
    return names, []


# A tool's directive is no sentence, however it is written.
DIRECTIVE = re.compile(r"(clang-format|NOLINT|IWYU|cppcheck)", re.I)
# Nor does a copyright line, a note of work to do or a numbered or bulleted
# list say what the file holds.
NOT_WHAT_IT_HOLDS = re.compile(r"(copyright\b|\(c\)|©|spdx|all rights|todo\b|fixme\b|xxx\b|hack\b|"
                               r"\d+[.)](\s|$)|[-*•]\s)", re.I)
# A word of a sentence holds a letter.
WORD = re.compile(r"[^\W\d_]")


def opens_with_a_sentence(text):
    """Whether the file opens, past blank lines, with // lines whose text,
    from the first line on, is a sentence: it starts with a capital (or a
    quote, a digit, a bracket), and not with a tool's directive, a copyright,
    a note of work to do or a list's number, and a full stop or question mark
    ends three words or more; no line of those holds a copyright or a note of
    work to do."""
    lines = text.splitlines()
    start = next((i for i, line in enumerate(lines) if line.strip()), len(lines))
    comment = []
    for line in lines[start:]:
        if not line.startswith("//"):
            break
        comment.append(line[2:].strip())
    if not comment or not re.match(r"[A-Z0-9`\"'(]", comment[0]) or DIRECTIVE.match(comment[0]):
        return False
    if NOT_WHAT_IT_HOLDS.match(comment[0]) or any(re.match(r"(copyright|todo|fixme)\b", c, re.I) for c in comment):
        return False
    opening = " ".join(comment)
    ends = [m.start() for m in re.finditer(r"[.?!](\s|$)", opening)]
    return bool(ends) and sum(1 for w in opening[:ends[-1]].split() if WORD.search(w)) >= 3


def folder_of(path):
    parts = path.split("/")
    if len(parts) == 1:
        return "(top)"
    return parts[0]


def rank_of(folder):
    for i, layer in enumerate(LAYERS):
        if folder in layer:
            return i
    return None


def below(folder):
    """Every folder of its layer that the order puts below `folder`."""
    found, todo = set(), list(ORDER_IN_LAYER.get(folder, []))
    while todo:
        lower = todo.pop()
        if lower not in found:
            found.add(lower)
            todo.extend(ORDER_IN_LAYER.get(lower, []))
    return found


def search_paths(root, commands):
    """The folders each file's includes are looked for in, as (flag, folder)
    in the order of its compile command, by the file's real path; under None,
    those of every command in their order, for a header, which is compiled as
    part of the files that include it. Without compile commands, the build's
    one folder of includes, `root` itself."""
    if commands is None:
        return {None: [("-I", os.path.realpath(root))]}
    with open(commands) as f:
        entries = json.load(f)
    paths, every = {}, []
    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        found = []
        for i, a in enumerate(args):
            for flag in SEARCH_FLAGS:
                if a == flag and i + 1 < len(args):
                    found.append((flag, args[i + 1]))
                elif a.startswith(flag) and len(a) > len(flag) and not a.startswith(flag + "-"):
                    found.append((flag, a[len(flag):]))
        found = [(flag, os.path.realpath(os.path.join(e["directory"], d))) for flag, d in found]
        paths[os.path.realpath(os.path.join(e["directory"], e["file"]))] = found
        every += [p for p in found if p not in every]
    paths[None] = every
    return paths


def resolve(including, kind, target, paths):
    """The real path of the file an include names, as the compiler finds it
    from the file `including`, or None where it is not found."""
    found = paths.get(os.path.realpath(including), paths[None])
    order = [flag for flag in SEARCH_FLAGS if kind == '"' or flag != "-iquote"]
    folders = ([os.path.dirname(os.path.realpath(including))] if kind == '"' else [])
    folders += [d for flag in order for f, d in found if f == flag]
    for folder in folders:
        candidate = os.path.normpath(os.path.join(folder, target))
        if os.path.isfile(candidate):
            return os.path.realpath(candidate)
    return None


class MemoryReach:
    """Which subsystems' function memory each file of the tree brings in
    through its includes, however deep, so that a header of a subsystem that
    includes its memory does not hand it on to another folder unseen."""

    def __init__(self, root, paths):
        self.real_root = os.path.realpath(root) + os.sep
        self.paths = paths
        self.reached = {}

    def includes_of(self, full):
        """The files of the tree that `full` includes, as the compiler finds
        them."""
        try:
            with open(full, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            return []
        found = []
        for line in lines:
            m = INCLUDE.match(line)
            if not m:
                continue
            resolved = resolve(full, m.group(1), m.group(2), self.paths)
            if resolved is not None and resolved.startswith(self.real_root):
                found.append(resolved)
        return found

    def of(self, full):
        """The memory headers (as paths from src/) that the file `full`
        includes, itself or through the headers it includes."""
        full = os.path.realpath(full)
        if full in self.reached:
            return self.reached[full]
        self.reached[full] = set()  # an include cycle ends here
        named = full[len(self.real_root):].replace(os.sep, "/")
        found = set()
        if os.path.basename(named) == MEMORY_HEADER and folder_of(named) != "model":
            found.add(named)
        for included in self.includes_of(full):
            found |= self.of(included)
        self.reached[full] = found
        return found


def include_problems(rel, src, text, full, root, paths, memory=None):
    """The includes of one file that break the layers or reach Qt outside qt
    and ui, each named by the file it resolves to."""
    problems, real_root = [], os.path.realpath(root) + os.sep
    memory = memory or MemoryReach(root, paths)
    for n, line in enumerate(text.splitlines(), 1):
        if COMPUTED_INCLUDE.match(line):
            problems.append(f"{rel}:{n}: includes a header named by a macro, which the layer check cannot follow: "
                            f"write the header's name")
            continue
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, target = m.groups()
        if kind == "<" and target.startswith("Q") and src not in QT_FOLDERS:
            problems.append(f"{rel}:{n}: includes <{target}>, but only qt and ui may use Qt")
            continue
        resolved = resolve(full, kind, target, paths)
        if resolved is not None and not resolved.startswith(real_root):
            continue
        if resolved is None and kind == "<":
            continue
        named = resolved[len(real_root):].replace(os.sep, "/") if resolved else os.path.normpath(target)
        dst = folder_of(named)
        if dst == src:
            continue
        if os.path.basename(named) == MEMORY_HEADER and dst != "model":
            problems.append(f"{rel}:{n}: includes {kind}{target}{'>' if kind == '<' else kind}: what the functions "
                            f"of {dst} keep is seen only by {dst}'s own files (hand values over as arguments, or "
                            f"through the routine table in model/routines.h)")
            continue
        foreign = sorted(h for h in memory.of(resolved) if folder_of(h) != src) if resolved else []
        if foreign:
            owner = folder_of(foreign[0])
            problems.append(f"{rel}:{n}: includes {kind}{target}{'>' if kind == '<' else kind}, which brings in "
                            f"{foreign[0]}: what the functions of {owner} keep is seen only by {owner}'s own files "
                            f"(include that memory in {owner}'s .cpp files, not in a header other folders include)")
            continue
        dst_rank = rank_of(dst)
        if dst_rank is None:
            continue
        shown = f"{kind}{target}{'>' if kind == '<' else kind}" + (f" (src/{named})" if named != target else "")
        if dst_rank > rank_of(src):
            problems.append(f"{rel}:{n}: includes {shown}: {src} may not reach up to {dst} "
                            f"(go through the routine table in model/routines.h)")
        elif dst_rank == rank_of(src) and dst not in below(src):
            problems.append(f"{rel}:{n}: includes {shown}: {dst} is not below {src} in ORDER_IN_LAYER "
                            f"(go through the routine table in model/routines.h)")
    return problems


def main(root, commands=None):
    """The check over the tree `root` (src/), its includes resolved by the
    compile commands in the file `commands`."""
    problems = [f"ORDER_IN_LAYER puts {f} below itself" for f in ORDER_IN_LAYER if f in below(f)]
    paths = search_paths(root, commands)
    memory = MemoryReach(root, paths)
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            src = folder_of(rel)
            if rank_of(src) is None:
                problems.append(f"{rel}: folder '{src}' has no place in the layers (add it to scripts/check_layers.py)")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if not opens_with_a_sentence(text):
                problems.append(f"{rel}:1: opens with no comment saying what the file holds: a sentence of three "
                                f"words or more, from a capital to a full stop, in // lines before anything else "
                                f"(no copyright, note of work to do or list)")
            problems += include_problems(rel, src, text, full, root, paths, memory)
    problems += function_names(root)[1]
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layers, or file(s) say not what they hold")
        return 1
    print("layers: every include runs downward, and every file says what it holds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src"),
                  sys.argv[2] if len(sys.argv) > 2 else None))
