#!/usr/bin/env bash
# Starts and closes the program several times under a real window manager (fluxbox on a
# virtual X server) and checks that the stored Left, Top, Width and Height stay as they
# were: a start must give the window the stored outer size and place whenever the window
# manager's frame arrives, and a close must store the same.
# Usage: geometry-restarts.sh PROGRAM [RUNS]. Exit 77 (skipped) without Xvfb, fluxbox or
# xdotool (apt-get install xvfb fluxbox xdotool; trayer too, for a system tray).
# With USE_DISPLAY=1 it runs in the X session of $DISPLAY (its window manager, tray and
# keyboard) instead of starting one; the timing there decides how often the frame is late.
set -euo pipefail
program=$1 runs=${2:-6}
for tool in Xvfb fluxbox xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_session() {
  local display=120
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=":$display"
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  # fluxbox reads its settings from a private home, so the user's own stay out of it.
  fb="$work/home/.fluxbox"
  mkdir -p "$fb"
  : >"$fb/keys"
  : >"$fb/apps"
  printf '[begin] (fluxbox)\n[end]\n' >"$fb/menu"
  # A style with a title bar and borders: the frame the window must not grow by.
  cat >"$fb/init" <<INIT
session.screen0.toolbar.visible: false
session.screen0.workspaces: 1
session.keyFile: $fb/keys
session.appsFile: $fb/apps
session.menuFile: $fb/menu
session.styleFile: /usr/share/fluxbox/styles/bloe
session.configVersion: 13
INIT
  HOME="$work/home" fluxbox >"$work/wm.log" 2>&1 &
  pids+=($!)
  sleep 1.5
  # A system tray, when there is one: the program then starts with its tray icon, and the
  # frame comes later than without it.
  if command -v trayer >/dev/null; then
    trayer --edge top --align right --widthtype request --height 24 --heighttype pixel \
      --SetDockType true --SetPartialStrut true --expand true --padding 2 \
      >"$work/tray.log" 2>&1 &
    pids+=($!)
    sleep 1
  fi
}
[ -n "${USE_DISPLAY:-}" ] || start_session

mkdir "$work/prog"
cp "$program" "$work/prog/vorkel"
ini="$work/prog/vorkel.ini"
printf '[Main]\nMaximized=0\nLeft=300\nTop=258\nWidth=588\nHeight=560\nPanelH=200\n' >"$ini"
geometry() { grep -E '^(Left|Top|Width|Height)=' "$ini" | sort | tr '\n' ' '; }
expected=$(geometry)

export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: LC_ALL=C.UTF-8
status=0
for run in $(seq "$runs"); do
  "$work/prog/vorkel" >"$work/run$run.log" 2>&1 &
  app=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name ' Vorkel' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "run $run: no window"; kill "$app"; exit 1; }
  # The runs close at different moments after the window appears: the frame may come
  # before or after.
  sleep "0.$((run % 3 * 2))"
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Escape
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && { echo "run $run: the program did not close"; kill "$app"; exit 1; }
  got=$(geometry)
  echo "run $run: $got"
  [ "$got" = "$expected" ] || status=1
done
[ $status -eq 0 ] && echo "geometry kept over $runs runs" || echo "FAIL: stored geometry changed (was $expected)"
exit $status
