#!/usr/bin/env bash
# Runs a command on the current X display with a window manager managing the
# windows, and fails (exit 90) when the manager never comes up or is gone by
# the time the command ends: "managed" tests must never pass unmanaged.
# usage: with_window_manager.sh MANAGER COMMAND [ARGS...]
#   MANAGER is the path of openbox or of xfwm4 (run with its own compositor,
#   in a session bus of its own, as it needs one for its settings).
# The command finds the manager's name in QUORBEL_WINDOW_MANAGER.
set -u
manager=$1
shift
if [ "$(basename "$manager")" = xfwm4 ] && [ -z "${QUORBEL_SESSION_BUS:-}" ]; then
  QUORBEL_SESSION_BUS=1 exec dbus-run-session -- "$0" "$manager" "$@"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

start_manager() {
  case "$(basename "$manager")" in
    xfwm4) "$manager" --compositor=on >"$log" 2>&1 & ;;
    *) "$manager" --sm-disable >"$log" 2>&1 & ;;
  esac
  wm=$!
}

# Up once its check window, named on the root window, exists (20 s at most).
running() {
  kill -0 "$wm" 2>/dev/null || return 1
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# xfwm4 now and then quits at once on a fresh display (about one start in
# ten on a loaded machine): a manager that ended before coming up is started
# again, three times at most.
up=""
for attempt in 1 2 3; do
  start_manager
  for _ in $(seq 200); do
    if running; then up=1; break; fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$up" ] && break
  kill -0 "$wm" 2>/dev/null && break # still running but never came up: no second try
  echo "with_window_manager.sh: $manager ended before coming up (attempt $attempt):" >&2
  cat "$log" >&2
done
if [ -z "$up" ]; then
  echo "with_window_manager.sh: $manager did not start" >&2
  kill "$wm" 2>/dev/null
  exit 90
fi

QUORBEL_WINDOW_MANAGER=$(basename "$manager") "$@"
rc=$?
if ! running; then
  echo "with_window_manager.sh: $manager was gone before the command ended" >&2
  rc=90
fi
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
