#!/usr/bin/env bash
# Measures how quickly and how lightly the game's window comes up, next to a
# bare Qt window with one label: on X11, under one X server (Xvfb) started
# once, and then on Wayland, under one weston (headless, drawn in memory)
# started once.
#
#   tools/measure-startup.sh [RUNS]        (default 15 runs of each program)
#
# Each run starts a program and takes the time until its window shows its
# first painted frame, then lets it run on for a moment and ends it. The
# peak resident memory is the kernel's account of the process, and so is the
# number of pages it touched for the first time (page faults). On Wayland
# the first frame is the first buffer the window hands to the compositor
# (tools/frame_counter.c counts it). The
# processor time used until the first frame shows how much work start-up
# is, whatever else the machine is busy with; the time on the clock depends
# on that too. The two programs take turns, with the same environment, so
# neither is favoured by warm caches. The game runs as a player has it after the first start: its
# Persian font installed and the display check answered.
# Environment: BUILD_DIR (default build), and
# BASELINE_GAME, another build of the game (say of the previous main) that
# then takes its turns too, for a side-by-side comparison in one run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-15}
settle_ms=300

for tool in Xvfb weston cc; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: xvfb, weston, gcc)" >&2; exit 1; }
done

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorindale bare_window startup_probe >/dev/null
game=$build/qt/quorindale
bare=$build/qt/bare_window
probe=$build/qt/startup_probe

. "$root/tools/scratch-session.sh"
cc -shared -fPIC -O2 -o "$work/frame_counter.so" "$root/tools/frame_counter.c" -ldl
# A black root: a window that has not painted yet shows black.
start_xvfb 1024x768x24 -br
scratch_home "$build/qt/fonts/NotoSansArabic-Regular.ttf"
baseline=${BASELINE_GAME:-}

column() { cut -d' ' -f"$2" "$1" | median; } # of a results file

measure() { # platform name
    local platform=$1
    # One unmeasured start each fills the font caches the programs read.
    "$probe" 100 "$bare" >/dev/null
    "$probe" 100 "$game" >/dev/null
    [ -n "$baseline" ] && "$probe" 100 "$baseline" >/dev/null

    : >"$work/bare" ; : >"$work/game" ; : >"$work/baseline"
    for _ in $(seq "$runs"); do
        "$probe" "$settle_ms" "$bare" >>"$work/bare"
        "$probe" "$settle_ms" "$game" >>"$work/game"
        [ -n "$baseline" ] && "$probe" "$settle_ms" "$baseline" >>"$work/baseline"
    done

    local bare_ms game_ms bare_kb game_kb bare_cpu game_cpu bare_pf game_pf
    bare_ms=$(column "$work/bare" 1); game_ms=$(column "$work/game" 1)
    bare_kb=$(column "$work/bare" 2); game_kb=$(column "$work/game" 2)
    bare_cpu=$(column "$work/bare" 3); game_cpu=$(column "$work/game" 3)
    bare_pf=$(column "$work/bare" 4); game_pf=$(column "$work/game" 4)

    awk -v bm="$bare_ms" -v gm="$game_ms" -v bk="$bare_kb" -v gk="$game_kb" -v bc="$bare_cpu" -v gc="$game_cpu" \
        -v bp="$bare_pf" -v gp="$game_pf" \
        -v runs="$runs" -v load="$(cut -d' ' -f1 /proc/loadavg)" -v platform="$platform" 'BEGIN {
        printf "%-14s %18s %18s %24s %12s\n", platform, "first frame (ms)", "peak memory (MB)", "processor to frame (ms)", "page faults"
        printf "%-14s %18.1f %18.1f %24.1f %12d\n", "bare window", bm, bk / 1024, bc, bp
        printf "%-14s %18.1f %18.1f %24.1f %12d\n", "game", gm, gk / 1024, gc, gp
        printf "%-14s %17.2fx %17.2fx %23.2fx %11.2fx\n", "game / bare", gm / bm, gk / bk, gc / bc, gp / bp
        printf "(medians of %d runs each; load average %s)\n", runs, load
    }'
    if [ -n "$baseline" ]; then
        awk -v bm="$bare_ms" -v bk="$bare_kb" -v bc="$bare_cpu" -v bp="$bare_pf" -v lm="$(column "$work/baseline" 1)" \
            -v lk="$(column "$work/baseline" 2)" -v lc="$(column "$work/baseline" 3)" -v lp="$(column "$work/baseline" 4)" 'BEGIN {
            printf "%-14s %18.1f %18.1f %24.1f %12d\n", "baseline game", lm, lk / 1024, lc, lp
            printf "%-14s %17.2fx %17.2fx %23.2fx %11.2fx\n", "baseline/bare", lm / bm, lk / bk, lc / bc, lp / bp
        }'
    fi
}

QT_QPA_PLATFORM=xcb measure X11

start_compositor weston "$XDG_RUNTIME_DIR/quorindale-measure" -- \
    weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
           --socket=quorindale-measure
echo
WAYLAND_DISPLAY=quorindale-measure QT_QPA_PLATFORM=wayland FRAME_COUNTER_LIBRARY=$work/frame_counter.so measure Wayland
