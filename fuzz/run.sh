#!/usr/bin/env bash
# Builds the fuzz targets of the record-file readers with clang and runs each
# for a bounded time (PELMORA_FUZZ_SECONDS, 15 by default) under
# AddressSanitizer and UndefinedBehaviorSanitizer, starting from the seed
# corpus of valid files, on inputs of up to PELMORA_FUZZ_MAX_LEN bytes (4096
# by default). Fails when any target finds a crash, a leak or undefined
# behaviour; the input that did it is left in build/fuzz/findings. Each
# target reports the inputs it ran a second and its slowest input.
# PELMORA_FUZZ_SECONDS=0 builds the targets and runs none.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh
say "Checking the Debian packages the fuzz build needs"
./scripts/setup.sh
seconds=${PELMORA_FUZZ_SECONDS:-15}
max_len=${PELMORA_FUZZ_MAX_LEN:-4096}
dir=build/fuzz
# Warnings are errors as in test.sh (PELMORA_WERROR=OFF lets a compiler with
# new warnings build, but not under CI=true).
werror=${PELMORA_WERROR:-ON}
[ "${CI:-}" = true ] && werror=ON
say "Configuring the fuzz build with clang in $dir"
# Light optimisation and line tables only: quick to build, still fast to run,
# and the sanitizers' reports name the lines.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DPELMORA_FUZZ=ON -DPELMORA_BENCH=OFF -DPELMORA_WERROR="$werror" >/dev/null
say "Building the fuzz targets in $dir"
cmake --build "$dir" --target fuzz_targets -j"$(jobs_at_once)"
if [ "$seconds" = 0 ]; then
  echo "Built the fuzz targets; PELMORA_FUZZ_SECONDS=0 runs none."
  exit 0
fi
say "Fuzzing each reader for ${seconds}s on inputs of up to $max_len bytes"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/findings"
status=0
for target in drawing hatch multiline associate dxf dxf_letgo; do
  # A scratch copy: what the run learns stays out of the checked-in seeds.
  work="$dir/corpus/$target"
  rm -rf "$work"
  mkdir -p "$work"
  cp fuzz/corpus/"$target"/* "$work"/
  echo "== fuzz_$target for ${seconds}s"
  if ! "$dir/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$dir/findings/$target-" -print_final_stats=1 2>"$dir/fuzz_$target.log"; then
    tail -n 60 "$dir/fuzz_$target.log"
    status=1
  else
    grep -E "stat::(number_of_executed_units|average_exec_per_sec|slowest_unit_time_sec)|Done" \
      "$dir/fuzz_$target.log" | tail -n 4 || true
  fi
done
exit $status
