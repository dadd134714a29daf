#!/usr/bin/env python3
"""No silent door in the gates of scripts/check_tidy.sh, read from the source
text of src/ (clang-tidy itself reads its exceptions from the text):

- Every exception names its checks and says why. clang-tidy takes `NOLINT`
  anywhere on a line, so each occurrence must be `NOLINT(check): reason`,
  `NOLINTNEXTLINE(check): reason` or `NOLINTBEGIN(check): reason` closed by
  `NOLINTEND(check)` further down the same file: checks named in full (no
  `*`), a reason of three words or more. A bare `NOLINT`, one without a
  reason, or a NOLINTBEGIN left open fails at its line.
- No code a build compiles is hidden from the gates. They parse with clang
  and the test build's flags, while the builds compile with GCC, some
  without NDEBUG or QT_NO_DEBUG or with the sanitizers; code under a
  conditional on a macro the compilers or the builds define differently
  (`!defined(__clang__)`, `__GNUC__ >= 12`, `NDEBUG`, `QT_NO_DEBUG`,
  `__OPTIMIZE__`, `__has_builtin(...)`, `__has_include(...)`, a feature of the
  standard library one compiler's `<version>` gives and the other's not, Qt's
  `Q_CC_*` and `Q_COMPILER_*`) is seen by one and not the other. Such a
  conditional fails at its line, as does one on a macro that src/ defines
  under such a conditional or from such a macro. The macros the two
  compilers define differently, by themselves and once `<version>` has said
  what their standard library holds, are asked of both (`-dM -E`), so a new
  compiler's are found as they come. (What an `assert` holds the gates parse
  as the builds without NDEBUG compile it: .clang-tidy takes NDEBUG off.)
- Nothing marks a header of src/ as the system's: clang-tidy reports nothing
  in a system header, so `#pragma GCC system_header` (or clang's, or the
  same through `_Pragma`) would let every routine of the header past the
  gates. It fails at its line.
- Only the checkout's own .clang-tidy configures the gates: one in a folder
  of src/ would set the checks of the files below it (`Checks: '-*'`
  silences them). scripts/tidy_by_content.py names the root's to clang-tidy,
  so such a file changes nothing, and it fails all the same, so that no one
  takes it for a rule that holds.

Run by itself: exceptions_rule.py [FILE...] (every .h and .cpp under src/
when none are named, and every .clang-tidy below src/); prints the findings
and fails on any.
"""
import os
import re
import subprocess
import sys

RULE = "exception-rule"
NOLINT = re.compile(r"NOLINT(NEXTLINE|BEGIN|END)?")
# A directive as it must be written: its checks in brackets, then, but for an
# end, a colon and the reason.
WRITTEN = re.compile(r"NOLINT(NEXTLINE|BEGIN|END)?\(([^()]*)\)(?::[ \t]*(.*))?")
CHECK_NAME = re.compile(r"^[a-z0-9]+(-[a-z0-9.]+)+$")
REASON_WORDS = 3

# What the builds set differently from the gates' parse beyond the compilers'
# own macros: NDEBUG (the sanitizer and fuzz builds leave it out), the
# optimization levels, the sanitizers, and the questions a preprocessor
# answers for its own compiler.
BUILD_MACROS = {"NDEBUG", "QT_NO_DEBUG", "QT_DEBUG", "__OPTIMIZE__", "__OPTIMIZE_SIZE__", "__NO_INLINE__", "__SANITIZE_ADDRESS__",
                "__SANITIZE_THREAD__", "__FAST_MATH__", "_FORTIFY_SOURCE", "__has_feature", "__has_extension",
                "__has_builtin", "__has_attribute", "__has_cpp_attribute", "__has_c_attribute",
                "__has_declspec_attribute", "__has_warning", "__is_identifier", "__has_include",
                "__has_include_next"}
# Qt's names for the compiler that reads its headers and for what that
# compiler can do: each conditional on one is written for some compilers only.
COMPILER_PREFIXES = ("Q_CC_", "Q_COMPILER_")
# The standard library tells its features (`__cpp_lib_*`) once a header of
# its own is read, and tells them apart by the compiler reading it.
PROBE = "#include <version>\n"
# A header marked as the system's: by the directive, or by the operator that
# writes one.
SYSTEM_HEADER = re.compile(r'(#\s*pragma|\b_Pragma\s*\(\s*")\s*(GCC|clang)\s+system_header\b')
CONDITIONAL = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)$")
ENDIF = re.compile(r"^\s*#\s*endif\b")
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)(.*)$")
IDENTIFIER = re.compile(r"\b[A-Za-z_]\w*\b")
DEFINED_MACRO = re.compile(r"^#define (\w+)(?:\(.*?\))? ?(.*)$", re.M)


def exception_problems(rel, lines):
    """The exceptions of one file's `lines` that name no check or give no
    reason, and the NOLINTBEGINs not closed, each as (file, line, column,
    why)."""
    found, open_blocks = [], []
    for n, line in enumerate(lines, 1):
        for m in NOLINT.finditer(line):
            kind = m.group(1) or ""
            w = WRITTEN.match(line, m.start())
            checks = [c.strip() for c in w.group(2).split(",")] if w else []
            if not checks or not all(CHECK_NAME.match(c) for c in checks):
                found.append((rel, n, m.start() + 1, f"NOLINT{kind} names no check: write "
                              f"NOLINT{kind}(check){'' if kind == 'END' else ': reason'}, each check in full"))
                continue
            if kind != "END" and len(IDENTIFIER.findall(w.group(3) or "")) < REASON_WORDS:
                found.append((rel, n, m.start() + 1, f"NOLINT{kind}({', '.join(checks)}) gives no reason: "
                              "say why after a colon, in three words or more"))
            if kind == "BEGIN":
                open_blocks.append((n, m.start() + 1, checks))
            elif kind == "END":
                opened = next((b for b in reversed(open_blocks) if b[2] == checks), None)
                if opened is None:
                    found.append((rel, n, m.start() + 1, f"NOLINTEND({', '.join(checks)}) closes no NOLINTBEGIN "
                                  "of the same checks"))
                else:
                    open_blocks.remove(opened)
    for n, col, checks in open_blocks:
        found.append((rel, n, col, f"NOLINTBEGIN({', '.join(checks)}) is never closed: an exception holds for the "
                      "lines it names, closed by NOLINTEND of the same checks"))
    return found


def predefined(compiler):
    """The macros `compiler` defines for C++20, by name: its own and those of
    its standard library's `<version>`."""
    run = subprocess.run([compiler, "-std=c++20", "-x", "c++", "-dM", "-E", "-"], input=PROBE, capture_output=True,
                         text=True)
    return dict(DEFINED_MACRO.findall(run.stdout)) if run.returncode == 0 else None


def macros_that_differ():
    """The macros the builds' compiler (GCC) and the gates' (clang) define
    differently, with those the builds set differently by their type."""
    gcc, clang = predefined("g++"), predefined("clang++")
    differ = set(BUILD_MACROS)
    if gcc is None or clang is None:
        # Without both compilers, every compiler's own name stands for them.
        return differ | {"__clang__", "__GNUC__", "__GNUG__", "__llvm__"}
    return differ | {name for name in gcc.keys() | clang.keys() if gcc.get(name) != clang.get(name)}


def code_lines(lines):
    """The lines with their // and /* */ comments blanked and each line that
    a backslash continues joined to the next, by first line number."""
    text = "\n".join(lines)
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    joined, start, pending = [], None, ""
    for n, line in enumerate(text.split("\n"), 1):
        if start is None:
            start = n
        if line.endswith("\\"):
            pending += line[:-1] + " "
            continue
        joined.append((start, pending + line))
        start, pending = None, ""
    return joined


def named_in(text, tainted):
    """The macros of `tainted`, and Qt's compiler macros, that `text` names."""
    return {name for name in IDENTIFIER.findall(text) if name in tainted or name.startswith(COMPILER_PREFIXES)}


def hidden_code_problems(texts, differ):
    """Each conditional of `texts` ({file: lines}) on a macro in `differ`, or
    on one src/ defines under such a conditional or from such a macro, and
    each mark of a header as the system's."""
    parsed = {rel: code_lines(lines) for rel, lines in texts.items()}
    tainted = set(differ)
    grew = True
    while grew:
        grew = False
        for lines in parsed.values():
            stack = []
            for _, line in lines:
                m = CONDITIONAL.match(line)
                if m:
                    named = named_in(m.group(2), tainted)
                    if m.group(1).startswith("el") and stack:
                        stack[-1] = stack[-1] or bool(named)
                    else:
                        stack.append(bool(named))
                    continue
                if ENDIF.match(line):
                    if stack:
                        stack.pop()
                    continue
                d = DEFINE.match(line)
                if d and d.group(1) not in tainted and (any(stack) or named_in(d.group(2), tainted)):
                    tainted.add(d.group(1))
                    grew = True
    found = []
    for rel, lines in parsed.items():
        for n, line in lines:
            if SYSTEM_HEADER.search(line):
                found.append((rel, n, 1, "a header marked as the system's, in which clang-tidy reports nothing: "
                              "every routine in it would pass the gates unmeasured; take the mark away"))
            m = CONDITIONAL.match(line)
            if not m:
                continue
            named = sorted(named_in(m.group(2), tainted))
            if named:
                found.append((rel, n, 1, f"a conditional on {', '.join(named)}, which the builds and the gates' "
                              "parse (clang, the test build's flags) see differently: code under it would be "
                              "compiled unseen by the gates; write it for every compiler and build"))
    return found


def problems(texts, differ, configs=()):
    """Every finding of the rules in `texts` ({file: lines}) and in the
    folders' own .clang-tidy files `configs`, as lines in clang-tidy's form."""
    found = []
    for rel, lines in texts.items():
        found += exception_problems(rel, lines)
    found += hidden_code_problems(texts, differ)
    found += [(rel, 1, 1, "a .clang-tidy of its own below the checkout's root, which clang-tidy would take for the "
               "files below it in place of the root's: the gates read the root's alone; take it away") for rel in configs]
    return [f"{file}:{line}:{col}: error: {why} [{RULE}]" for file, line, col, why in sorted(found)]


def source_files(root):
    """Every .h and .cpp below `root`, by path."""
    return sorted(os.path.join(d, f) for d, _, files in os.walk(root) for f in files if f.endswith((".h", ".cpp")))


def folder_configs(root):
    """Every .clang-tidy below `root`, by path."""
    return sorted(os.path.join(d, f) for d, _, files in os.walk(root) for f in files if f == ".clang-tidy")


def read(paths):
    texts = {}
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            texts[path] = f.read().splitlines()
    return texts


def main():
    root = os.getcwd()
    paths = sys.argv[1:] or source_files(os.path.join(root, "src"))
    configs = [] if sys.argv[1:] else folder_configs(os.path.join(root, "src"))
    found = problems(read([os.path.abspath(p) for p in paths]), macros_that_differ(), configs)
    for finding in found:
        print(finding)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
