# Sourced by run.sh, test.sh and fuzz/run.sh: one line for each stage, so a
# long quiet step is never mistaken for a hang, and how many jobs to run.

say() { printf '== %s\n' "$*"; }

# How many programs and libraries the build in folder $1 makes in all.
target_count() {
  ninja -C "$1" -t targets all 2>/dev/null | grep -cE ': CXX_(EXECUTABLE|STATIC_LIBRARY)_LINKER' || true
}

# Jobs at a time: CMAKE_BUILD_PARALLEL_LEVEL when it is set, so a user can
# lower the load, else one a core.
jobs_at_once() {
  echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}
