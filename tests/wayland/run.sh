#!/usr/bin/env bash
# The game on a real Wayland compositor: weston, nested in a virtual X
# server so that xdotool's keys and clicks reach it, with Qt's Wayland
# platform. play_on_weston.py plays it, and last compares weston's own
# screenshot on its headless backend; the window's client area is first
# photographed on the X server itself, for the Wayland ones to match. Usage:
#   run.sh GAME_EXECUTABLE
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/scratch-session.sh"

stop_weston() {
    # What the run saw, kept for a look when asked to.
    [ -n "${QUORINDALE_KEEP_RUN:-}" ] && mkdir -p "$QUORINDALE_KEEP_RUN" && cp "$work"/*.png "$work"/*.log "$QUORINDALE_KEEP_RUN"/ 2>/dev/null
    scratch_cleanup
}
trap stop_weston EXIT

start_xvfb 1024x768x24
# The Persian layout on both sides: the X server's keys, and the keymap
# weston gives its clients.
setxkbmap -layout ir
scratch_home /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
settings=$XDG_CONFIG_HOME/Quorindale/Quorindale.ini

# The setup screen in one-player mode on X11, the window active as weston
# will have it.
printf '[setting]\nlanf=1\nplayer=1\nitem=8\n' >"$settings"
QT_QPA_PLATFORM=xcb "$game" >"$work/x11.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1)
[ -n "$window" ] || { echo "FAIL: the game's window did not show on X11:" >&2; cat "$work/x11.log" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 2
import -window "$window" "$work/x11.png"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

# weston's output fills the top left of the X screen.
# weston's output fills the top left of the X screen; a plain background
# without the panel, so that the game's window is all that is drawn on it.
cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
locking=false
[keyboard]
keymap_layout=ir
INI
start_compositor weston "$XDG_RUNTIME_DIR/quorindale-test" -- \
    weston --backend=x11-backend.so --use-pixman --width=800 --height=600 --socket=quorindale-test \
           --config="$work/weston.ini"

# A pretend opener: the page the game opens is noted with the activation
# token it was given, if any.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1 token=${XDG_ACTIVATION_TOKEN-none}" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

export WAYLAND_DISPLAY=quorindale-test QT_QPA_PLATFORM=wayland PATH=$work/bin:$PATH
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
# A token from the launcher that started the game: gone once the window shows.
export XDG_ACTIVATION_TOKEN=from-the-launcher
timeout 180 dbus-run-session -- /usr/bin/python3 "$here/play_on_weston.py" "$game" "$work"
