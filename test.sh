#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite through CTest;
# each benchmark runs once among the tests, briefly (full runs stay manual).
# PELMORA_SANITIZE=1 builds and runs the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer instead, and builds the fuzz targets
# (PELMORA_FUZZ_BUILD=0 leaves them out). Warnings are errors, as in CI, so that
# the compiles here are CI's own and serve it from the compiler cache
# (PELMORA_WERROR=OFF lets a compiler with new warnings build). Under CI=true a
# check that cannot run here fails the run instead of skipping quietly.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/progress.sh
say "Checking the Debian packages the build and the tests need"
./scripts/setup.sh
jobs=$(jobs_at_once)
ci=0
[ "${CI:-}" = true ] && ci=1
werror=${PELMORA_WERROR:-ON}
((ci)) && werror=ON
# The longest test, 31,050 undo presses and as many redo presses over 31,000
# rows, takes minutes alone under the sanitizers and more with every core busy;
# the limit only stops a test that hangs.
timeout=300
if [ "${PELMORA_SANITIZE:-0}" = 1 ]; then
  dir=build/sanitize
  timeout=900
  say "Configuring the build under the sanitizers in $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=OFF \
    -DPELMORA_WERROR="$werror" >/dev/null
else
  dir=build/test
  say "Configuring the test build in $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_WERROR="$werror" >/dev/null
fi
# The clang-tidy check with the test build, as CI runs it (PELMORA_TIDY=0
# leaves it out): only files whose content it has not yet found clean are read,
# and CI, in any checkout, then finds them clean already.
if [ "$dir" = build/test ] && [ "${PELMORA_TIDY:-1}" = 1 ]; then
  ./scripts/check_tidy.sh
fi
say "Building $(target_count "$dir") targets in $dir"
cmake --build "$dir" -j"$jobs"
# The fuzz targets are built with the sanitizers too (with clang; fuzz/run.sh
# runs them), so that CI's fuzz run, in any checkout, finds them in the
# compiler cache.
if [ "$dir" = build/sanitize ] && [ "${PELMORA_FUZZ_BUILD:-1}" = 1 ]; then
  PELMORA_FUZZ_SECONDS=0 ./fuzz/run.sh
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
say "Running the tests: $(ctest --test-dir "$dir" -N | sed -n 's/^Total Tests: //p') of them, $jobs at a time"
ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout "$timeout"

# Root may write anywhere, so the saves that the file system's permissions
# refuse (the tests named *ReadOnly*) skip in the suite above; run them once
# more as an ordinary user, from copies of the test programs in a scratch
# folder that user can reach wherever the build lies.
filter='*ReadOnly*'
cannot() {
  echo "The saves refused by permissions did not run as an ordinary user: $1"
  if ((ci)); then exit 1; fi
  exit 0
}
say "Running the saves refused by permissions as an ordinary user"
if [ "$(id -u)" -ne 0 ]; then
  echo "The saves refused by permissions ran in the suite, as $(id -un)."
  exit 0
fi
command -v runuser >/dev/null || cannot "there is no runuser"
id nobody >/dev/null 2>&1 || cannot "there is no user nobody"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
programs=()
for t in "$dir"/tests/test_*; do
  if [ -f "$t" ] && [ -x "$t" ]; then
    cp "$t" "$scratch/"
    programs+=("$(basename "$t")")
  fi
done
cp tests/lsan.supp "$scratch/"
mkdir "$scratch/out"
chmod 777 "$scratch/out"
runuser -u nobody -- test -x "$scratch/${programs[0]}" || cannot "the user nobody cannot run the copies in $scratch"
failed=0
passed=()
for p in "${programs[@]}"; do
  log="$scratch/$p.log"
  status=0
  HOME="$scratch/out" PELMORA_TEST_OUTPUT="$scratch/out" LSAN_OPTIONS="suppressions=$scratch/lsan.supp" \
    runuser -u nobody -- "$scratch/$p" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
  if ((status)) || grep -q '^\[  SKIPPED \]' "$log"; then
    tail -n 40 "$log"
    echo "$p: the saves refused by permissions failed or skipped as the user nobody."
    failed=1
  elif grep -q '^\[  PASSED  \] [1-9]' "$log"; then
    passed+=("$p $(grep '^\[  PASSED  \]' "$log")")
  fi
done
((failed)) && exit 1
((${#passed[@]})) || cannot "no test program has a test named $filter"
for line in "${passed[@]}"; do echo "The saves refused by permissions, as the user nobody: $line"; done
