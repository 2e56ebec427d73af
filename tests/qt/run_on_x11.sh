#!/usr/bin/env bash
# Runs a Qt test program on a virtual X server of its own, where the
# clipboard and the primary selection belong to real programs. Usage:
#   run_on_x11.sh TEST_PROGRAM [ARGUMENTS...]
set -euo pipefail
program=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../../tools/scratch-session.sh"
start_xvfb 1024x768x24

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$program" "$@"
