#!/usr/bin/env bash
# Measures what a fifteen-letter deal-in costs on screen: the processor time
# a program spends from Enter until the deal-in is over, the frames it puts
# on the X server meanwhile, and the processor time while it then stands
# idle. First comes a bare sweep (tools/bare_sweep.cpp), which puts out the
# deal-in's frames through the toolkit with nothing of the game in them: the
# floor under any deal-in. Then each program given, in turn, under the same
# X server (Xvfb), as a player runs it after the first start, at
# QT_SCALE_FACTOR (default 2).
#
#   tools/measure-drawing.sh [RUNS] PROGRAM...      (default 3 runs each)
#
# With SHOTS_DIR set, the first run of each program leaves screenshots there
# while the deal-in runs and once it has ended (X11 only).
# With PLATFORM=wayland the programs run on weston instead, nested in the
# X server so that xdotool's keys reach them; the frames are the buffers
# the window hands to the compositor, and two-player mode comes from the
# settings file instead of a click, as the window's place is weston's.
# Environment: BUILD_DIR (default build, where the bare sweep is built),
# QT_SCALE_FACTOR, SHOTS_DIR, PLATFORM (x11 or wayland).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=3
if [[ ${1:-} =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [RUNS] PROGRAM..." >&2; exit 2; }
export QT_SCALE_FACTOR=${QT_SCALE_FACTOR:-2}
word=ابپتثجچحخدذرزژس   # fifteen letters, no blank: every box is dealt
deal_s=7                 # longer than any deal-in takes
idle_s=2
platform=${PLATFORM:-x11}

for tool in Xvfb xdotool cc; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: xvfb, xdotool, gcc)" >&2; exit 1; }
done
[ "${PLATFORM:-x11}" != wayland ] || command -v weston >/dev/null || { echo "weston is needed" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bare_sweep >/dev/null

. "$root/tools/scratch-session.sh"
cc -shared -fPIC -O2 -o "$work/frame_counter.so" "$root/tools/frame_counter.c" -ldl
start_xvfb 1280x1024x24
scratch_home /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
if [ "$platform" = wayland ]; then
    # The word's letters on keys of their own, for the X server and for
    # weston's clients alike.
    setxkbmap -layout ir
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n[keyboard]\nkeymap_layout=ir\n' >"$work/weston.ini"
    start_compositor weston "$XDG_RUNTIME_DIR/quorindale-drawing" -- \
        weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 --socket=quorindale-drawing \
               --config="$work/weston.ini"
    export WAYLAND_DISPLAY=quorindale-drawing QT_QPA_PLATFORM=wayland
    # Keys go to the X window under the pointer: weston's.
    xdotool mousemove 1270 1010
fi

cpu_ns() { # all threads of a process
    cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { print s }'
}
frames() { od -An -t u8 -j "$1" -N 8 "$work/counter" | tr -d ' '; }

shot() { # name
    [ -n "${SHOTS_DIR:-}" ] && [ "$first" = 1 ] && [ "$platform" = x11 ] || return 0
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$SHOTS_DIR/$label-$1.png" 2>/dev/null || true
}

deal_in() { # program label
    local program=$1 label=$2
    local players=1
    [ "$platform" = wayland ] && players=2
    printf '[setting]\nlanf=1\nplayer=%s\n' "$players" >"$XDG_CONFIG_HOME/Quorindale/Quorindale.ini"
    head -c 16 /dev/zero >"$work/counter"
    FRAME_COUNTER_FILE=$work/counter LD_PRELOAD=$work/frame_counter.so "$program" >/dev/null 2>&1 &
    game_pid=$!
    if [ "$platform" = wayland ]; then
        for _ in $(seq 200); do
            [ "$(frames 0)" -gt 0 ] && break
            sleep 0.1
        done
        sleep 1.5
    else
        local window
        window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1)
        sleep 1.5
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # The two-player picture (the bare sweep heeds only Enter).
        xdotool mousemove $((X + 139 * QT_SCALE_FACTOR)) $((Y + 47 * QT_SCALE_FACTOR)) click 1
        sleep 0.5
    fi
    # The word and Enter.
    xdotool type --delay 40 "$word"
    sleep 0.5
    local cpu0 frames0 requests0 cpu1 frames1 requests1 cpu2
    cpu0=$(cpu_ns "$game_pid"); frames0=$(frames 0); requests0=$(frames 8)
    xdotool key Return
    if [ -n "${SHOTS_DIR:-}" ] && [ "$first" = 1 ] && [ "$platform" = x11 ]; then
        local taken=0
        for at in 0.3 0.8 1.6 2.6 3.8; do
            sleep "$(echo "$at - $taken" | bc)"
            taken=$at
            shot "dealing-$at"
        done
    fi
    sleep "$deal_s"
    cpu1=$(cpu_ns "$game_pid"); frames1=$(frames 0); requests1=$(frames 8)
    shot board
    sleep "$idle_s"
    cpu2=$(cpu_ns "$game_pid")
    kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
    echo "$label $(( (cpu1 - cpu0) / 1000 )) $((frames1 - frames0)) $((requests1 - requests0)) $(( (cpu2 - cpu1) / 1000 ))"
}

format='{ printf "%-12s %16.1f %8d %15d %14.1f\n", $1, $2 / 1000, $3, $4, $5 / 1000 }'
printf '%-12s %16s %8s %15s %14s\n' program "deal-in CPU (ms)" frames "image requests" "idle CPU (ms)"
: >"$work/rows"
for run in $(seq "$runs"); do
    first=$([ "$run" = 1 ] && echo 1 || echo 0)
    deal_in "$build/qt/bare_sweep" bare-sweep >>"$work/rows"
    index=0
    for program in "$@"; do
        index=$((index + 1))
        deal_in "$program" "$(basename "$(dirname "$(dirname "$program")")")-$index" >>"$work/rows"
    done
    tail -n $(($# + 1)) "$work/rows" | awk "$format"
done
echo "medians of $runs runs:"
for label in $(cut -d' ' -f1 "$work/rows" | awk '!seen[$0]++'); do
    row=$label
    for column in 2 3 4 5; do
        row="$row $(awk -v l="$label" -v c="$column" '$1 == l { print $c }' "$work/rows" | median)"
    done
    echo "$row" | awk "$format"
done
