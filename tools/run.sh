#!/usr/bin/env bash
# make run: the simulated controller on loopback with a sample job in the job folder, and the
# console connected to it. Without a display the console serves its screen over VNC.
# Ctrl-C stops both.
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
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap stop INT TERM EXIT

setsid "$build/sim/helmo-sim" --address 127.0.0.1 &
pids+=($!)
sleep 0.5

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: a virtual one, served over VNC on loopback only.
  display=":$((90 + RANDOM % 9))"
  setsid Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
  setsid x11vnc -display "$display" -localhost -rfbport 5900 -forever -shared -nopw -quiet >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY="$display"
  echo "run: no display; the console serves its screen over VNC on 127.0.0.1:5900 (connect a VNC viewer there)."
fi
(cd "$state/work" && exec setsid "$build/src/app/Helmo") &
console=$!
echo "run: helmo-sim and Helmo are running (files in $state); Ctrl-C stops both."
wait "$console" || true
