#!/usr/bin/env bash
# Runs a console journey program on a virtual 1280 x 1024 panel of its own with the window
# manager of make run, then takes both down. Exit 77 (skipped) when Xvfb or the window manager
# is not installed (tools/install-deps.sh installs both).
#
#   run_on_screen.sh PROGRAM [ARGS...]
set -uo pipefail

# Listing the tests needs no screen.
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
for tool in Xvfb matchbox-window-manager; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (tools/install-deps.sh installs it): the journey is skipped."
    exit 77
  fi
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=../../tools/virtual-display.sh
source "$root/tools/virtual-display.sh"

state="$(mktemp -d)"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$state"
}
trap cleanup EXIT

start_virtual_display "$state" 1280x1024 || exit 1
start_window_manager "$state" || exit 1
mkdir -m 700 "$state/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$state/runtime"
# The session bus library that the xcb platform loads keeps a buffer until the process ends.
export LSAN_OPTIONS="suppressions=$root/tests/console/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset WAYLAND_DISPLAY
"$@"
