#!/usr/bin/env bash
# Fails on any finding of the checks .clang-tidy enforces (the bounds on a
# routine's complexity among them), on any lambda outside a routine above the
# routines' bound on branches (scripts/lambda_size.py), and on any use of a
# function's name that scripts/function_name_uses.py refuses, over every
# source file of src/ that the test build compiles (its compile_commands.json);
# the files the build generates (Qt's moc) are left out. Over every file of
# src/, named or not, it also fails on an exception without its checks and
# reason and on code a build compiles that the parse cannot see
# (scripts/exceptions_rule.py). Configures build/test
# as test.sh does when it is not configured yet; builds nothing.
# `scripts/check_tidy.sh FILE...` checks only those files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh
say "Checking the Debian packages the clang-tidy check needs (clang-query among them)"
./scripts/setup.sh
dir=build/test
if [ ! -f "$dir/compile_commands.json" ]; then
  say "Configuring the test build in $dir for its compile commands"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Every source of src/ the build compiles, or those named, a header through
# the sources that include it (scripts/tidy_files.py).
named=$(python3 scripts/tidy_files.py "$dir/compile_commands.json" "$PWD/src/" "$@")
mapfile -t files <<<"$named"
jobs=$(jobs_at_once)
say "Running $(clang-tidy --version | sed -n 's/.*LLVM version //p') clang-tidy over ${#files[@]} files, $jobs at a time"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# A file found clean before, with the same content in any checkout, is not
# checked again (scripts/tidy_by_content.py): the marks lie beside the
# compiler cache, or in PELMORA_TIDY_CACHE, and those unused for 30 days go.
cache_root=$(ccache -k cache_dir 2>/dev/null || true)
cache=${PELMORA_TIDY_CACHE:-${cache_root:-$HOME/.cache}/pelmora-tidy}
mkdir -p "$cache"
find "$cache" -type f -mtime +30 -delete
start=$SECONDS
status=0
python3 scripts/tidy_by_content.py "$dir" "$jobs" "$cache" "${files[@]}" >"$report" || status=$?
findings=$(grep -cE '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$report" || true)
if ((status)) || ((findings)); then
  cat "$report"
  echo "clang-tidy: $findings finding(s) in $((SECONDS - start)) s: mend each, or name it as an exception in" \
    ".clang-tidy (or NOLINTNEXTLINE(check): reason) with its reason"
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files ($((SECONDS - start)) s)"
