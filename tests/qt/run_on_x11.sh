#!/usr/bin/env bash
# Runs a Qt test program on a virtual X server of its own, where the
# clipboard and the primary selection belong to real programs. Usage:
#   run_on_x11.sh TEST_PROGRAM [ARGUMENTS...]
set -euo pipefail
program=$(realpath "$1")
shift

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and tells which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

unset WAYLAND_DISPLAY
export DISPLAY=:$(head -n1 "$work/display") QT_QPA_PLATFORM=xcb
"$program" "$@"
