#!/usr/bin/env bash
# Sets up what is missing, builds a release build and starts Pelmora.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/progress.sh
say "Checking the Debian packages the build needs"
./scripts/setup.sh
say "Configuring the release build in build/release"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BENCH=OFF >/dev/null
say "Building Pelmora in build/release"
cmake --build build/release --target pelmora -j"$(jobs_at_once)"
say "Starting Pelmora"
exec ./build/release/pelmora "$@"
