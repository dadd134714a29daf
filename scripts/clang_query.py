#!/usr/bin/env python3
"""Runs clang-query's commands over the compiler's parse of one file, so that
the rules read from it (scripts/function_name_uses.py,
scripts/lambda_size.py) share a single parse of each file. Every parse takes
the arguments .clang-tidy adds to each compile command (its ExtraArgs), as
clang-tidy's own does, so that the rules and clang-tidy read the same code."""
import os
import re
import subprocess

# The compiler's complaints and the tool's own go to the error stream; the
# output holds what the commands print, AST dumps among them, whose strings
# may read like anything.
FAILED = re.compile(r"^(.*:\d+:\d+: (fatal )?error: .*|Error while processing .*)$", re.M)
# The checkout's own configuration, beside this script's folder.
CONFIG = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), ".clang-tidy")
EXTRA_ARGS = re.compile(r"^ExtraArgs:\s*\[(.*)\]\s*$", re.M)


def extra_args(config=None):
    """The arguments that .clang-tidy's text `config` (the checkout's own when
    None) adds at the end of every compile command."""
    if config is None:
        with open(CONFIG, encoding="utf-8") as f:
            config = f.read()
    m = EXTRA_ARGS.search(config)
    return [a or b for a, b in re.findall(r"'([^']*)'|\"([^\"]*)\"", m.group(1))] if m else []


def run(path, query, build=None, args=(), config=None):
    """The output of the commands of `query` (one a line) over the parse of
    `path`, compiled as BUILD's compile_commands.json says or, without it,
    with the compiler's `args`, and then with the ExtraArgs of .clang-tidy's
    text `config` (the checkout's own when None); None, with the compiler's
    complaint, when the file cannot be parsed."""
    commands = [arg for command in query.splitlines() for arg in ("-c", command)]
    where = ["-p", build] if build else []
    after = ["--", *args] if not build else []
    extra = [f"--extra-arg={a}" for a in extra_args(config)]
    run = subprocess.run(["clang-query", *where, "--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-error",
                          *extra, *commands, path, *after], capture_output=True, text=True, errors="replace")
    failed = FAILED.findall(run.stderr)
    if run.returncode or failed:
        return None, "\n".join(f[0] for f in failed) or run.stderr
    return run.stdout, ""
