#!/usr/bin/env bash
# The screen of make run: the virtual display takes only clients with its own cookie, and the
# VNC server only clients with the password made for the run, which stands in a file of mode
# 0600. A VNC client (vncsnapshot) without the password, or with another, is refused.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
for tool in Xvfb xauth xdpyinfo x11vnc vncsnapshot; do
  if ! command -v "$tool" >/dev/null; then
    echo "error: $tool is not installed (tools/install-deps.sh installs it)." >&2
    exit 1
  fi
done
# shellcheck source=../../tools/virtual-display.sh
source "$root/tools/virtual-display.sh"

use_scratch_state
failures=0
check() {
  if [ "$2" = yes ]; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# Runs a command; yes when it succeeded.
succeeds() { if "$@" </dev/null >>"$state/clients.log" 2>&1; then echo yes; else echo no; fi; }
fails() { if "$@" </dev/null >>"$state/clients.log" 2>&1; then echo no; else echo yes; fi; }

start_virtual_display "$state"
check "the display takes a client with its cookie" "$(succeeds xdpyinfo)"
check "the display refuses a client without it" "$(fails env XAUTHORITY=/dev/null xdpyinfo)"
check "the cookie's file is the owner's alone" "$([ "$(stat -c %a "$XAUTHORITY")" = 600 ] && echo yes || echo no)"

start_vnc_server "$state"
check "the password file is the owner's alone" "$([ "$(stat -c %a "$vnc_password_file")" = 600 ] && echo yes || echo no)"
printf 'another1\nanother1\ny\n' | x11vnc -storepasswd "$state/other-passwd" >/dev/null 2>&1
address="127.0.0.1::$vnc_port"
check "a client without the password is refused" "$(fails timeout 20 vncsnapshot -quiet "$address" "$state/none.jpg")"
check "a client with another password is refused" \
  "$(fails timeout 20 vncsnapshot -quiet -passwd "$state/other-passwd" "$address" "$state/other.jpg")"
check "x11vnc logged the refusal" "$(grep -q 'password check failed' "$state/x11vnc.log" && echo yes || echo no)"
check "a client with the run's password sees the screen" \
  "$(succeeds timeout 20 vncsnapshot -quiet -passwd "$state/vnc-passwd" "$address" "$state/screen.jpg")"
check "no screen reached the refused clients" "$([ ! -e "$state/none.jpg" ] && [ ! -e "$state/other.jpg" ] && echo yes || echo no)"

if [ "$failures" -ne 0 ]; then
  echo "--- clients"; cat "$state/clients.log"
  exit 1
fi
