# Sourced by run.sh, test.sh and fuzz/run.sh: one line for each stage, so a
# long quiet step is never mistaken for a hang.

say() { printf '== %s\n' "$*"; }

# What building `targets` (all when none is named) in build folder $1 comes
# to: how many programs and libraries, and how many of the steps are still to
# run.
build_plan() {
  local dir=$1
  shift
  local targets steps
  targets=$(ninja -C "$dir" -t targets all 2>/dev/null | grep -cE ': (CXX_EXECUTABLE|CXX_STATIC_LIBRARY)_LINKER' || true)
  if (($#)); then targets=$#; fi
  steps=$(ninja -C "$dir" -n "$@" 2>/dev/null | grep -cE '^\[[0-9]+/[0-9]+\]' || true)
  local what="$targets targets"
  ((targets == 1)) && what="1 target"
  if ((steps == 0)); then
    echo "$what: all up to date"
  else
    echo "$what: $steps steps to run"
  fi
}
