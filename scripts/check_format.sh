#!/usr/bin/env bash
# Fails when a C++ file of src, tests, bench or fuzz is not laid out as
# .clang-format says, and names each line clang-format would move.
# `scripts/check_format.sh --fix` reformats those files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh
say "Checking the Debian packages the format check needs"
./scripts/setup.sh
fix=0
[ "${1:-}" = --fix ] && fix=1
mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
jobs=$(jobs_at_once)
if ((fix)); then
  say "Reformatting ${#files[@]} files with $(clang-format --version)"
  printf '%s\0' "${files[@]}" | xargs -0 -P"$jobs" -n 20 clang-format -i
  exit 0
fi
say "Checking the layout of ${#files[@]} files with $(clang-format --version)"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\0' "${files[@]}" | xargs -0 -P"$jobs" -n 20 clang-format --dry-run --Werror >"$report" 2>&1 || status=$?
if ((status)); then
  grep -E '^[^ ].*: error: ' "$report" | sed 's/: error: .*//' | sort -u -t: -k1,1 -k2,2n
  places=$(grep -cE '^[^ ].*: error: ' "$report" || true)
  files_moved=$(grep -E '^[^ ].*: error: ' "$report" | cut -d: -f1 | sort -u | wc -l)
  echo "$places place(s) in $files_moved file(s) are not laid out as .clang-format says:" \
    "run scripts/check_format.sh --fix"
  exit 1
fi
echo "format: every file is laid out as .clang-format says"
