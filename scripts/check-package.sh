#!/usr/bin/env bash
# Checks a Debian package of the game (from scripts/release.sh) as a
# distribution would: its metadata and files, then the program unpacked into
# a scratch folder (dpkg -x) answering --version, started offscreen, and on
# an X server (Xvfb) for its window class and a first start that relaunches.
#
#   scripts/check-package.sh DEB
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

version=$(sed -n 's/^project(Quorindale VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
caption="Quorindale $version"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', not $version"
[ "$(field Recommends)" = "fonts-noto-core, qt6-wayland, xdg-utils, qt6-translations-l10n" ] ||
    fail "recommends '$(field Recommends)'"
# Computed from the linked libraries, each named once; Qt's platform plugin
# for X11 comes with libqt6gui6. Debian 13 names some libraries anew for
# their 64-bit time (libqt6core6t64).
depends=$(field Depends)
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | sed 's/t64$//')
for package in libqt6widgets6 libqt6gui6 libqt6core6 libfontconfig1 libc6 libstdc++6; do
    [ "$(grep -cxF "$package" <<<"$depended")" -eq 1 ] || fail "Depends does not name $package once: $depends"
done
! grep -qxF qt6-qpa-plugins <<<"$depended" || fail "Depends names qt6-qpa-plugins: $depends"
# The pictures are painted in code: no SVG support is needed.
! grep -qxF libqt6svg6 <<<"$depended" || fail "Depends names libqt6svg6: $depends"

unpacked=$work/unpacked
dpkg -x "$deb" "$unpacked"
for file in usr/games/quorindale usr/share/applications/io.github.quorindale.Quorindale.desktop \
            usr/share/metainfo/io.github.quorindale.Quorindale.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/quorindale.svg \
            usr/share/icons/hicolor/scalable/apps/io.github.quorindale.Quorindale.svg \
            usr/share/man/man6/quorindale.6.gz \
            usr/share/doc/quorindale/copyright usr/share/doc/quorindale/changelog.gz; do
    [ -s "$unpacked/$file" ] || fail "the package lacks $file"
done
game=$unpacked/usr/games/quorindale
entry=$unpacked/usr/share/applications/io.github.quorindale.Quorindale.desktop

# Asked for its version, the program answers and ends, without a display.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$game" --version) ||
    fail "--version ended with status $?"
[ "$answer" = "$caption" ] || fail "--version printed '$answer', not '$caption'"

# A home of the run's own, so no player's files are read or written.
home_for() {
    export HOME=$work/$1 XDG_CONFIG_HOME=$work/$1/config XDG_DATA_HOME=$work/$1/data
    export XDG_CACHE_HOME=$work/$1/cache XDG_RUNTIME_DIR=$work/$1/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Whether a process has font files open: the toolkit opens them when it
# first draws text, which it does only on a window.
has_drawn() { grep -Eq '\.(ttf|otf|ttc)$' "/proc/$1/maps" 2>/dev/null; }

# Waits up to 20 s for a condition; false when it never held.
wait_for() {
    for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Instances of the unpacked program that are running now.
instances() {
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/exe" 2>/dev/null)" = "$game" ] && echo "${proc#/proc/}"
    done
    return 0
}

# Offscreen: the program loads its libraries and plugins from the system,
# draws its window and keeps running until it is ended.
(
    home_for offscreen
    QT_QPA_PLATFORM=offscreen "$game" >"$work/offscreen.log" 2>&1 &
    pid=$!
    trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
    alive_and_drawn() { kill -0 "$pid" 2>/dev/null && has_drawn "$pid"; }
    if ! wait_for alive_and_drawn; then
        cat "$work/offscreen.log" >&2
        fail "the unpacked program did not come up offscreen"
    fi
    sleep 1
    kill -0 "$pid" 2>/dev/null || { cat "$work/offscreen.log" >&2; fail "the unpacked program ended by itself"; }
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 143 ] || { cat "$work/offscreen.log" >&2; fail "offscreen run ended with status $status"; }
)

# On an X server, as a desktop starts it from its entry: a first start on a
# system without the Persian face relaunches, and the instance that shows
# the window gets the launch's startup id (the toolkit of the first one took
# it out of its environment); the window's class is the entry's
# StartupWMClass.
command -v Xvfb >/dev/null && command -v xprop >/dev/null || fail "Xvfb and xprop are needed (xvfb, x11-utils)"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")

home_for x11
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$XDG_DATA_HOME/fonts</dir>
  <cachedir>$XDG_CACHE_HOME/fontconfig</cachedir>
</fontconfig>
EOF
startup_id="dock-1_TIME4242"
status=0
FONTCONFIG_FILE=$work/fonts.conf DESKTOP_STARTUP_ID=$startup_id QT_QPA_PLATFORM=xcb \
    timeout 20 "$game" >"$work/x11.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/x11.log" >&2; fail "the first start on X11 ended with status $status"; }
[ -s "$XDG_DATA_HOME/fonts/quorindale-NotoSansArabic-Regular.ttf" ] || fail "the first start installed no font"
one_instance() { [ "$(instances | wc -l)" -eq 1 ]; }
wait_for one_instance || fail "no single instance took over: $(instances | tr '\n' ' ')"
second=$(instances)
pids+=("$second")
tr '\0' '\n' <"/proc/$second/environ" | grep -qx "DESKTOP_STARTUP_ID=$startup_id" ||
    fail "the relaunched instance did not get the startup id"

window_shown() { xwininfo -root -tree | grep -qF "\"$caption\""; }
wait_for window_shown || fail "the relaunched instance showed no window"
window=$(xwininfo -root -tree | grep -F "\"$caption\"" | awk '{ print $1 }' | head -n1)
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] && [ "$class" = "$wm_class" ] ||
    fail "the window's class '$class' is not the entry's StartupWMClass '$wm_class'"

echo "package check: $(basename "$deb") passed (offscreen start, X11 relaunch with its startup id, class $class)"
