#!/usr/bin/env python3
"""Fails when an include in src/ runs back up the layers, when one subsystem
includes another against their order, when a Qt header is included outside
qt and ui, when a function's display name is written out as a literal
anywhere but model/function_names.h and the tables of the window's own words,
when the current or base function is set anywhere but its one writer, when
an undo group is closed or room is asked anywhere but in the undo group, or
when a file does not open with a sentence saying what it holds.

That only the subsystem holding a function's record compares the function by
its name is checked on the compiler's parse instead, with clang-tidy
(scripts/function_name_uses.py, by way of scripts/check_tidy.sh), against the
folders `record_folders` finds here.

Layers, lowest first; a folder may include its own layer and those below it.
Among the folders of one layer, a folder may include only those ORDER_IN_LAYER
puts below it; every other call between two subsystems goes through the
routine table (model/routines.h).
"""
import os
import re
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

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

FUNCTION_NAMES = "model/function_names.h"
# The one writer of the current and base function.
FUNCTION_WRITER = "model/current_function.h"
FUNCTION_ASSIGNMENT = re.compile(r'\b(currentFunction|baseFunction)\s*=(?!=)')
# Only the scoped undo group (model/object_table) closes a group; the ring's
# record declares the counter.
GROUP_CLOSERS = {"model/object_table.cpp", "model/records.h"}
GROUP_CLOSE = re.compile(r'\bundoGroup\s*(\+\+|--|[-+]?=(?!=))|(\+\+|--)\s*[\w.>-]*\bundoGroup\b')
# Only the undo group asks for room in the table and the ring; an action asks
# its UndoGroup (reserve) for the rows and records it needs.
ROOM_ASKERS = {"model/object_table.h", "model/object_table.cpp"}
ROOM_ASK = re.compile(r'\b(ensureRoom|confirmUndoRoom)\s*\(')
# A function's record names its function (`.name = fn::X`); the folder of the
# file that defines it holds the function.
RECORD_NAME = re.compile(r'\.name\s*=\s*fn::(\w+)')
FUNCTION_NAME = re.compile(r'inline constexpr char \w+\[\] = "([^"]+)";')
FUNCTION_COUNT = re.compile(r'inline constexpr int Count = (\d+);')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# The tables whose texts are the window's own words and only happen to equal a
# function's name, each by its file and the start of the statement that holds
# it; the exemption ends with that statement.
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


def function_name_literals(root):
    """Every function name spelt out as a string literal outside its header,
    and every hand-written assignment of the current or base function."""
    with open(os.path.join(root, FUNCTION_NAMES), encoding="utf-8") as f:
        header = f.read()
    names = set(FUNCTION_NAME.findall(header))
    count = FUNCTION_COUNT.search(header)
    if not count or len(names) != int(count.group(1)):
        expected = count.group(1) if count else "fn::Count"
        return [f"{FUNCTION_NAMES}: expected the {expected} function names, found {len(names)}"]
    problems = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            if rel == FUNCTION_NAMES:
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
            exempt, missing = exempt_lines(rel, lines)
            for start_text in missing:
                problems.append(f"{rel}: no table of the window's own words starts with '{start_text}' any more: "
                                f"mend WORDS_NOT_FUNCTIONS in scripts/check_layers.py")
            for n, line in enumerate(lines, 1):
                if line.lstrip().startswith("#"):
                    continue
                code = code_of(line)
                assigned = FUNCTION_ASSIGNMENT.search(LITERAL.sub('""', code))
                if assigned and rel != FUNCTION_WRITER:
                    problems.append(f"{rel}:{n}: {assigned.group(1)} is set by hand: start the function "
                                    f"through {FUNCTION_WRITER}")
                if GROUP_CLOSE.search(code) and rel not in GROUP_CLOSERS:
                    problems.append(f"{rel}:{n}: an undo group is closed by hand: use UndoGroup "
                                    f"(model/object_table.h)")
                asked = ROOM_ASK.search(LITERAL.sub('""', code))
                if asked and rel not in ROOM_ASKERS:
                    problems.append(f"{rel}:{n}: {asked.group(1)} is called by hand: ask the action's "
                                    f"UndoGroup (reserve, model/object_table.h)")
                if n in exempt:
                    continue
                for text in LITERAL.findall(code):
                    if text in names:
                        problems.append(f"{rel}:{n}: the function name \"{text}\" is spelt out: "
                                        f"use its constant from {FUNCTION_NAMES}")
    return problems


# A tool's directive is no sentence, however it is written.
DIRECTIVE = re.compile(r"(clang-format|NOLINT|IWYU|cppcheck)", re.I)


def opens_with_a_sentence(text):
    """Whether the file opens, past blank lines, with // lines whose text,
    from the first line on, is a sentence: it starts with a capital (or a
    quote, a digit, a bracket) and not a tool's directive, and a full stop or
    question mark ends three words or more."""
    lines = text.splitlines()
    start = next((i for i, line in enumerate(lines) if line.strip()), len(lines))
    comment = []
    for line in lines[start:]:
        if not line.startswith("//"):
            break
        comment.append(line[2:].strip())
    if not comment or not re.match(r"[A-Z0-9`\"'(]", comment[0]) or DIRECTIVE.match(comment[0]):
        return False
    opening = " ".join(comment)
    ends = [m.start() for m in re.finditer(r"[.?!](\s|$)", opening)]
    return bool(ends) and len(opening[:ends[-1]].split()) >= 3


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


def main(root):
    problems = [f"ORDER_IN_LAYER puts {f} below itself" for f in ORDER_IN_LAYER if f in below(f)]
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            src = folder_of(rel)
            src_rank = rank_of(src)
            if src_rank is None:
                problems.append(f"{rel}: folder '{src}' has no place in the layers (add it to scripts/check_layers.py)")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if not opens_with_a_sentence(text):
                problems.append(f"{rel}:1: opens with no comment saying what the file holds: a sentence of three "
                                f"words or more, from a capital to a full stop, in // lines before anything else")
            for n, line in enumerate(text.splitlines(keepends=True), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == "<":
                    if target.startswith("Q") and src not in QT_FOLDERS:
                        problems.append(f"{rel}:{n}: includes <{target}>, but only qt and ui may use Qt")
                    continue
                dst = folder_of(target)
                if dst == src:
                    continue
                dst_rank = rank_of(dst)
                if dst_rank is None:
                    continue
                if dst_rank > src_rank:
                    problems.append(
                        f"{rel}:{n}: includes \"{target}\": {src} may not reach up to {dst} "
                        f"(go through the routine table in model/routines.h)")
                elif dst_rank == src_rank and dst not in below(src):
                    problems.append(
                        f"{rel}:{n}: includes \"{target}\": {dst} is not below {src} in ORDER_IN_LAYER "
                        f"(go through the routine table in model/routines.h)")
    literals = function_name_literals(root)
    for p in problems + literals:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layers, or file(s) say not what they hold")
    if literals:
        print(f"{len(literals)} function name(s), undo group(s) or room asked by hand")
    if problems or literals:
        return 1
    print("layers: every include runs downward, and every function is named by its constant")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")))
