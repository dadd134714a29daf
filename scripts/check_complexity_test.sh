#!/usr/bin/env bash
# Planted routines for the complexity check: one above the bound fails it and
# is named, also after what pmccabe cannot read as it stands; one at the bound
# passes, as do one whose switch has many cases (counted once) and an allowed
# one above the bound; a file pmccabe cannot read whole fails.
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

# What pmccabe trips on, before a routine above the bound: an attribute in
# either spelling, and a class whose members are `override`, `noexcept` or
# take a default `{}`. The routine must be named all the same.
{
  echo 'namespace pel {'
  echo '[[gnu::noinline]] int plain(int a) { return a; }'
  echo '__attribute__((target("avx2"), always_inline)) inline int scaled(int a) { return a; }'
  routine behindAttribute 30
  echo '}'
} >"$dir/attribute.cpp"
{
  echo 'namespace pel {'
  echo 'class Store : public Base {'
  echo 'public:'
  echo '    explicit Store(std::string path);'
  echo '    std::string get(const std::string& key, const std::string& otherwise = {}) const override;'
  echo '    bool flush(std::string& why) override;'
  echo '    std::string problem() const override { return problem_; }'
  echo '    std::string where() const override { return "The file " + path_; }'
  echo '    bool hasCopy() const override;'
  echo '    Store& operator=(Store&& other) noexcept { return *this; }'
  echo 'private:'
  echo '    std::string notice(size_t unkept, const std::vector<Address>& repeated) const;'
  echo '    std::string path_, problem_;'
  echo '};'
  echo '}'
  routine afterClass 30
} >"$dir/store.h"
for f in attribute.cpp:behindAttribute store.h:afterClass; do
  status=0
  out=$(scripts/check_complexity.sh "$dir/${f%%:*}" 2>&1) || status=$?
  expect "a routine above the bound after what pmccabe trips on (${f%%:*})" 1 "${f#*:} is 30" "$status" "$out"
done

# A file pmccabe cannot read whole fails the check, though every routine it
# counted is within the bound.
{ routine atBound 25; echo '}'; } >"$dir/unpaired.cpp"
status=0
out=$(scripts/check_complexity.sh "$dir/unpaired.cpp" 2>&1) || status=$?
expect "a file with a brace pmccabe cannot pair" 1 "unpaired.cpp cannot be read whole" "$status" "$out"

((failed)) && exit 1
echo "complexity check: the planted routines are judged as they should be"
