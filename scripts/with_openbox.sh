#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY under the window manager
# openbox, as a user's desktop has one: maximising, restoring and the frame
# around the window are the window manager's. Openbox starts the command once
# it manages windows, and goes when the command ends; the command's status is
# the script's.
set -euo pipefail
if [ "${1:-}" = --started ]; then
  # Inside openbox: the command, its status, then openbox told to go.
  dir=$2
  mapfile -d '' command <"$dir/command"
  cd "$(cat "$dir/folder")"
  status=0
  "${command[@]}" || status=$?
  echo "$status" >"$dir/status"
  exec openbox --exit
fi
if ! command -v openbox >/dev/null; then
  echo "openbox is missing (scripts/setup.sh installs it), so the window was not tried under a window manager"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
self=$(readlink -f "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s\0' "$@" >"$dir/command"
echo "$PWD" >"$dir/folder"
openbox --sm-disable --startup "$(printf '%q ' "$self" --started "$dir")" || true
if [ ! -f "$dir/status" ]; then
  echo "openbox did not run the command"
  exit 1
fi
exit "$(cat "$dir/status")"
