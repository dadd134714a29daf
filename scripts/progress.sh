# Sourced by run.sh, test.sh and fuzz/run.sh: one line for each stage, so a
# long quiet step is never mistaken for a hang.

say() { printf '== %s\n' "$*"; }

# How many programs and libraries the build in folder $1 makes in all.
target_count() {
  ninja -C "$1" -t targets all 2>/dev/null | grep -cE ': CXX_(EXECUTABLE|STATIC_LIBRARY)_LINKER' || true
}
