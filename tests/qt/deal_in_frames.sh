#!/usr/bin/env bash
# Every frame of a deal-in shows whole ticks: no frame puts a letter box on
# screen only in part. Each program given deals words of 2, 5, 10 and 15
# letters, DEALS times each, under one X server (Xvfb); every frame is read
# back from the server as it was flushed (tools/frame_counter.c) and checked
# by tools/torn_frames.c. Nothing here is timed: the script waits for the
# frames to show the whole row, however slow the machine is.
#
#   tests/qt/deal_in_frames.sh [DEALS] PROGRAM...        (default 2 deals)
#
# Prints, for each program and length, the deal-ins, the frames and the torn
# frames among them; fails when any program put out a torn frame.
# Environment: QT_SCALE_FACTOR (default 1).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
deals=2
if [[ ${1:-} =~ ^[0-9]+$ ]]; then deals=$1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [DEALS] PROGRAM..." >&2; exit 2; }
for tool in Xvfb xdotool setxkbmap cc; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: xvfb, xdotool, x11-xkb-utils, gcc)" >&2; exit 1; }
done
export QT_SCALE_FACTOR=${QT_SCALE_FACTOR:-1}
letters=ابپتثجچحخدذرزژس
# The rows of the letter boxes (645 to 1050 twips, 15 a pixel), with a few
# more above and below.
rows="$((38 * QT_SCALE_FACTOR)) $((34 * QT_SCALE_FACTOR))"

. "$root/tools/scratch-session.sh"
cc -shared -fPIC -O2 -o "$work/frame_counter.so" "$root/tools/frame_counter.c" -ldl
cc -O2 -o "$work/torn_frames" "$root/tools/torn_frames.c"
start_xvfb 1280x1024x24
# The word's letters on keys of their own: xdotool then types them without
# changing the keyboard's map under the program's feet.
setxkbmap -layout ir
scratch_home /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf

# Deals a word of the given length and prints "FRAMES TORN" for it.
deal_in() { # program length
    local program=$1 length=$2 attempt
    for attempt in 1 2 3; do
        deal_in_once "$program" "$length" && return 0
        echo "$program: the deal-in of $length letters did not start (attempt $attempt)" >&2
    done
    cat "$work/game.log" >&2
    exit 1
}

deal_in_once() { # program length
    local program=$1 length=$2
    printf '[setting]\nlanf=1\nplayer=2\n' >"$XDG_CONFIG_HOME/Quorindale/Quorindale.ini"
    rm -f "$work/capture"
    FRAME_CAPTURE=$work/capture FRAME_CAPTURE_ROWS=$rows LD_PRELOAD=$work/frame_counter.so \
        "$program" >"$work/game.log" 2>&1 &
    game_pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1)
    # Keys typed before the window has the keyboard are lost.
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus)" = "$window" ] && break
        sleep 0.1
    done
    sleep 1.5
    xdotool type --delay 40 "${letters:0:$length}"
    : >"$work/capture"
    xdotool key Return
    # Until the last frame shows the whole row, and a moment on for the
    # deal-in's ending tick. A word box that missed a key never starts it.
    local result="" waited=0
    while :; do
        sleep 0.5
        waited=$((waited + 1))
        result=$("$work/torn_frames" "$work/capture" 2>/dev/null | tail -n1) || result=""
        [ "$(echo "$result" | cut -d' ' -f3)" = "$length" ] && break
        if [ "$waited" -ge 600 ] || { [ "$waited" -ge 40 ] && [ -z "$result" ]; }; then
            kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
            return 1
        fi
    done
    sleep 0.5
    kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
    "$work/torn_frames" "$work/capture" >"$work/result"
    grep '^frame' "$work/result" | sed "s|^|  $program, $length letters: |" >&2 || true
    tail -n1 "$work/result" | cut -d' ' -f1,2
}

printf '%-40s %8s %9s %8s %12s\n' program letters deal-ins frames "torn frames"
failed=0
for length in 2 5 10 15; do
    for program in "$@"; do
        frames=0 torn=0
        for _ in $(seq "$deals"); do
            read -r f t < <(deal_in "$program" "$length")
            frames=$((frames + f)) torn=$((torn + t))
        done
        printf '%-40s %8d %9d %8d %12d\n' "$program" "$length" "$deals" \
            "$frames" "$torn"
        [ "$torn" = 0 ] || failed=1
    done
done
exit "$failed"
