#!/usr/bin/env python3
"""The bound on a routine's branches, for a lambda that stands outside any
routine, checked on the compiler's parse. clang-tidy's
readability-function-size counts a lambda's branches in the routine that
holds it, and never measures a lambda by itself; so one at namespace scope, in
a default member initialiser or in the initialiser of a record (a function's
`{.prepares = [](AppState& s) {...}}`) would escape the bound. Here each such
lambda counts as a routine does: each `if`, loop and `switch` once (a switch
however many cases it has), those of the lambdas inside it with them, against
the BranchThreshold that .clang-tidy sets for readability-function-size.
A lambda that must stay above says why on the line before it, in a
`NOLINTNEXTLINE(lambda-size-rule): reason` (or a NOLINT(lambda-size-rule) on
its own line).

scripts/tidy_by_content.py runs the query below in the same clang-query run
as the function-name rule's, keeps the lambdas it found by the file's content
and judges them against the bound on every run. Run by itself:
  lambda_size.py [--config CLANG_TIDY] (-p BUILD_DIR FILE... | FILE... -- COMPILER_ARGS)
prints the findings in the files named, and fails on any.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clang_query  # noqa: E402

RULE = "lambda-size-rule"
# Each outermost lambda with no routine around it, once for each branch
# within it. Only the code as it is written: neither a template's instances
# nor the implicit code the compiler adds around a default member initialiser
# count again. A record's initialiser is walked in two forms, which name the
# same nodes: the dump gives each node's address, so that each counts once.
_BRANCH = "stmt(anyOf(ifStmt(), forStmt(), cxxForRangeStmt(), whileStmt(), doStmt(), switchStmt()))"
QUERY = "\n".join([
    "set traversal IgnoreUnlessSpelledInSource",
    "set bind-root false",
    "set output dump",
    "match lambdaExpr(unless(hasAncestor(functionDecl())), unless(hasAncestor(lambdaExpr())), "
    f'forEachDescendant({_BRANCH}.bind("branch"))).bind("lambda")',
]) + "\n"

MATCH = re.compile(r"^Match #\d+:$", re.M)
BRANCH = re.compile(r'^Binding for "branch":\n\w+ (0x[0-9a-f]+) ', re.M)
LAMBDA = re.compile(r'^Binding for "lambda":\nLambdaExpr (0x[0-9a-f]+) .*\(lambda at ([^)]*?):(\d+):(\d+)\)', re.M)
EXCEPTED = re.compile(r"NOLINT(NEXTLINE)?\(([^)]*)\)")


def settings(config):
    """The branch bound and the filter of headers that .clang-tidy's text
    `config` sets; the bound None when it sets none."""
    bound = re.search(r"key:\s*readability-function-size\.BranchThreshold\s+value:\s*'?(\d+)", config)
    headers = re.search(r"^HeaderFilterRegex:\s*'([^']*)'", config, re.M)
    return (int(bound.group(1)) if bound else None), (headers.group(1) if headers else "")


def excepted(lines, line):
    """Whether a NOLINT for the rule stands on the lambda's line, or a
    NOLINTNEXTLINE on the line before it."""
    for number, wanted in ((line, None), (line - 1, "NEXTLINE")):
        if 1 <= number <= len(lines):
            for m in EXCEPTED.finditer(lines[number - 1]):
                if m.group(1) == wanted and RULE in (c.strip() for c in m.group(2).split(",")):
                    return True
    return False


def lambdas_in(output, path, root, headers):
    """The lambdas outside any routine that clang-query's output for QUERY
    names, in `path` or in a header the filter `headers` takes, each as
    [file (from `root` when below it), line, column, branches, excepted]."""
    found = {}
    for block in MATCH.split(output):
        branch, held = BRANCH.search(block), LAMBDA.search(block)
        if branch and held:
            found.setdefault(held.groups(), set()).add(branch.group(1))
    main, prefix = os.path.realpath(path), os.path.realpath(root) + "/"
    texts, lambdas = {}, set()
    for (_, file, line, col), branches in found.items():
        real = os.path.realpath(file)
        if real != main and not (headers and re.search(headers, real)):
            continue
        if real not in texts:
            with open(real, encoding="utf-8", errors="replace") as f:
                texts[real] = f.read().splitlines()
        shown = real[len(prefix):] if real.startswith(prefix) else real
        lambdas.add((shown, int(line), int(col), len(branches), excepted(texts[real], int(line))))
    return [list(lam) for lam in sorted(lambdas)]


def problems(lambdas, bound):
    """Each lambda above the bound and not excepted, as a finding at its
    place, once however many files include it: `lambdas` as lambdas_in gives
    them."""
    if bound is None:
        return []
    over = sorted({tuple(lam) for lam in lambdas if lam[3] > bound and not lam[4]})
    return [f"{file}:{line}:{col}: error: lambda outside any routine exceeds recommended size/complexity thresholds: "
            f"{branches} branches (threshold {bound}); split it into routines that have names [{RULE}]"
            for file, line, col, branches, _ in over]


def main():
    args, compiler = sys.argv[1:], []
    if "--" in args:
        args, compiler = args[:args.index("--")], args[args.index("--") + 1:]
    config, build = ".clang-tidy", None
    while args and args[0] in ("--config", "-p"):
        if args[0] == "--config":
            config = args[1]
        else:
            build = args[1]
        args = args[2:]
    with open(config) as f:
        text = f.read()
    bound, headers = settings(text)
    root, status = os.getcwd(), 0
    for path in args:
        output, why = clang_query.run(path, QUERY, build, compiler, text)
        if output is None:
            print(f"{path}: cannot be parsed\n{why}")
            status = 1
            continue
        for finding in problems(lambdas_in(output, path, root, headers), bound):
            print(os.path.join(root, finding))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
