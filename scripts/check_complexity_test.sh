#!/usr/bin/env bash
# Planted routines for the complexity check: one above the bound fails it and
# is named; one at the bound passes, as do one whose switch has many cases
# (counted once) and an allowed one above the bound.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A routine named $1 of complexity $2: one branch less, and the way through.
routine() {
  printf 'int %s(int a) {\n' "$1"
  for ((i = 1; i < $2; i++)); do printf '    if (a == %d) return %d;\n' "$i" "$i"; done
  printf '    return 0;\n}\n'
}

# A routine named $1 of one switch of $2 cases.
cases() {
  printf 'int %s(int a) {\n    switch (a) {\n' "$1"
  for ((i = 1; i <= $2; i++)); do printf '    case %d: return %d;\n' "$i" "$i"; done
  printf '    default: return 0;\n    }\n}\n'
}

failed=0
expect() { # what, wanted status, wanted output, given status, given output
  if [ "$2" != "$4" ] || ! grep -q -- "$3" <<<"$5"; then
    echo "complexity check, $1: exit $4 (wanted $2), output:"
    echo "$5"
    failed=1
  fi
}

{ routine overBound 26; routine atBound 25; cases manyCases 40; } >"$dir/planted.cpp"
status=0
out=$(scripts/check_complexity.sh "$dir/planted.cpp" 2>&1) || status=$?
expect "a routine above the bound" 1 "planted.cpp(1): overBound is 26" "$status" "$out"
if grep -qE 'atBound|manyCases' <<<"$out"; then
  echo "complexity check: a routine within the bound is named: $out"
  failed=1
fi

{ echo 'namespace pel {'; routine readDxfNumber 30; routine atBound 25; echo '}'; } >"$dir/allowed.cpp"
status=0
out=$(scripts/check_complexity.sh "$dir/allowed.cpp" 2>&1) || status=$?
expect "an allowed routine above the bound" 0 "complexity: no routine" "$status" "$out"

((failed)) && exit 1
echo "complexity check: the planted routines are judged as they should be"
