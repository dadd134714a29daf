#!/usr/bin/env bash
# Sets up what is missing, builds a release build and starts Pelmora.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BENCH=OFF >/dev/null
cmake --build build/release --target pelmora -j"$(nproc)"
exec ./build/release/pelmora "$@"
