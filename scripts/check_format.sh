#!/usr/bin/env bash
# Fails when a C++ file of src, tests, bench or fuzz is not laid out as
# .clang-format says, and names the lines clang-format would move in each.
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
# Each file whose layout differs is named by clang-format's dry run, twenty
# files a run; each run's names are written at once, so that parallel runs do
# not mix their lines.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P"$jobs" -n 20 sh -c 'out=$(clang-format --dry-run "$@" 2>&1 |
    sed -nE "s/^(.*):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p" | sort -u)
    [ -z "$out" ] || printf "%s\n" "$out"' sh | sort -u)
if ((${#unformatted[@]})); then
  lines=0
  for f in "${unformatted[@]}"; do
    # The ranges of the file's own lines in diff's plain form: 12,15c12,18.
    mapfile -t ranges < <(clang-format "$f" | diff "$f" - | sed -nE 's/^([0-9]+)(,([0-9]+))?[acd].*/\1 \3/p')
    where=()
    for r in "${ranges[@]}"; do
      read -r first last <<<"$r"
      where+=("$first${last:+-$last}")
      lines=$((lines + ${last:-$first} - first + 1))
    done
    echo "$f: ${where[*]}"
  done
  echo "${#unformatted[@]} file(s) are not laid out as .clang-format says, at about $lines line(s):" \
    "run scripts/check_format.sh --fix"
  exit 1
fi
echo "format: every file is laid out as .clang-format says"
