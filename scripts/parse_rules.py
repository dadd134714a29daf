#!/usr/bin/env python3
"""The rules on what only one file may do, checked on the compiler's parse,
however the code is spelt:

- The current and base function (`CommandState::currentFunction`,
  `baseFunction`) change only in model/current_function.h. Any other use of
  either field that is not a read fails: an assignment, however it is laid
  out, a call of a member that is not const (`.assign`, `.append`), a
  non-const reference or pointer to it (an alias, `std::exchange`,
  `std::swap`, an argument taken by reference).
- An undo group (`UndoRing::undoGroup`) is closed only by the undo group of
  model/object_table.cpp, by the same test of writes.
- Room in the table and the ring is asked (`ensureRoom`, `confirmUndoRoom`)
  only there too: any reference to either routine elsewhere fails, a call or
  its address (`&ensureRoom`).
- A function's display name is written as a literal only in
  model/function_names.h and in the tables of the window's own words
  (check_layers.WORDS_NOT_FUNCTIONS): the literal is judged by its value, so
  one split in parts ("Li" "ne") or raw (R"(Line)") fails as "Line" does.

A write is told from a read by the parse itself: a field read is taken as
const (the compiler adds the conversion), or, being a number, by value.

scripts/tidy_by_content.py runs QUERY in the same clang-query run as the
other rules on the parse, keeps what it found by the file's content, and
judges it with `problems` on every run. Run by itself:
  parse_rules.py BUILD_DIR FILE...
prints the findings in the files named, compiled as BUILD_DIR's
compile_commands.json says.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clang_query  # noqa: E402

RULE = "one-place-rule"
FUNCTION_WRITER = "model/current_function.h"
GROUP_CLOSERS = {"model/object_table.cpp"}
ROOM_ASKERS = {"model/object_table.cpp", "model/object_table.h"}
NAMES_HEADER = "model/function_names.h"


def _written(fields, bind):
    """A use of one of `fields` that the parse does not take as a read: not
    const where it stands, nor converted to const or to its value."""
    names = ", ".join(f'"{f}"' for f in fields)
    return (f"match expr(ignoringParens(memberExpr(member(fieldDecl(hasAnyName({names})))).bind(\"{bind}\")), "
            "unless(hasParent(parenExpr())), unless(hasType(qualType(isConstQualified()))), "
            "unless(hasParent(implicitCastExpr(anyOf(hasType(qualType(isConstQualified())), "
            'hasCastKind("CK_LValueToRValue"))))))')


QUERY = "\n".join([
    "set traversal AsIs",
    "set bind-root false",
    "set output diag",
    _written(["::pel::CommandState::currentFunction", "::pel::CommandState::baseFunction"], "functionWritten"),
    _written(["::pel::UndoRing::undoGroup"], "groupWritten"),
    'match declRefExpr(to(functionDecl(hasAnyName("::pel::ensureRoom", "::pel::confirmUndoRoom"))))'
    '.bind("roomAsked")',
    "set output dump",
    'match stringLiteral(unless(isExpansionInSystemHeader())).bind("literal")',
]) + "\n"

BOUND = re.compile(r'^(/[^:]*):(\d+):(\d+): note: "(functionWritten|groupWritten|roomAsked)" binds here$', re.M)
LITERAL = re.compile(r'^Binding for "literal":\nStringLiteral 0x[0-9a-f]+ <(/[^:<>]*):(\d+):(\d+)[^\n]*? lvalue '
                     r'(?:u8|u|U|L)?"(.*)"$', re.M)
# Only a literal that could be a function's name is kept (a name holds words,
# digits and full stops); the names themselves are read on every run.
MAY_BE_A_NAME = re.compile(r"^[\w .'&-]{1,48}$")
NAME = re.compile(r"(?:::)?(?:\w+\s*::\s*)*(\w+)")
FIELD = re.compile(r"\b(currentFunction|baseFunction)\b")


def found_in(output, root):
    """What clang-query's output for QUERY names in files under `root`, each
    as [file from root, line, column, what, text]: what is a bind's name, and
    text the field or routine named there, or the literal's value."""
    prefix = os.path.realpath(root) + "/"
    found, texts = set(), {}

    def below(file):
        real = os.path.realpath(file)
        return real[len(prefix):] if real.startswith(prefix) else None

    for file, line, col, bind in BOUND.findall(output):
        rel = below(file)
        if rel is None:
            continue
        if rel not in texts:
            with open(prefix + rel, encoding="utf-8", errors="replace") as f:
                texts[rel] = f.read().splitlines()
        # A member is bound from the start of the object it belongs to: its
        # name follows, perhaps on a later line.
        text = "\n".join([texts[rel][int(line) - 1][int(col) - 1:], *texts[rel][int(line):int(line) + 2]])
        m = FIELD.search(text) if bind == "functionWritten" else NAME.match(text)
        found.add((rel, int(line), int(col), bind, m.group(1) if m else "?"))
    for file, line, col, value in LITERAL.findall(output):
        rel = below(file)
        if rel is not None and MAY_BE_A_NAME.match(value):
            found.add((rel, int(line), int(col), "literal", value))
    return [list(f) for f in sorted(found)]


def problems(found, names, exempt):
    """Each of `found` (as found_in gives them, from every file) against the
    rules, once each: `names` the functions' names, `exempt` {file from the
    checkout's root: the line numbers of its tables of the window's own
    words}."""
    out = set()
    for file, line, col, what, text in found:
        rel = file[len("src/"):] if file.startswith("src/") else file
        if what == "functionWritten" and rel != FUNCTION_WRITER:
            why = f"{text} is changed by hand: start the function through {FUNCTION_WRITER}"
        elif what == "groupWritten" and rel not in GROUP_CLOSERS:
            why = "an undo group is closed by hand: use UndoGroup (model/object_table.h)"
        elif what == "roomAsked" and rel not in ROOM_ASKERS:
            why = f"{text} is called by hand: ask the action's UndoGroup (reserve, model/object_table.h)"
        elif what == "literal" and text in names and rel != NAMES_HEADER and line not in exempt.get(file, ()):
            why = f'the function name "{text}" is spelt out: use its constant from {NAMES_HEADER}'
        else:
            continue
        out.add((file, line, col, why))
    return [f"{file}:{line}:{col}: error: {why} [{RULE}]" for file, line, col, why in sorted(out)]


def judged(found, root):
    """problems() with the names and tables of the checkout at `root`, and
    the complaints of check_layers about those tables."""
    import check_layers
    src = os.path.join(root, "src")
    names, complaints = check_layers.function_names(src)
    exempt = {}
    for rel, _ in check_layers.WORDS_NOT_FUNCTIONS:
        path = os.path.join(src, rel)
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                lines, missing = check_layers.exempt_lines(rel, f.read().splitlines())
            exempt["src/" + rel] = lines
            complaints += [f"src/{rel}:1:1: error: no table of the window's own words starts with '{start}' any "
                           f"more: mend WORDS_NOT_FUNCTIONS in scripts/check_layers.py [{RULE}]" for start in missing]
    return complaints + problems(found, names, exempt)


def main():
    build, files = sys.argv[1], sys.argv[2:]
    root, found, status = os.getcwd(), [], 0
    for path in files:
        output, why = clang_query.run(path, QUERY, build)
        if output is None:
            print(f"{path}: cannot be parsed\n{why}")
            status = 1
            continue
        found += found_in(output, root)
    for finding in judged(found, root):
        print(os.path.join(root, finding))
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
