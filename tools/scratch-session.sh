# Sourced by the scripts that run the game under an X server of their own:
# a scratch folder ($work), removed on exit with the programs still running
# ($game_pid, $compositor_pid, $xvfb_pid), and the helpers below.

work=$(mktemp -d)
xvfb_pid=""
compositor_pid=""
game_pid=""
scratch_cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    if [ -n "$compositor_pid" ]; then
        kill "$compositor_pid" 2>/dev/null && wait "$compositor_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap scratch_cleanup EXIT

# Starts Xvfb with the given screen (say 1024x768x24) and further options on
# a display it picks itself, and exports DISPLAY once it accepts clients.
start_xvfb() {
    local screen=$1
    shift
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" "$@" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
}

# Starts a Wayland compositor and waits until it accepts clients:
#   start_compositor NAME SOCKET... -- COMMAND...
# runs COMMAND in the background (its output in $work/NAME.log, its process
# in $compositor_pid, stopped on exit) until every SOCKET (a path, or a
# pattern such as "$dir/sway-ipc.*.sock") is there; ends the script with the
# log if the compositor dies or is not ready within 30 seconds.
start_compositor() {
    local name=$1 sockets=() socket ready
    shift
    while [ "$1" != -- ]; do
        sockets+=("$1")
        shift
    done
    shift
    "$@" >"$work/$name.log" 2>&1 &
    compositor_pid=$!
    for _ in $(seq 300); do
        ready=yes
        for socket in "${sockets[@]}"; do
            [ -S "$(compgen -G "$socket" | head -n1)" ] || ready=""
        done
        [ -n "$ready" ] && return 0
        kill -0 "$compositor_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: $name did not start:" >&2
    cat "$work/$name.log" >&2
    exit 1
}

# A home in $work as a returning player has it: the Persian font already
# installed (copied from FONT) and the display check answered. Settings
# files written later replace the one made here.
scratch_home() {
    export HOME=$work/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/fonts" "$XDG_CONFIG_HOME/Quorindale"
    chmod 700 "$XDG_RUNTIME_DIR"
    cp "$1" "$XDG_DATA_HOME/fonts/quorindale-NotoSansArabic-Regular.ttf"
    printf '[setting]\nlanf=1\n' >"$XDG_CONFIG_HOME/Quorindale/Quorindale.ini"
    unset QT_QPA_PLATFORM
}

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
