# Sourced by tools/run.sh and the screen test: a virtual display as an operator's panel, with
# the window manager that gives the console's windows their frames. Each helper runs in a
# session of its own and its process id is added to the caller's array `pids`.

# start_virtual_display LOGDIR [WIDTHxHEIGHT]: Xvfb on the first free display number (Xvfb
# picks it, so two displays never clash); sets DISPLAY. Fails, with Xvfb's words, when Xvfb
# does not come up.
start_virtual_display() {
  local logdir="$1" size="${2:-1280x1024}"
  local numfile="$logdir/xvfb.display" log="$logdir/xvfb.log"
  rm -f "$numfile"
  setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numfile" >"$log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$numfile" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$numfile" ]; then
    echo "error: Xvfb did not start (its log, $log):" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  DISPLAY=":$(tr -dc 0-9 <"$numfile")"
  export DISPLAY
}

# start_window_manager LOGDIR: matchbox, made for touch panels: the main window fills the
# screen, dialogs get a frame and a title bar to drag them by; the on-screen keyboard floats
# as a dialog instead of covering the screen.
start_window_manager() {
  local log="$1/wm.log"
  setsid matchbox-window-manager -use_titlebar yes -use_cursor yes -use_dialog_mode free -force_dialogs Onboard \
    >"$log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep 0.3
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "error: the window manager did not start (its log, $log):" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
}

# stop_helpers: ends the helpers in `pids`, the last started first, and waits for them.
stop_helpers() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  wait "${pids[@]}" 2>/dev/null || true
}

# watch_helpers: a watcher in a session of its own ends the helpers in `pids` once this
# script is gone, also when it was killed and its trap never ran (a test's time-out).
watch_helpers() {
  setsid bash -c 'while kill -0 "$0" 2>/dev/null; do sleep 1; done; kill "$@" 2>/dev/null' "$$" "${pids[@]}" \
    >/dev/null 2>&1 &
}
