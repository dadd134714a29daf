#!/usr/bin/env bash
# Fails when a routine of src/ is more complex than 25 by pmccabe's modified
# count (a switch counts once, however many cases it has), and names each
# with its file, line and count. The routines in `allowed` may stay above:
# the DXF number reader is one flat run of the format's cases.
# It fails too on a file pmccabe cannot read whole: pmccabe stops, or loses
# its place, at C++ it does not know, and then counts none of the routines
# that follow. So each file is read through a copy without the words and
# attributes it trips on (kept line for line), and must bring pmccabe, without
# a complaint, to a routine put after its last line, outside every scope.
# `scripts/check_complexity.sh file…` checks the files named instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh
most=25
allowed=(pel::readDxfNumber)
end=complexityCheckEndOfFile

if (($#)); then
  files=("$@")
else
  say "Checking the Debian packages the complexity check needs"
  ./scripts/setup.sh
  mapfile -t files < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
# Each file by its path from here, or from the root where it lies elsewhere.
mapfile -t files < <(realpath --relative-base="$PWD" -- "${files[@]}")
say "Counting the complexity of the routines of ${#files[@]} files with pmccabe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each file's copy lies at the file's whole path below $work. What pmccabe
# does not know goes, with what stands beside it on its line: `override`,
# `final` and `noexcept`, attributes in either spelling, and a brace
# initializer where a routine's argument has its default (`= {}`).
WORK=$work END=$end perl -e '
  use Cwd qw(abs_path); use File::Basename; use File::Path qw(make_path);
  for my $f (@ARGV) {
    open(my $in, "<", $f) or die "$f: $!\n";
    my $copy = $ENV{WORK} . abs_path($f);
    make_path(dirname($copy));
    open(my $out, ">", $copy) or die "$copy: $!\n";
    while (<$in>) {
      s/\b(override|final)\b//g;
      s/\bnoexcept\b(\s*\((?:[^()]|\([^()]*\))*\))?//g;
      s/__attribute__\s*\(\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)\)//g;
      s/\[\[[^\[\]]*\]\]//g;
      s/=\s*\{\s*\}(?=\s*[,)])//g;
      print $out $_;
    }
    print $out "\nint $ENV{END}() { return 0; }\n";
  }' "${files[@]}"
copies=()
for f in "${files[@]}"; do copies+=("$work$(realpath -- "$f")"); done
status=0
pmccabe "${copies[@]}" >"$work/out" 2>"$work/err" || status=$?
# pmccabe names the copies; the routines are the files'.
sed -i "s|$work||g; s|$PWD/||g" "$work/out" "$work/err"
((status)) && cat "$work/err" && echo "pmccabe failed" && exit 1
# A file is read whole when pmccabe complains of nothing in it and reaches
# the routine after its end outside every scope.
mapfile -t unread < <(
  sed -nE 's/^"(.*)", line [0-9]+: .*/\1/p' "$work/err"
  printf '%s\n' "${files[@]}" | grep -vxFf <(sed -nE "s/.*\t(.*)\([0-9]+\): $end\$/\1/p" "$work/out")
)
mapfile -t unread < <(printf '%s\n' "${unread[@]}" | grep . | sort -u)
grep -v ": $end\$" "$work/out" >"$work/counts" || true
counts=$work/counts

# pmccabe's columns: modified complexity, traditional complexity, statements,
# first line, lines, then "file(line): routine".
mapfile -t over < <(awk -F'\t' -v most="$most" -v allowed="${allowed[*]}" '
    BEGIN { n = split(allowed, a, " "); for (i = 1; i <= n; i++) ok[a[i]] = 1 }
    $1 > most {
      routine = $6; sub(/^.*\): /, "", routine)
      if (!(routine in ok)) print $6 " is " $1
    }' "$counts")
failed=0
if ((${#unread[@]})); then
  for f in "${unread[@]}"; do
    echo "$f cannot be read whole by pmccabe"
    grep -F "\"$f\"" "$work/err" | sed 's/^/  /' || true
  done
  echo "${#unread[@]} file(s) hide their routines from the count: write what pmccabe stops at another way"
  failed=1
fi
if ((${#over[@]})); then
  printf '%s\n' "${over[@]}"
  echo "${#over[@]} routine(s) are more complex than $most: split each into steps that have names"
  failed=1
fi
((failed)) && exit 1
echo "complexity: no routine is more complex than $most but ${allowed[*]}, in ${#files[@]} files read whole"
