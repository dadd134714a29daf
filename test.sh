#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite through CTest.
# PELMORA_SANITIZE=1 builds and runs it under AddressSanitizer and
# UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
jobs=$(nproc)
if [ "${PELMORA_SANITIZE:-0}" = 1 ]; then
  dir=build/sanitize
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=OFF >/dev/null
else
  dir=build/test
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300

# Root may write anywhere, so the tests of saves refused by the file system's
# permissions skip; run them once more as an ordinary user where one can reach
# the build.
tests="$PWD/$dir/tests"
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1 &&
   runuser -u nobody -- test -x "$tests/test_files"; then
  status=0
  for run in "test_files FailedSave.*ReadOnly*" "test_dxf SaveDxf.*ReadOnly*"; do
    read -r bin filter <<<"$run"
    scratch=$(mktemp -d)
    chmod 777 "$scratch"
    HOME="$scratch" PELMORA_TEST_OUTPUT="$scratch" runuser -u nobody -- \
      "$tests/$bin" --gtest_filter="$filter" >"$scratch/log" 2>&1 || status=$?
    tail -n 3 "$scratch/log"
    rm -rf "$scratch"
  done
  exit "$status"
fi
