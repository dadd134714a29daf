#!/usr/bin/env python3
"""Runs clang-query's commands over the compiler's parse of one file, so that
the rules read from it (scripts/function_name_uses.py,
scripts/lambda_size.py) share a single parse of each file."""
import re
import subprocess

# The compiler's complaints and the tool's own go to the error stream; the
# output holds what the commands print, AST dumps among them, whose strings
# may read like anything.
FAILED = re.compile(r"^(.*:\d+:\d+: (fatal )?error: .*|Error while processing .*)$", re.M)


def run(path, query, build=None, args=()):
    """The output of the commands of `query` (one a line) over the parse of
    `path`, compiled as BUILD's compile_commands.json says or, without it,
    with the compiler's `args`; None, with the compiler's complaint, when the
    file cannot be parsed."""
    commands = [arg for command in query.splitlines() for arg in ("-c", command)]
    where = ["-p", build] if build else []
    after = ["--", *args] if not build else []
    run = subprocess.run(["clang-query", *where, "--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-error",
                          *commands, path, *after], capture_output=True, text=True, errors="replace")
    failed = FAILED.findall(run.stderr)
    if run.returncode or failed:
        return None, "\n".join(f[0] for f in failed) or run.stderr
    return run.stdout, ""
