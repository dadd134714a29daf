#!/usr/bin/env python3
"""The rule that keeps a function's rules in its record, checked on the
compiler's parse: a function's name constant (`pel::fn::X`, however it is
spelt, reached or compared) is used only in the folder of the subsystem that
defines that function's record (`.name = fn::X`). Anywhere else it may only be
handed, as it stands, to a routine that starts a function (STARTERS), or be
the function of a panel button, or be looked up only to ask whether the
function is installed (LOOKUPS, the result tested for null); any other lookup
of its record is a use; the order of all the
functions (`fn::All`) is read only by the dispatch (ORDER_READERS), and
`fn::Count` anywhere. So no subsystem compares another's function by its name
(`==`, `.compare`, `strcmp`, `starts_with`, a string view, a loop over the
constants, a copy in a variable): a rule kept by a name is a field of
FunctionRecord (model/function_record.h), set in the function's record.

scripts/tidy_by_content.py runs the query below over each file it reads and
keeps what it found by the file's content; `problems` judges those uses
against the owners that check_layers.record_folders finds. Run by itself:
  function_name_uses.py BUILD_DIR FILE...
prints the uses in the files named, compiled as BUILD_DIR's
compile_commands.json says, and the problems among them.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clang_query  # noqa: E402

# The routines that start a function or hand the step over to it: each takes
# a function's name and keeps no rule of its own by it. A lookup of a record
# (functionRecord, clickOf, recordOrDefaults) is not among them: its result,
# compared with the current record, its click or its name, would ask whether
# the function runs as a comparison of the names does. Only whether the
# function is installed may be asked of another subsystem's (LOOKUPS): the
# result tested for null, and nothing else done with it.
STARTERS = [
    "::pel::startFunction",
    "::pel::handOverTo",
    "::pel::startMatchFunction",
    "::pel::startLibraryFunction",
    "startMeasuring",
]
LOOKUPS = ["::pel::functionRecord", "::pel::clickOf"]
# The files that walk every function in its order: the dispatch's, and the
# panel buttons' commands, one for each function.
ORDER_READERS = {"core/dispatch.cpp", "core/blank_line.cpp", "core/buttons.cpp"}
NAMES_HEADER = "model/function_names.h"

_CONSTANT = 'declRefExpr(to(varDecl(hasDeclContext(namespaceDecl(hasName("::pel::fn"))))))'
QUERY = "\n".join([
    "set traversal AsIs",
    "set bind-root false",
    "set output diag",
    f'match {_CONSTANT}.bind("use")',
    # As it stands: through implicit conversions only, the one to a string
    # included, never an explicit cast or an expression around it.
    "match callExpr(callee(functionDecl(hasAnyName(" + ", ".join(f'"{s}"' for s in STARTERS) + "))), "
    f'forEachArgumentWithParam(ignoringImplicit(anyOf({_CONSTANT}.bind("passed"), '
    f'cxxConstructExpr(hasArgument(0, ignoringImplicit({_CONSTANT}.bind("passed")))))), parmVarDecl()))',
    "match callExpr(callee(functionDecl(hasAnyName(" + ", ".join(f'"{s}"' for s in LOOKUPS) + "))), "
    f'hasArgument(1, ignoringImplicit(anyOf({_CONSTANT}.bind("passed"), '
    f'cxxConstructExpr(hasArgument(0, ignoringImplicit({_CONSTANT}.bind("passed"))))))), '
    'anyOf(hasParent(implicitCastExpr(hasCastKind("CK_PointerToBoolean"))), '
    'hasParent(binaryOperator(hasAnyOperatorName("==", "!="), '
    'hasEitherOperand(ignoringImplicit(cxxNullPtrLiteralExpr()))))))',
    'match initListExpr(hasType(cxxRecordDecl(hasName("::pel::FunctionButton"))), '
    f'hasInit(1, ignoringImplicit({_CONSTANT}.bind("passed"))))',
]) + "\n"

BOUND = re.compile(r'^(/[^:]*):(\d+):(\d+): note: "(use|passed)" binds here$', re.M)
NAME = re.compile(r"(?:::)?(?:\w+\s*::\s*)*(\w+)")


def uses_of(build, path, root):
    """The uses of the name constants that the parse of `path` holds (in any
    file under `root`), each as [file from root, line, column, constant,
    passed]; None, with the compiler's complaint, when the file cannot be
    parsed."""
    output, why = clang_query.run(path, QUERY, build)
    return (None, why) if output is None else (uses_in(output, root), "")


def uses_in(output, root):
    """The uses that clang-query's output for QUERY names, as uses_of gives
    them."""
    found, texts = {}, {}
    prefix = os.path.realpath(root) + "/"
    for file, line, col, bind in BOUND.findall(output):
        real = os.path.realpath(file)
        # The header that defines the constants names them all.
        if not real.startswith(prefix) or real[len(prefix):] == "src/" + NAMES_HEADER:
            continue
        if real not in texts:
            with open(real, encoding="utf-8", errors="replace") as f:
                texts[real] = f.read().splitlines()
        text = texts[real][int(line) - 1][int(col) - 1:]
        m = NAME.match(text)
        where = (real[len(prefix):], int(line), int(col))
        use = found.setdefault(where, [*where, m.group(1) if m else "?", False])
        if bind == "passed":
            use[4] = True
    return sorted(found.values())


def folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "src" else "(top)"


def problems(uses, owners):
    """Each use against the rule, as a finding at its place: `uses` as
    uses_of gives them (files from the checkout's root), `owners` the
    folders of src/ that hold each constant's record."""
    found = set()
    for file, line, col, name, passed in uses:
        rel = file[len("src/"):] if file.startswith("src/") else file
        if rel == NAMES_HEADER or name == "Count":
            continue
        if name == "All":
            if rel not in ORDER_READERS:
                found.add((file, line, col, "the order of all the functions (fn::All) is the dispatch's: a rule "
                           "kept by a function's name is a field of FunctionRecord (model/function_record.h), set "
                           "in the function's record"))
            continue
        if passed or folder_of(file) in owners.get(name, set()):
            continue
        held = " and ".join(sorted(owners.get(name, set()))) or "no subsystem"
        found.add((file, line, col, f"the function name fn::{name} is used outside {held}, which holds its record: "
                   "make the rule a field of FunctionRecord (model/function_record.h), set in the function's "
                   "record, or hand the name as it stands to a routine that starts the function"))
    return [f"{file}:{line}:{col}: error: {why} [function-name-rule]" for file, line, col, why in sorted(found)]


def main():
    import check_layers
    build, files = sys.argv[1], sys.argv[2:]
    root = os.getcwd()
    owners = check_layers.record_folders(os.path.join(root, "src"))
    every, status = [], 0
    for path in files:
        uses, why = uses_of(build, path, root)
        if uses is None:
            print(f"{path}: cannot be parsed\n{why}")
            status = 1
            continue
        every += uses
        for use in uses:
            print("  ".join(str(u) for u in use))
    found = problems(every, owners)
    print("\n".join(found))
    return 1 if found or status else 0


if __name__ == "__main__":
    sys.exit(main())
