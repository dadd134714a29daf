#!/usr/bin/env bash
# Runs run.sh, test.sh and fuzz/run.sh from a scratch copy of the tree, with
# cmake, ctest, ninja, nproc and the set-up standing in, and checks how many
# jobs each asks for: CMAKE_BUILD_PARALLEL_LEVEL when it is set, else one a
# core.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

tree=$scratch/tree
stubs=$scratch/stubs
mkdir -p "$tree/scripts" "$tree/fuzz" "$tree/build/release" "$stubs"
cp "$source_dir/run.sh" "$source_dir/test.sh" "$tree/"
cp "$source_dir/fuzz/run.sh" "$tree/fuzz/"
cp "$source_dir/scripts/progress.sh" "$tree/scripts/"
for target in drawing hatch multiline associate dxf dxf_letgo; do
  mkdir -p "$tree/fuzz/corpus/$target" "$tree/build/fuzz/fuzz"
  echo seed >"$tree/fuzz/corpus/$target/seed"
  printf '#!/bin/sh\nexit 0\n' >"$tree/build/fuzz/fuzz/fuzz_$target"
done
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/setup.sh"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/check_tidy.sh"
printf '#!/bin/sh\nexit 0\n' >"$tree/build/release/pelmora"

# Each stand-in notes how it was called; the machine has 7 cores; the run is
# not root's, so test.sh ends after the suite.
cat >"$stubs/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$CALLS"
EOF
cat >"$stubs/ctest" <<'EOF'
#!/bin/sh
case " $* " in *" -N "*) echo "Total Tests: 1" ;; *) echo "ctest $*" >>"$CALLS" ;; esac
EOF
printf '#!/bin/sh\nexit 0\n' >"$stubs/ninja"
printf '#!/bin/sh\necho 7\n' >"$stubs/nproc"
printf '#!/bin/sh\ncase "$1" in -u) echo 1000 ;; *) echo someone ;; esac\n' >"$stubs/id"
chmod +x "$stubs"/* "$tree"/*.sh "$tree"/fuzz/run.sh "$tree"/scripts/*.sh "$tree"/build/release/pelmora \
  "$tree"/build/fuzz/fuzz/*

failed=0
# $1: the level set, or empty for none; $2: the jobs every step must ask for.
check() {
  local level=$1 want=$2 script
  for script in run.sh test.sh fuzz/run.sh; do
    export CALLS=$scratch/calls
    : >"$CALLS"
    if [ -n "$level" ]; then
      (cd "$tree" && PATH="$stubs:$PATH" CMAKE_BUILD_PARALLEL_LEVEL=$level "./$script" >/dev/null 2>&1)
    else
      (cd "$tree" && env -u CMAKE_BUILD_PARALLEL_LEVEL PATH="$stubs:$PATH" "./$script" >/dev/null 2>&1)
    fi
    local asked
    asked=$(grep -E '^(cmake --build|ctest )' "$CALLS" || true)
    if [ -z "$asked" ]; then
      echo "$script built nothing"
      failed=1
    fi
    while IFS= read -r call; do
      [ -n "$call" ] || continue
      if [[ " $call " != *" -j$want "* ]]; then
        echo "$script with CMAKE_BUILD_PARALLEL_LEVEL '${level:-unset}': '$call' does not run $want jobs"
        failed=1
      fi
    done <<<"$asked"
  done
}
check 3 3
check "" 7
exit $failed
