#!/usr/bin/env bash
# The clang-tidy marks of scripts/tidy_by_content.py, with a stand-in
# clang-tidy that notes each file it reads and finds what a file's FINDING
# line asks for, unless the configuration it reads says QUIET: a clean file is
# read once, in any checkout of the same content, and again when a header it
# includes or the root's .clang-tidy changes; a file with a finding is read
# every time and fails the run. A .clang-tidy in a folder below the root
# fails every run, and silences nothing: clang-tidy reads the root's alone,
# so no file is marked clean under the folder's. A function's name used outside the
# subsystem of its record (scripts/function_name_uses.py, on the real
# clang-query) fails every run, also once the file is marked clean, as does a
# lambda outside any routine above the bound on branches, a change of the
# running function outside its one writer and an exception without its
# checks and reason.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stubs=$scratch/stubs
mkdir -p "$stubs"
# Its configuration is the one --config-file names or, as clang-tidy's own,
# the nearest .clang-tidy in the file's folder or above it.
cat >"$stubs/clang-tidy" <<'STUB'
#!/bin/sh
[ "$1" = --version ] && { echo "LLVM version 0.0 (stand-in)"; exit 0; }
config=
for f; do case $f in --config-file=*) config=${f#--config-file=} ;; esac; done
if [ -z "$config" ]; then
  d=$(dirname "$f")
  until [ -f "$d/.clang-tidy" ] || [ "$d" = / ]; do d=$(dirname "$d"); done
  config=$d/.clang-tidy
fi
echo "$f" >>"$READS"
grep -q QUIET "$config" 2>/dev/null && exit 0
if grep -q FINDING "$f"; then echo "$f:1:1: warning: planted [bugprone-planted]"; exit 1; fi
exit 0
STUB
chmod +x "$stubs/clang-tidy"
export READS=$scratch/reads PATH="$stubs:$PATH"

# A checkout of two files and a header one of them includes.
checkout() {
  mkdir -p "$1/src" "$1/build"
  echo 'int shared();' >"$1/src/shared.h"
  printf '#include "shared.h"\nint a() { return shared(); }\n' >"$1/src/a.cpp"
  echo 'int b() { return 2; }' >"$1/src/b.cpp"
  echo 'Checks: bugprone-*' >"$1/.clang-tidy"
  python3 - "$1" <<'PY'
import json, sys
root = sys.argv[1]
json.dump([{"directory": root + "/build", "file": root + "/src/" + f,
            "command": "/usr/bin/c++ -I" + root + "/src -O2 -g -Wshadow=local -Werror -c " + root + "/src/" + f + " -o " + f + ".o"}
           for f in ("a.cpp", "b.cpp")], open(root + "/build/compile_commands.json", "w"))
PY
}
failed=0
# $1: the checkout; $2: what is wanted, then the files clang-tidy should read.
run() {
  local dir=$1 want=$2 status=0
  shift 2
  : >"$READS"
  (cd "$dir" && python3 "$source_dir/scripts/tidy_by_content.py" build 2 "$scratch/marks" src/a.cpp src/b.cpp \
    >"$scratch/out" 2>&1) || status=$?
  local read
  read=$(sed "s|^$dir/||" "$READS" | sort | tr '\n' ' ')
  if [ "$read" != "$*${*:+ }" ] || { [ "$want" = clean ] && ((status)); } || { [ "$want" = finding ] && ! ((status)); }; then
    echo "clang-tidy marks, $dir ($want): read '$read', wanted '$*'; exit $status; output:"
    cat "$scratch/out"
    failed=1
  fi
}

checkout "$scratch/one"
run "$scratch/one" clean src/a.cpp src/b.cpp
run "$scratch/one" clean
# Another checkout of the same content, in another folder.
checkout "$scratch/two"
run "$scratch/two" clean
# A header changes: only the file that includes it is read again.
echo 'int shared(int = 0);' >"$scratch/two/src/shared.h"
run "$scratch/two" clean src/a.cpp
# A finding is reported, fails the run, and is never marked clean.
echo '// FINDING' >>"$scratch/two/src/b.cpp"
run "$scratch/two" finding src/b.cpp
run "$scratch/two" finding src/b.cpp
if ! grep -q "src/b.cpp:1:1: warning: planted" "$scratch/out"; then
  echo "clang-tidy marks: the finding is not shown"
  failed=1
fi
# Given a header, the check takes the sources that include it, at any
# depth (scripts/tidy_files.py): a header has no compile command of its own.
# One that no source includes fails.
echo '#include "shared.h"' >"$scratch/two/src/outer.h"
printf '#include "outer.h"\nint b() { return 2; }\n' >"$scratch/two/src/b.cpp"
named=$(cd "$scratch/two" && python3 "$source_dir/scripts/tidy_files.py" build/compile_commands.json src \
  src/shared.h src/b.cpp src/outer.h 2>/dev/null | sed "s|^$scratch/two/||" | tr '\n' ' ')
if [ "$named" != "src/a.cpp src/b.cpp " ]; then
  echo "check_tidy.sh given headers: checks '$named', wanted 'src/a.cpp src/b.cpp '"
  failed=1
fi
echo 'int alone();' >"$scratch/two/src/alone.h"
if (cd "$scratch/two" && python3 "$source_dir/scripts/tidy_files.py" build/compile_commands.json src src/alone.h \
  >/dev/null 2>&1); then
  echo "check_tidy.sh given a header no source includes: passes"
  failed=1
fi
rm "$scratch/two/src/outer.h" "$scratch/two/src/alone.h"
echo 'int b() { return 2; }' >"$scratch/two/src/b.cpp"
echo '// FINDING' >>"$scratch/two/src/b.cpp"
# The root's .clang-tidy changes: every file is read again.
echo '# a comment more' >>"$scratch/two/.clang-tidy"
run "$scratch/two" finding src/a.cpp src/b.cpp
# A .clang-tidy of src/'s own that would silence every check there: the run
# fails naming it, and the finding beside it is found all the same; once the
# folder's file goes, the file is still read, never marked clean under it.
checkout "$scratch/quiet"
echo '// FINDING' >>"$scratch/quiet/src/b.cpp"
echo "Checks: '-*' # QUIET" >"$scratch/quiet/src/.clang-tidy"
run "$scratch/quiet" finding src/b.cpp
if ! grep -q "src/b.cpp:1:1: warning: planted" "$scratch/out" ||
  ! grep -q "src/.clang-tidy:1:1: error: .*\[exception-rule\]" "$scratch/out"; then
  echo "clang-tidy marks: a folder's .clang-tidy silences the finding or is not refused"
  cat "$scratch/out"
  failed=1
fi
rm "$scratch/quiet/src/.clang-tidy"
run "$scratch/quiet" finding src/b.cpp
# A use of a function's name that no subsystem holds: clang-tidy finds the
# file clean and marks it, and the name rule fails each run all the same.
checkout "$scratch/three"
printf 'namespace pel::fn {\ninline constexpr char Line[] = "Line";\n}\nbool b(const char* n) { return n == pel::fn::Line; }\n' \
  >"$scratch/three/src/b.cpp"
run "$scratch/three" finding src/b.cpp
run "$scratch/three" finding
if ! grep -q "src/b.cpp:4:.*fn::Line.*\[function-name-rule\]" "$scratch/out"; then
  echo "clang-tidy marks: the use of a function's name is not shown"
  cat "$scratch/out"
  failed=1
fi
# A lambda outside any routine above the bound on branches: clang-tidy finds
# the file clean and marks it, and the lambda rule (scripts/lambda_size.py),
# kept beside the mark, fails every run all the same.
checkout "$scratch/four"
printf 'CheckOptions:\n  - key: readability-function-size.BranchThreshold\n    value: 1\n' >>"$scratch/four/.clang-tidy"
printf 'const int b = [](int a) {\n    if (a == 1) return 1;\n    if (a == 2) return 2;\n    return 0;\n}(3);\n' \
  >"$scratch/four/src/b.cpp"
run "$scratch/four" finding src/a.cpp src/b.cpp
run "$scratch/four" finding
if ! grep -q "src/b.cpp:1:15: error: .* 2 branches (threshold 1).*\[lambda-size-rule\]" "$scratch/out"; then
  echo "clang-tidy marks: the lambda above the bound is not shown"
  cat "$scratch/out"
  failed=1
fi
# A change of the running function outside its one writer
# (scripts/parse_rules.py) and a bare exception (scripts/exceptions_rule.py):
# clang-tidy finds the file clean and marks it, and each rule fails every run
# all the same.
checkout "$scratch/five"
printf '#include <string>\nnamespace pel {\nstruct CommandState {\n    std::string currentFunction;\n};\n}\n' \
  >"$scratch/five/src/b.cpp"
printf 'void b(pel::CommandState& c) {\n    c.currentFunction.assign("Line");\n}\nint c(); // NOLINT\n' \
  >>"$scratch/five/src/b.cpp"
run "$scratch/five" finding src/b.cpp
run "$scratch/five" finding
if ! grep -q "src/b.cpp:8:5: error: currentFunction is changed by hand.*\[one-place-rule\]" "$scratch/out" ||
  ! grep -q "src/b.cpp:10:.*NOLINT names no check.*\[exception-rule\]" "$scratch/out"; then
  echo "clang-tidy marks: the change of the running function or the bare exception is not shown"
  cat "$scratch/out"
  failed=1
fi
((failed)) && exit 1
echo "clang-tidy marks: each file is read once for each content, and a finding every time"
