#!/usr/bin/env bash
# Takes the pictures of the real window that the web site and the AppStream
# metainfo show, at twice the window's size (870x526, as on a high-density
# screen: software centres want them at least 624x351), and writes them into
# site/screenshots/:
#
#   setup.png  the setup screen in one-player mode
#   board.png  a two-player game in progress: letters found, two lives lost
#   won.png    the same game won ("موفق شديد")
#
#   tools/make-screenshots.sh [BUILD_DIR]      (default: build, built if needed)
#
# The game runs under its own Xvfb with a scratch home in which the display
# check was already answered and the Persian font is already installed, so
# the window comes up at once and shows what a returning player sees. The
# two-player game uses a word typed here, so every run takes the same pictures.
# Needs: xvfb, x11-xkb-utils, xdotool, imagemagick (import); optipng is used
# when present.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$root/site/screenshots

for tool in Xvfb setxkbmap xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: xvfb, x11-xkb-utils, xdotool, imagemagick)" >&2; exit 1; }
done

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorindale >/dev/null
game=$build/qt/quorindale

. "$root/tools/scratch-session.sh"
start_xvfb 2048x1536x24
# Twice the pixels for every logical one, text and pictures drawn at that
# density rather than enlarged.
export QT_SCALE_FACTOR=2
# The Persian layout, set before the game starts: every letter typed here is
# then on a key of its own, and xdotool need not remap keys while the game
# reads them (it may read a remapped key by the old map).
setxkbmap -layout ir

scratch_home /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf

# Starts the game with the given mode (1 or 2) and category stored, and
# leaves the window's id in $window.
start_game() {
    printf '[setting]\nlanf=1\nplayer=%s\nitem=%s\n' "$1" "$2" >"$XDG_CONFIG_HOME/Quorindale/Quorindale.ini"
    "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1)
    [ -n "$window" ] || { echo "the game's window did not show:" >&2; cat "$work/game.log" >&2; exit 1; }
    xdotool windowfocus --sync "$window"
    settle
}

stop_game() {
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# Long enough for the deal-in animation and the keys going dark or lighting up.
settle() { sleep "${1:-1}"; }

shoot() {
    import -window "$window" "$work/$1"
    echo "$1: $(identify -format '%wx%h' "$work/$1")"
}

guess() {
    for letter in "$@"; do
        xdotool type --window "$window" "$letter"
        settle 0.3
    done
}

# The setup screen, one player, the last category selected.
start_game 1 8
shoot setup.png
stop_game

# Two players: the word box has the focus at start; Enter starts the game.
word=کتابخانه
start_game 2 8
xdotool type --window "$window" --delay 100 "$word"
xdotool key --window "$window" Return
settle 3
guess ا ک ظ ن ژ                    # ظ and ژ are not in the word
settle
shoot board.png
guess ت ب خ ه                      # complete it
settle 2
shoot won.png
stop_game

mkdir -p "$out"
for picture in setup.png board.png won.png; do
    if command -v optipng >/dev/null; then
        optipng -quiet -o7 -strip all "$work/$picture"
    fi
    cp "$work/$picture" "$out/$picture"
done
ls -l "$out"
