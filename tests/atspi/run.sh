#!/usr/bin/env bash
# The game on a real X server and the desktop's accessibility bus, played by
# a script the way a screen reader plays it: press_keys.py. Usage:
#   run.sh GAME_EXECUTABLE
set -euo pipefail
# Debian's own Python, which python3-pyatspi installs into, whatever python3 is first on PATH.
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../../tools/scratch-session.sh"
home=$work
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/fonts"
chmod 700 "$XDG_RUNTIME_DIR"
# The font in place, as after an earlier start installed it: no relaunch.
cp /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf "$XDG_DATA_HOME/fonts/quorindale-NotoSansArabic-Regular.ttf"

# A server that outlives its clients: one that resets when the last of them
# leaves turns away the next one for a moment.
start_xvfb 1024x768x24

unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
timeout 120 dbus-run-session -- /usr/bin/python3 "$here/press_keys.py" "$game"
