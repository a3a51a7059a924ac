#!/usr/bin/env bash
# Runs a console journey program on a virtual 1280 x 1024 panel of its own with the window
# manager of make run, then takes both down. Fails when a program it needs is not installed
# (tools/install-deps.sh installs them): the journeys guard the access levels and the saved
# files, so a missing screen must not pass as a skip.
#
#   run_on_screen.sh PROGRAM [ARGS...]
set -uo pipefail

# Listing the tests needs no screen.
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
for tool in Xvfb xauth matchbox-window-manager; do
  if ! command -v "$tool" >/dev/null; then
    echo "error: $tool is not installed (tools/install-deps.sh installs it)." >&2
    exit 1
  fi
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=../../tools/virtual-display.sh
source "$root/tools/virtual-display.sh"

state="$(mktemp -d)"
pids=()
cleanup() {
  stop_helpers
  rm -rf "$state"
}
trap cleanup EXIT

start_virtual_display "$state" 1280x1024 || exit 1
start_window_manager "$state" || exit 1
watch_helpers
mkdir -m 700 "$state/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$state/runtime"
# The session bus library that the xcb platform loads keeps a buffer until the process ends.
export LSAN_OPTIONS="suppressions=$root/tests/console/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset WAYLAND_DISPLAY
"$@"
