#!/usr/bin/env bash
# make run: the simulated controller on loopback with a sample job in the job folder, and the
# console connected to it. Without a display the console runs on a virtual one with a window
# manager, served over VNC on loopback. Ctrl-C stops both.
set -euo pipefail

build="${1:-build/release}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
for program in src/app/Helmo sim/helmo-sim tools/rtlgen/helmo-rtlgen; do
  if [ ! -x "$build/$program" ]; then
    echo "run: $build/$program is missing; build first (make run does)." >&2
    exit 1
  fi
done
build="$(cd "$build" && pwd)"
# shellcheck source=virtual-display.sh
source "$root/tools/virtual-display.sh"

# The console's files for make run live in build/run unless the caller names others.
state="$root/build/run"
mkdir -p "$state/D" "$state/work"
export HELMO_INSTALLATION="${HELMO_INSTALLATION:-$state/installation.ini}"
export HELMO_REGISTRY="${HELMO_REGISTRY:-$state/registry.ini}"
if [ ! -f "$HELMO_INSTALLATION" ]; then
  cat > "$HELMO_INSTALLATION" <<EOF
# Helmo installation settings for make run
[installation]
ControllerAddress=127.0.0.1
DriveD=$state/D
EOF
fi

"$build/tools/rtlgen/helmo-rtlgen" --out 'D:\PX-7362\RIPFILE\sample.rtl'

# The helpers run in sessions of their own, so that Ctrl-C reaches this script alone: the
# console is stopped first and in order, and its display and controller only after it ended.
pids=()
console=""
stop() {
  trap - INT TERM EXIT
  if [ -n "$console" ]; then
    kill "$console" 2>/dev/null || true
    wait "$console" 2>/dev/null || true
  fi
  stop_helpers
}
trap stop INT TERM EXIT

setsid "$build/sim/helmo-sim" --address 127.0.0.1 &
pids+=($!)
sleep 0.5
if ! kill -0 "${pids[-1]}" 2>/dev/null; then
  echo "run: error: helmo-sim did not start (is another one running?)." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: a virtual panel, served over VNC on loopback only.
  start_virtual_display "$state"
  start_window_manager "$state"
  # The on-screen keyboard (onboard) talks over a session bus.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
    DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
    export DBUS_SESSION_BUS_ADDRESS
    pids+=("$(sed -n 2p <<<"$bus")")
  fi
  if ! start_vnc_server "$state"; then
    echo "run: error: the VNC server did not start." >&2
    exit 1
  fi
  echo "run: no display; the console serves its screen over VNC on 127.0.0.1:$vnc_port (display $DISPLAY);"
  echo "run: connect a VNC viewer there with the password in $vnc_password_file (made for this run)."
fi
(cd "$state/work" && exec setsid "$build/src/app/Helmo") &
console=$!
echo "run: helmo-sim and Helmo are running (files in $state); Ctrl-C stops both."
wait "$console" || true
