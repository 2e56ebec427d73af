#!/usr/bin/env bash
# The game on a real X server and the desktop's accessibility bus, played by
# a script the way a screen reader plays it: press_keys.py. Usage:
#   run.sh GAME_EXECUTABLE
set -euo pipefail
# Debian's own Python, which python3-pyatspi installs into, whatever python3 is first on PATH.
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

home=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/fonts"
chmod 700 "$XDG_RUNTIME_DIR"
# The font in place, as after an earlier start installed it: no relaunch.
cp /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf "$XDG_DATA_HOME/fonts/quorindale-NotoSansArabic-Regular.ttf"

# The server picks a free display itself and tells which, so runs beside
# other X servers on the machine never take the same one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$home/display" ] && break
    sleep 0.1
done
[ -s "$home/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export DISPLAY=:$(head -n1 "$home/display")
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
timeout 120 dbus-run-session -- /usr/bin/python3 "$here/press_keys.py" "$game"
