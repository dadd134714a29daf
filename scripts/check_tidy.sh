#!/usr/bin/env bash
# Fails on any finding of the checks .clang-tidy enforces, over every source
# file of src/ that the test build compiles (its compile_commands.json); the
# files the build generates (Qt's moc) are left out. Configures build/test
# as test.sh does when it is not configured yet; builds nothing.
# `scripts/check_tidy.sh FILE...` checks only those files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh
say "Checking the Debian packages the clang-tidy check needs"
./scripts/setup.sh
dir=build/test
if [ ! -f "$dir/compile_commands.json" ]; then
  say "Configuring the test build in $dir for its compile commands"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(python3 - "$dir/compile_commands.json" "$PWD/src/" <<'PY'
import json, os, sys
commands, src = sys.argv[1], sys.argv[2]
for f in sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(commands))}):
    if f.startswith(src):
        print(f)
PY
  )
fi
jobs=$(jobs_at_once)
say "Running $(clang-tidy --version | sed -n 's/.*LLVM version //p') clang-tidy over ${#files[@]} files, $jobs at a time"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
start=$SECONDS
status=0
# Each run's findings are written at once, so that parallel runs do not mix
# their lines.
printf '%s\0' "${files[@]}" | xargs -0 -P"$jobs" -n 4 sh -c \
  'out=$(clang-tidy -p "$0" --quiet "$@" 2>/dev/null); status=$?; [ -z "$out" ] || printf "%s\n" "$out"; exit $status' \
  "$dir" >"$report" || status=$?
findings=$(grep -cE '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$report" || true)
if ((status)) || ((findings)); then
  cat "$report"
  echo "clang-tidy: $findings finding(s) in $((SECONDS - start)) s: mend each, or name it as an exception in" \
    ".clang-tidy (or NOLINTNEXTLINE(check): reason) with its reason"
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files ($((SECONDS - start)) s)"
