#!/usr/bin/env bash
# The console as make run shows it: on a virtual display of the panel's size, with the window
# manager when it is installed, connected to the simulated controller. Every window of the
# console must lie wholly on the screen, in English and in Korean; a screenshot of each is
# written to OUT.
#
#   screen_fit_test.sh HELMO HELMO_SIM PROBE OUT [WIDTHxHEIGHT]
set -euo pipefail

helmo="$1" sim="$2" probe="$3" out="$4" size="${5:-1280x1024}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (tools/install-deps.sh installs it): the screen test is skipped."
  exit 77
fi
# shellcheck source=../../tools/virtual-display.sh
source "$root/tools/virtual-display.sh"

use_scratch_state

start_virtual_display "$state" "$size"
if command -v matchbox-window-manager >/dev/null; then
  start_window_manager "$state"
  echo "screen $size with the window manager"
else
  echo "screen $size without a window manager (make run installs one)"
fi

# A port offset of its own, so that the test runs beside others.
offset=$((20000 + RANDOM % 20000))
cat >"$state/installation.ini" <<EOF
[installation]
ControllerAddress=127.0.0.1
PortOffset=$offset
DriveD=$state/D
EOF
mkdir -p "$state/D" "$state/runtime"
chmod 700 "$state/runtime"
export HELMO_INSTALLATION="$state/installation.ini" XDG_RUNTIME_DIR="$state/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

setsid "$sim" --address 127.0.0.1 --port-offset "$offset" >"$state/sim.log" 2>&1 &
pids+=($!)
command_port=$((5508 + offset))
# An established connection on the controller's command port (hex in /proc/net/tcp, state 01).
linked() {
  local hex
  hex="$(printf '%04X' "$1")"
  awk -v p=":$hex" 'substr($2, length($2) - 4) == p && $4 == "01" { found = 1 } END { exit !found }' /proc/net/tcp
}

mkdir -p "$out"
rc=0
for lang in 0:en 1:ko; do
  slot="${lang%%:*}" name="${lang#*:}"
  work="$state/work-$name"
  mkdir -p "$work"
  export HELMO_REGISTRY="$state/registry-$name.ini"
  printf '[General]\nLanguage%%20Select=dword:%08x\n' "$slot" >"$HELMO_REGISTRY"
  (cd "$work" && exec setsid "$helmo") >"$state/helmo-$name.log" 2>&1 &
  console=$!
  # The screen once the console has connected to the controller and brought the link up.
  connected=""
  for ((i = 0; i < 200; i++)); do
    if linked "$command_port"; then
      connected=yes
      break
    fi
    kill -0 "$console" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$connected" ]; then
    echo "error: the console ($name) did not connect to the controller:" >&2
    cat "$state/helmo-$name.log" >&2
    rc=1
  fi
  sleep 1
  echo "-- $name"
  "$probe" --title "PX-7362, Ver" --png "$out/console_${size}_$name.png" || rc=1
  kill "$console" 2>/dev/null || true
  wait "$console" 2>/dev/null || true
done
exit "$rc"
