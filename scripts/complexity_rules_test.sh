#!/usr/bin/env bash
# Planted routines for the complexity bounds of .clang-tidy, which
# scripts/check_tidy.sh enforces on the compiler's parse: a routine above a
# bound fails and is named at its line wherever it stands (in a nested
# namespace, behind a trailing return type, attributes or a macro, after a
# class of `override` members, as a lambda at namespace scope, in a default
# member initialiser or as an argument); one at the bound passes, as do one
# whose switch has many cases (counted once) and one excepted with its
# reason; a file the compiler cannot read fails. A lambda outside any routine
# is held to the routines' bound on branches (scripts/lambda_size.py, in the
# same run): one above it fails at namespace scope, in a default member
# initialiser, in a record's designated initialiser or through a lambda
# within it; ones at the bound pass there, as does one excepted. An
# exception without its checks and reason, a conditional that hides code a
# build compiles from the parse and a header marked as the system's
# (scripts/exceptions_rule.py, in the same run), fail at their lines; a
# routine above the bounds inside an assert, which the parse reads with the
# test build's NDEBUG, fails as any other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/src"

# The lines of a routine's body of $1 branches, one after another.
flat() {
  for ((i = 1; i <= $1; i++)); do printf '    if (a == %d) return %d;\n' "$i" "$i"; done
  printf '    return 0;\n'
}
# A routine named $1 of $2 branches in a row.
routine() {
  printf 'int %s(int a) {\n' "$1"
  flat "$2"
  printf '}\n'
}
# The body of a routine above both bounds: a loop of 25 branches, so 26
# branches and, each nested once, a cognitive complexity of 51.
deep() {
  printf '    for (int i = 0; i < a; ++i) {\n'
  for ((i = 1; i <= 25; i++)); do printf '        if (a == i + %d) return %d;\n' "$i" "$i"; done
  printf '    }\n    return 0;\n'
}
# A routine named $1 of one switch of $2 cases.
cases() {
  printf 'int %s(int a) {\n    switch (a) {\n' "$1"
  for ((i = 1; i <= $2; i++)); do printf '    case %d: return %d;\n' "$i" "$i"; done
  printf '    default: return 0;\n    }\n}\n'
}

# The file is parsed with NDEBUG and QT_NO_DEBUG, as the test build's
# compile commands give them.
parse=(-std=c++20 -x c++ -DNDEBUG -DQT_NO_DEBUG)
tidy() { # the file; prints the findings of clang-tidy and of the lambda rule, fails on any
  local status=0 headers
  clang-tidy --quiet --config-file="$root/.clang-tidy" "$1" -- "${parse[@]}" 2>&1 || status=$?
  python3 "$root/scripts/lambda_size.py" --config "$root/.clang-tidy" "$1" -- "${parse[@]}" 2>&1 || status=$?
  # The text of the file and of the headers of src/ it includes, as the run
  # over every file of src/ reads them.
  mapfile -t headers < <(sed -n 's|^#include "\(.*\)"$|'"$(dirname "$1")"'/\1|p' "$1")
  python3 "$root/scripts/exceptions_rule.py" "$1" "${headers[@]}" 2>&1 || status=$?
  return $status
}

# Each file is judged in a job of its own, a few at a time, each planted file
# being written before its job starts; a job that finds it judged wrongly
# leaves its account in $dir/failed.
source "$root/scripts/progress.sh"
at_once=$(jobs_at_once)
((at_once > 4)) && at_once=4
in_background() {
  "$@" &
  while (($(jobs -rp | wc -l) >= at_once)); do wait -n || true; done
}
# The file $1 (in $dir/src), or the file $4 that includes it, fails the
# check, naming the first line of $1 that holds $2 by check $3.
judge_named() {
  local status=0 out line
  line=$(grep -nF -m1 -- "$2" "$dir/src/$1" | cut -d: -f1)
  out=$(tidy "$dir/src/${4:-$1}") || status=$?
  if ((status == 0)) || ! grep -qE "src/$1:$line:[0-9]+: (warning|error): .*\[$3" <<<"$out"; then
    printf 'complexity, %s: exit %s, wanted line %s (%s) named by %s; output:\n%s\n' "$1" "$status" "$line" "$2" \
      "$3" "$out" >>"$dir/failed"
  fi
}
judge_clean() {
  local status=0 out
  out=$(tidy "$dir/src/$1") || status=$?
  if ((status)) || grep -qE "(warning|error): " <<<"$out"; then
    printf 'complexity, %s: wanted no finding; exit %s, output:\n%s\n' "$1" "$status" "$out" >>"$dir/failed"
  fi
}
expect_named() { in_background judge_named "$@"; }
expect_clean() { in_background judge_clean "$@"; }
size=readability-function-size
cognitive=readability-function-cognitive-complexity
lambda=lambda-size-rule

{ routine overBound 26; } >"$dir/src/over.cpp"
expect_named over.cpp overBound $size
{ routine atBound 25; cases manyCases 40; } >"$dir/src/within.cpp"
expect_clean within.cpp
{
  echo '// NOLINTNEXTLINE(readability-function-size): one flat run of the cases of a format.'
  routine excepted 30
} >"$dir/src/excepted.cpp"
expect_clean excepted.cpp

# Where a routine above the bounds may hide, one file each: $1 the file, $2
# what the line that is named holds, $3 the check that names it, then the lines.
planted() {
  local file=$1 line=$2 check=$3
  shift 3
  printf '%s\n' "$@" >"$dir/src/$file"
  expect_named "$file" "$line" "$check"
}
planted nested_namespace.cpp inDxf $size 'namespace pel::dxf {' "$(routine inDxf 30)" '} // namespace pel::dxf'
planted trailing_return.cpp 'auto trailing' $size 'namespace pel {' "auto trailing(int a) -> int {" "$(flat 30)" '}' '}'
planted namespace_lambda.cpp called $cognitive 'namespace pel {' 'const int called = [](int a) {' "$(deep)" '}(3);' '}'
planted member_initialiser.h 'int value' $cognitive '#pragma once' 'struct Held {' '    int value = [](int a) {' "$(deep)" \
  '    }(4);' '};'
planted lambda_argument.cpp withArgument $size 'template <class F> int apply(F f) { return f(2); }' 'namespace pel {' \
  'int withArgument(int b) {' '    return b + apply([](int a) {' "$(flat 30)" '    });' '}' '}'
planted macro.cpp 'int viaMacro' $size '#define BRANCHES(a) \' \
  "$(for ((i = 1; i < 30; i++)); do printf '    if ((a) == %d) return %d; \\\n' "$i" "$i"; done)" \
  '    return 0' '' 'namespace pel {' 'int viaMacro(int a) { BRANCHES(a); }' '}'
# What the old token scanner tripped on: attributes in either spelling, and
# a class whose members are `override`, `noexcept` or take a default `{}`.
planted attribute.cpp behindAttribute $size 'namespace pel {' '[[gnu::noinline]] int plain(int a) { return a; }' \
  '__attribute__((always_inline)) inline int scaled(int a) { return a; }' "$(routine behindAttribute 30)" '}'
planted store.h afterClass $size '#pragma once' '#include <string>' '#include <vector>' 'struct Base {' \
  '    virtual ~Base() = default;' '    virtual bool flush(std::string& why) = 0;' '};' 'class Store : public Base {' \
  'public:' '    bool flush(std::string& why) override { return why.empty(); }' \
  '    std::string get(const std::string& key, const std::string& otherwise = {}) const { return key + otherwise; }' \
  '    Store& operator=(Store&& other) noexcept { return *this; }' 'private:' '    std::string path_;' '};' \
  "$(routine afterClass 30)"

# A lambda outside any routine, whose branches no routine counts. The record
# of a function, as the subsystems write them, with a lambda of $2 branches
# that $1 names.
record() {
  printf 'struct AppState {\n    int a;\n};\n'
  printf 'struct Record {\n    const char* name;\n    int (*prepares)(AppState&);\n};\n'
  printf 'const Record %s{.name = "%s",\n    .prepares = [](AppState& s) {\n        const int a = s.a;\n' "$1" "$1"
  flat "$2"
  printf '    }};\n'
}
planted flat_lambda.cpp flatCalled $lambda 'namespace pel {' 'const int flatCalled = [](int a) {' "$(flat 30)" \
  '}(3);' '}'
planted flat_member.h 'int flatValue' $lambda '#pragma once' 'struct Held {' '    int flatValue = [](int a) {' \
  "$(flat 30)" '    }(4);' '};'
planted flat_record.cpp .prepares $lambda 'namespace pel {' "$(record Over 30)" '}'
# The branches of a lambda within it count in it: 15 and 15.
planted nested_lambda.cpp outerCalled $lambda 'namespace pel {' 'const int outerCalled = [](int a) {' \
  '    const auto inner = [](int a) {' "$(flat 15)" '    };' "$(flat 15 | sed 's/return 0;/return inner(a);/')" \
  '}(3);' '}'
# At the bound in each place: the record's initialiser, which the parse walks
# in two forms, and a generic lambda, which the compiler makes once for each
# type it is called with, counted once.
{
  echo 'namespace pel {'
  echo 'const int atBound = [](int a) {'
  flat 25
  echo '}(3);'
  echo 'const auto generic = [](auto a) {'
  flat 25
  echo '};'
  echo 'const int calledTwice = generic(1) + generic(2L);'
  echo 'struct Held {'
  echo '    int value = [](int a) {'
  flat 25
  echo '    }(4);'
  echo '};'
  record Within 25
  echo '}'
} >"$dir/src/lambdas_within.cpp"
expect_clean lambdas_within.cpp
# Excepted with its reason: a lambda outside any routine by the lambda rule,
# and one within an excepted routine, which counts in that routine only.
{
  echo '// NOLINTNEXTLINE(lambda-size-rule): one flat run of the cases of a format.'
  echo 'const int exceptedLambda = [](int a) {'
  flat 30
  echo '}(3);'
  echo '// NOLINTNEXTLINE(readability-function-size, readability-function-cognitive-complexity): the cases of a format.'
  echo 'int exceptedRoutine(int b) {'
  echo '    return [](int a) {'
  flat 30
  echo '    }(b);'
  echo '}'
} >"$dir/src/lambdas_excepted.cpp"
expect_clean lambdas_excepted.cpp

# An exception that names no check or gives no reason fails at its line, in
# every form clang-tidy takes, and lets nothing through; so does a block of
# exceptions never closed.
exception=exception-rule
planted bare_nolint.cpp 'int bare(int a) {' $exception 'namespace pel {' 'int bare(int a) { // NOLINT' \
  "$(flat 30)" '}' '}'
planted bare_next_line.cpp NOLINTNEXTLINE $exception '// NOLINTNEXTLINE' "$(routine bareNext 30)"
planted bare_block.cpp NOLINTBEGIN $exception '// NOLINTBEGIN' "$(routine inBlock 30)" '// NOLINTEND'
planted no_reason.cpp NOLINTNEXTLINE $exception '// NOLINTNEXTLINE(readability-function-size)' \
  "$(routine noReason 30)"
planted every_check.cpp NOLINTNEXTLINE $exception '// NOLINTNEXTLINE(*): one flat run of the cases of a format.' \
  "$(routine everyCheck 30)"
planted open_block.cpp NOLINTBEGIN $exception \
  '// NOLINTBEGIN(readability-function-size): one flat run of the cases of a format.' "$(routine openBlock 30)"
# Code that GCC's builds compile and clang's parse never sees, or that only
# the builds without NDEBUG compile, fails at its conditional; so does a
# conditional on a macro defined under one.
planted not_clang.cpp '#if' $exception '#if defined(__GNUC__) && !defined(__clang__)' "$(routine forGcc 30)" '#endif'
planted debug_only.cpp '#ifndef' $exception '#ifndef NDEBUG' "$(routine inDebug 30)" '#endif'
planted gcc_version.cpp '#if' $exception '#if __GNUC__ >= 12' "$(routine newGcc 30)" '#endif'
planted by_macro.cpp '#if FOR_GCC' $exception '#ifndef __clang__' '#define FOR_GCC 1' '#else' '#define FOR_GCC 0' \
  '#endif' '#if FOR_GCC' "$(routine viaFlag 30)" '#endif'
# What the builds without QT_NO_DEBUG compile, what one compiler finds to
# include, a feature of the standard library that GCC's <version> gives and
# clang's not, and Qt's name for a compiler.
planted qt_debug_only.cpp '#ifndef' $exception '#ifndef QT_NO_DEBUG' "$(routine inQtDebug 30)" '#endif'
planted has_include.cpp '#if' $exception '#if __has_include(<sanitizer/asan_interface.h>)' \
  "$(routine whenSanitized 30)" '#endif'
planted library_feature.cpp '#if' $exception '#include <version>' '#if __cpp_lib_source_location' \
  "$(routine withSourceLocation 30)" '#endif'
planted qt_compiler.cpp '#if' $exception '#if defined(Q_CC_GNU_ONLY)' "$(routine forQtGcc 30)" '#endif'
# A header marked as the system's, in which clang-tidy reports nothing, fails
# at its mark when a file that includes it is checked.
printf '%s\n' '#pragma once' '#pragma GCC system_header' "$(routine inSystemHeader 30 | sed 's/^int/inline int/')" \
  >"$dir/src/system_header.h"
echo '#include "system_header.h"' >"$dir/src/includes_system_header.cpp"
expect_named system_header.h system_header $exception includes_system_header.cpp
# What an assert holds, which the builds without NDEBUG compile, is measured:
# a lambda in it counts in the routine around it.
planted in_assert.cpp 'int checked' $size '#include <cassert>' 'int checked(int b) {' '    assert([](int a) {' \
  "$(flat 30)" '    }(b) >= 0);' '    return b;' '}'
# An exception for its lines, with its checks and reason, and a conditional
# every build and the parse see alike, pass.
{
  echo '// NOLINTBEGIN(readability-function-size): one flat run of the cases of a format.'
  routine inNamedBlock 30
  echo '// NOLINTEND(readability-function-size)'
  echo '#if defined(__x86_64__)'
  routine onThisMachine 3
  echo '#endif'
  echo '#include <cassert>'
  echo 'int asserted(int b) {'
  echo '    assert(b >= 0);'
  echo '    return b;'
  echo '}'
} >"$dir/src/exceptions_within.cpp"
expect_clean exceptions_within.cpp

# A file the compiler cannot read fails the check.
routine atBound 25 >"$dir/src/unpaired.cpp"
echo '} // a brace too many' >>"$dir/src/unpaired.cpp"
expect_named unpaired.cpp 'too many' clang-diagnostic-error

wait
if [ -s "$dir/failed" ]; then
  cat "$dir/failed"
  exit 1
fi
echo "complexity: the planted routines are judged as they should be"
