# Sourced by tools/run.sh and the screen test: a virtual display as an operator's panel, with
# the window manager that gives the console's windows their frames. Each helper runs in a
# session of its own and its process id is added to the caller's array `pids`.

# any_alive PID...: whether one of the processes is still running.
any_alive() {
  local pid
  for pid in "$@"; do
    kill -0 "$pid" 2>/dev/null && return 0
  done
  return 1
}

# stop_helpers: ends the helpers in `pids`, the last started first, and waits for them. A helper
# still there after three seconds is killed: x11vnc's SIGTERM handler calls into Xlib, and when
# the signal comes in the middle of an X request it waits on Xlib's own lock for ever.
stop_helpers() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for ((i = 0; i < 30; i++)); do
    any_alive "${pids[@]}" || break
    sleep 0.1
  done
  # Only those still running: the shell has reaped the others, and their numbers may be reused.
  for ((i = 0; i < ${#pids[@]}; i++)); do
    if kill -0 "${pids[i]}" 2>/dev/null; then kill -KILL "${pids[i]}" 2>/dev/null || true; fi
  done
  wait "${pids[@]}" 2>/dev/null || true
}

# use_scratch_state: a fresh temporary folder in `state` and an empty `pids`; when the script
# ends, its helpers are stopped and the folder is removed.
use_scratch_state() {
  state="$(mktemp -d)"
  pids=()
  trap 'stop_helpers; rm -rf "$state"' EXIT
}

# add_cookie AUTHFILE DISPLAYNAME COOKIE: an entry of the cookie for the display in the file.
# xauth reads it on its standard input: any local user reads a command line from /proc.
add_cookie() {
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$2" "$3" | xauth -q -f "$1" source -
}

# start_virtual_display LOGDIR [WIDTHxHEIGHT]: Xvfb on the first free display number (Xvfb
# picks it, so two displays never clash); sets DISPLAY. Only clients with the display's own
# cookie get in: it is made anew in LOGDIR/xauthority (0600), which XAUTHORITY names. Fails,
# with Xvfb's words, when Xvfb does not come up.
start_virtual_display() {
  local logdir="$1" size="${2:-1280x1024}"
  local numfile="$logdir/xvfb.display" log="$logdir/xvfb.log" auth="$logdir/xauthority"
  rm -f "$numfile" "$auth"
  local cookie
  cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  (umask 077 && : >"$auth")
  # The server takes every cookie of the file; the display number of this entry is not used.
  add_cookie "$auth" :0 "$cookie"
  setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth "$auth" 3>"$numfile" >"$log" 2>&1 &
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
  add_cookie "$auth" "$DISPLAY" "$cookie"
  XAUTHORITY="$auth"
  export DISPLAY XAUTHORITY
}

# start_vnc_server LOGDIR: x11vnc on 127.0.0.1, on the first free port from 5900 on, serving
# DISPLAY to clients that give the password made for this run. The password stands in
# LOGDIR/vnc-password (0600) for the operator, and in x11vnc's form in LOGDIR/vnc-passwd, which
# VNC clients such as vncsnapshot read with -passwd. Sets vnc_port and vnc_password_file.
start_vnc_server() {
  local logdir="$1"
  local log="$logdir/x11vnc.log" portfile="$logdir/x11vnc.port"
  vnc_password_file="$logdir/vnc-password"
  local rfbauth="$logdir/vnc-passwd"
  rm -f "$vnc_password_file" "$rfbauth" "$portfile"
  # VNC passwords count eight characters.
  local password
  password="$(head -c 256 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9' | cut -c1-8)"
  # x11vnc asks for the password twice and whether to write the file, on its standard input:
  # given as an argument, any local user would read it from /proc.
  (umask 077 && printf '%s\n' "$password" >"$vnc_password_file" \
    && printf '%s\n%s\ny\n' "$password" "$password" | x11vnc -storepasswd "$rfbauth" >/dev/null 2>&1)
  if [ ! -s "$rfbauth" ]; then
    echo "error: x11vnc could not store the run's password in $rfbauth" >&2
    return 1
  fi
  setsid x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -listen 127.0.0.1 -noipv6 -autoport 5900 \
    -forever -shared -rfbauth "$rfbauth" -o "$log" >"$portfile" 2>/dev/null &
  local pid=$!
  pids+=("$pid")
  vnc_port=""
  local i
  for ((i = 0; i < 100; i++)); do
    # The file is there once the background shell has opened it for x11vnc.
    vnc_port="$(sed -n 's/^PORT=\([0-9][0-9]*\)$/\1/p' "$portfile" 2>/dev/null || true)"
    [ -n "$vnc_port" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$vnc_port" ]; then
    echo "error: x11vnc did not start (its log, $log):" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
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

# watch_helpers: a watcher in a session of its own ends the helpers in `pids` once this
# script is gone, also when it was killed and its trap never ran (a test's time-out).
watch_helpers() {
  setsid bash -c 'while kill -0 "$0" 2>/dev/null; do sleep 1; done; kill "$@"; sleep 3; for p; do kill -0 "$p" && kill -KILL "$p"; done' "$$" "${pids[@]}" \
    >/dev/null 2>&1 &
}
