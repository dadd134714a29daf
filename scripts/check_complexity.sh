#!/usr/bin/env bash
# Fails when a routine of src/ is more complex than 25 by pmccabe's modified
# count (a switch counts once, however many cases it has), and names each
# with its file, line and count. The routines in `allowed` may stay above:
# the DXF number reader is one flat run of the format's cases.
# `scripts/check_complexity.sh file…` checks the files named instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh
most=25
allowed=(pel::readDxfNumber)

if (($#)); then
  files=("$@")
else
  say "Checking the Debian packages the complexity check needs"
  ./scripts/setup.sh
  mapfile -t files < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
say "Counting the complexity of the routines of ${#files[@]} files with pmccabe"
# pmccabe's columns: modified complexity, traditional complexity, statements,
# first line, lines, then "file(line): routine". Its warnings about braces
# it cannot pair (a `struct ::stat st {}`) leave the counts whole.
mapfile -t over < <(pmccabe "${files[@]}" 2>/dev/null |
  awk -F'\t' -v most="$most" -v allowed="${allowed[*]}" '
    BEGIN { n = split(allowed, a, " "); for (i = 1; i <= n; i++) ok[a[i]] = 1 }
    $1 > most {
      routine = $6; sub(/^.*\): /, "", routine)
      if (!(routine in ok)) print $6 " is " $1
    }')
if ((${#over[@]})); then
  printf '%s\n' "${over[@]}"
  echo "${#over[@]} routine(s) are more complex than $most: split each into steps that have names"
  exit 1
fi
echo "complexity: no routine is more complex than $most but ${allowed[*]}"
