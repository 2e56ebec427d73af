#!/usr/bin/env bash
# The game on a compositor that draws the window frames itself: sway, nested
# in a virtual X server so that xdotool's clicks reach it, with Qt's Wayland
# platform. check_on_sway.py checks it. Usage:
#   sway.sh GAME_EXECUTABLE
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/scratch-session.sh"

stop_sway() {
    [ -n "${QUORINDALE_KEEP_RUN:-}" ] && mkdir -p "$QUORINDALE_KEEP_RUN" && cp "$work"/*.log "$QUORINDALE_KEEP_RUN"/ 2>/dev/null
    scratch_cleanup
}
trap stop_sway EXIT

start_xvfb 1024x768x24
scratch_home /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID SWAYSOCK
printf '[setting]\nlanf=1\nplayer=1\nitem=8\n' >"$XDG_CONFIG_HOME/Quorindale/Quorindale.ini"

# sway has a runtime folder of its own, which the game reaches by the
# socket's full path. It will not run as root: then it runs as nobody.
runtime=$work/sway-runtime
mkdir -m 700 "$runtime"
printf 'output * bg #204060 solid_color\n' >"$runtime/config"
as_sway_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 711 "$work"
    chown -R nobody "$runtime"
    as_sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
start_compositor sway "$runtime/wayland-1" "$runtime/sway-ipc.*.sock" -- \
    "${as_sway_user[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 sway --config "$runtime/config"
export WAYLAND_DISPLAY=$runtime/wayland-1 SWAYSOCK
SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock")

# A pretend opener: the page the game opens is noted with the activation
# token it was given, if any.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1 token=${XDG_ACTIVATION_TOKEN-none}" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

export QT_QPA_PLATFORM=wayland PATH=$work/bin:$PATH
# A token from the launcher that started the game: gone once the window shows.
export XDG_ACTIVATION_TOKEN=from-the-launcher
timeout 120 /usr/bin/python3 "$here/check_on_sway.py" "$game" "$work"
