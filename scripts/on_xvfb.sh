#!/usr/bin/env bash
# Runs a test program on Xvfb, an X display without a screen, so the windows
# meet a real display server as a user's do, on a 1920x1080 screen.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/setup.sh installs the package xvfb), so the windows were not tried on a real display"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$@"
