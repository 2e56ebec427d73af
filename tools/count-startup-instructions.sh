#!/usr/bin/env bash
# Counts the instructions a bare Qt window and each program given run until
# their window's first frame goes out, under callgrind: unlike times, the
# counts do not move with what else the machine is doing.
#
#   tools/count-startup-instructions.sh PROGRAM...
#
# Each program runs once under one Xvfb (with PLATFORM=wayland, under one
# headless weston), as a player has it after the first start, until the
# toolkit has flushed its first frame (QBackingStore::flush); the count
# covers everything up to there, the dynamic linker's work included.
# CALLGRIND_DIR=folder keeps the profiles (callgrind_annotate reads them).
# Environment: BUILD_DIR (default build, where the bare window is built),
# PLATFORM (x11 or wayland).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
for tool in Xvfb valgrind; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: xvfb, valgrind)" >&2; exit 1; }
done
[ "${PLATFORM:-x11}" != wayland ] || command -v weston >/dev/null || { echo "weston is needed" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bare_window >/dev/null

. "$root/tools/scratch-session.sh"
start_xvfb 1024x768x24 -br
scratch_home "$build/qt/fonts/NotoSansArabic-Regular.ttf"
if [ "${PLATFORM:-x11}" = wayland ]; then
    start_compositor weston "$XDG_RUNTIME_DIR/quorindale-count" -- \
        weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
               --socket=quorindale-count
    export WAYLAND_DISPLAY=quorindale-count QT_QPA_PLATFORM=wayland
else
    export QT_QPA_PLATFORM=xcb
fi
profiles=${CALLGRIND_DIR:-$work/profiles}
mkdir -p "$profiles"

count() { # program name
    local program=$1 name=$2 pid profile
    # An unmeasured start fills the font caches the programs read.
    timeout 2 "$program" >/dev/null 2>&1 || true
    valgrind --tool=callgrind --callgrind-out-file="$profiles/$name.%p" --dump-after='QBackingStore::flush*' \
        "$program" >"$profiles/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        compgen -G "$profiles/$name.$pid.1" >/dev/null && break
        sleep 0.2
    done
    sleep 0.5
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    profile=$profiles/$name.$pid.1
    [ -f "$profile" ] || { echo "$name: no frame within two minutes" >&2; return 1; }
    sed -n 's/^summary: //p' "$profile"
}

bare=$(count "$build/qt/bare_window" bare_window)
printf '%-40s %14s %8s\n' program "instructions" "vs bare"
printf '%-40s %14d %8s\n' "bare window" "$bare" 1.00x
index=0
for program in "$@"; do
    index=$((index + 1))
    instructions=$(count "$program" "program-$index")
    printf '%-40s %14d %7.2fx\n' "$program" "$instructions" "$(echo "$instructions / $bare" | bc -l)"
done
