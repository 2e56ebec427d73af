#!/usr/bin/env bash
# Measures how quickly and how lightly the game's window comes up, next to a
# bare Qt window with one label, under one X server (Xvfb) started once.
#
#   tools/measure-startup.sh [RUNS]        (default 15 runs of each program)
#
# Each run starts a program and takes the time until its window shows its
# first painted frame, then lets it run on for a moment and ends it. The
# peak resident memory is the kernel's account of the process. The
# processor time used until the first frame shows how much work start-up
# is, whatever else the machine is busy with; the time on the clock depends
# on that too. The two programs take turns, with the same environment, so
# neither is favoured by warm caches. The game runs as a player has it after the first start: its
# Persian font installed and the display check answered.
# Environment: BUILD_DIR (default build), XVFB_DISPLAY (default :77), and
# BASELINE_GAME, another build of the game (say of the previous main) that
# then takes its turns too, for a side-by-side comparison in one run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-15}
display=${XVFB_DISPLAY:-:77}
settle_ms=300

for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: xvfb, x11-utils)" >&2; exit 1; }
done

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorindale bare_window startup_probe >/dev/null
game=$build/qt/quorindale
bare=$build/qt/bare_window
probe=$build/qt/startup_probe

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A black root: a window that has not painted yet shows black.
Xvfb "$display" -screen 0 1024x768x24 -br -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break
    sleep 0.05
done

export DISPLAY=$display
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/fonts" "$XDG_CONFIG_HOME/Quorindale"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$build/qt/fonts/NotoSansArabic-Regular.ttf" \
   "$XDG_DATA_HOME/fonts/quorindale-NotoSansArabic-Regular.ttf"
printf '[setting]\nlanf=1\n' >"$XDG_CONFIG_HOME/Quorindale/Quorindale.ini"

# One unmeasured start each fills the font caches both programs read.
"$probe" 100 "$bare" >/dev/null
"$probe" 100 "$game" >/dev/null
baseline=${BASELINE_GAME:-}
[ -n "$baseline" ] && "$probe" 100 "$baseline" >/dev/null

: >"$work/bare" ; : >"$work/game" ; : >"$work/baseline"
for _ in $(seq "$runs"); do
    "$probe" "$settle_ms" "$bare" >>"$work/bare"
    "$probe" "$settle_ms" "$game" >>"$work/game"
    [ -n "$baseline" ] && "$probe" "$settle_ms" "$baseline" >>"$work/baseline"
done

median() { # column of a results file
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare_ms=$(median "$work/bare" 1); game_ms=$(median "$work/game" 1)
bare_kb=$(median "$work/bare" 2); game_kb=$(median "$work/game" 2)
bare_cpu=$(median "$work/bare" 3); game_cpu=$(median "$work/game" 3)

awk -v bm="$bare_ms" -v gm="$game_ms" -v bk="$bare_kb" -v gk="$game_kb" -v bc="$bare_cpu" -v gc="$game_cpu" \
    -v runs="$runs" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "%-14s %18s %18s %22s\n", "", "first frame (ms)", "peak memory (MB)", "processor to frame (ms)"
    printf "%-14s %18.1f %18.1f %22.1f\n", "bare window", bm, bk / 1024, bc
    printf "%-14s %18.1f %18.1f %22.1f\n", "game", gm, gk / 1024, gc
    printf "%-14s %17.2fx %17.2fx %21.2fx\n", "game / bare", gm / bm, gk / bk, gc / bc
    printf "(medians of %d runs each; load average %s)\n", runs, load
}'
if [ -n "$baseline" ]; then
    awk -v bm="$bare_ms" -v bk="$bare_kb" -v bc="$bare_cpu" -v lm="$(median "$work/baseline" 1)" \
        -v lk="$(median "$work/baseline" 2)" -v lc="$(median "$work/baseline" 3)" 'BEGIN {
        printf "%-14s %18.1f %18.1f %22.1f\n", "baseline game", lm, lk / 1024, lc
        printf "%-14s %17.2fx %17.2fx %21.2fx\n", "baseline/bare", lm / bm, lk / bk, lc / bc
    }'
fi
