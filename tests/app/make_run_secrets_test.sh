#!/usr/bin/env bash
# make run keeps the display's cookie and the VNC password off every command line: any local
# user reads /proc/<pid>/cmdline. The helpers it starts are reached through shims that record
# their own command line from /proc before they run the program, so that a helper that lives for
# a millisecond is seen too; once the console runs, the command line of every process is read.
#
#   make_run_secrets_test.sh BUILD
set -euo pipefail

build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
helpers=(Xvfb xauth x11vnc matchbox-window-manager dbus-daemon setsid od head tr cut sed tail)
for tool in "${helpers[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "error: $tool is not installed (tools/install-deps.sh installs it)." >&2
    exit 1
  fi
done

work="$(mktemp -d)"
runner=""
cleanup() {
  if [ -n "$runner" ] && kill -0 "$runner" 2>/dev/null; then
    kill -TERM "$runner" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# make run's scripts in a tree of their own: their files (build/run) are then the test's.
mkdir -p "$work/root/tools" "$work/shims" "$work/D" "$work/runtime"
chmod 700 "$work/runtime"
cp "$root/tools/run.sh" "$root/tools/virtual-display.sh" "$work/root/tools/"
log="$work/cmdlines"
: >"$log"
for tool in "${helpers[@]}"; do
  # Builtins only: the shim's own command line is the one the program gets.
  cat >"$work/shims/$tool" <<EOF
#!/bin/bash
mapfile -d '' -t args </proc/\$\$/cmdline
printf '%s\n' "\${args[*]}" >>"$log"
exec "$(command -v "$tool")" "\$@"
EOF
  chmod +x "$work/shims/$tool"
done

# A port offset of its own, so that the test runs beside others.
offset=$((20000 + RANDOM % 20000))
cat >"$work/installation.ini" <<EOF
[installation]
ControllerAddress=127.0.0.1
PortOffset=$offset
DriveD=$work/D
EOF
export HELMO_INSTALLATION="$work/installation.ini" HELMO_REGISTRY="$work/registry.ini"
export XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM

PATH="$work/shims:$PATH" setsid bash "$work/root/tools/run.sh" "$build" >"$work/run.log" 2>&1 &
runner=$!
for ((i = 0; i < 600; i++)); do
  grep -q '^run: helmo-sim and Helmo are running' "$work/run.log" && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^run: helmo-sim and Helmo are running' "$work/run.log"; then
  echo "error: make run did not start:" >&2
  cat "$work/run.log" >&2
  exit 1
fi
# The console's start-up, with the link to the controller.
sleep 3

state="$work/root/build/run"
cookie="$(xauth -f "$state/xauthority" list | awk '{ print $3; exit }')"
password="$(cat "$state/vnc-password")"
for proc in /proc/[0-9]*; do
  # A process may end while the list is read.
  { tr '\0' ' ' <"$proc/cmdline" && echo; } 2>/dev/null || true
done >"$work/running"

failures=0
check() {
  if [ "$2" = yes ]; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
yes_if() { if "$@"; then echo yes; else echo no; fi; }
# absent TEXT FILE: yes when the file does not hold the text.
absent() { if grep -qF -- "$1" "$2"; then echo no; else echo yes; fi; }
check "the run made a cookie" "$(yes_if test ${#cookie} -eq 32)"
check "the run made a password" "$(yes_if test ${#password} -eq 8)"
check "the shims saw xauth" "$(yes_if grep -q '/shims/xauth' "$log")"
check "the shims saw x11vnc" "$(yes_if grep -q '/shims/x11vnc' "$log")"
check "no helper had the cookie on its command line" "$(absent "$cookie" "$log")"
check "no helper had the password on its command line" "$(absent "$password" "$log")"
check "no running process has the cookie on its command line" "$(absent "$cookie" "$work/running")"
check "no running process has the password on its command line" "$(absent "$password" "$work/running")"
if [ "$failures" -ne 0 ]; then
  echo "--- the helpers' command lines"
  cat "$log"
  exit 1
fi
