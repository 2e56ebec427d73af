#!/usr/bin/env bash
# The game played by ear: the Orca screen reader itself, headless, on a
# virtual X server, a private session bus and its accessibility bus, with
# speech-dispatcher writing every utterance to a file instead of a sound
# card. play_by_ear.py drives the game with `xdotool key` alone and checks
# what was spoken (PLAY=other.py runs another script the same way, with the
# same arguments). Usage:
#   run.sh GAME_EXECUTABLE [TRANSCRIPT [ORCA_DEBUG_LOG]]
# (copies of what was spoken and of Orca's debug log, kept after the run).
set -euo pipefail
game=$(realpath "$1")
transcript=${2:-}
debug_log=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../../tools/scratch-session.sh"
home=$work
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$XDG_DATA_HOME/fonts" "$XDG_DATA_HOME/orca" \
         "$XDG_CONFIG_HOME/speech-dispatcher/modules"
chmod 700 "$XDG_RUNTIME_DIR"
# The font in place, as after an earlier start installed it: no relaunch.
cp /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf "$XDG_DATA_HOME/fonts/quorindale-NotoSansArabic-Regular.ttf"

# speech-dispatcher's generic module runs a command for each utterance: this
# one appends the text as a line, in UTF-8 for each language it is asked
# for (Orca 48 asks for the C locale's, "c", where Orca 43 left Persian). Audio, which nothing here can play, goes
# to the null device.
spoken=$home/spoken.txt
: >"$spoken"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
DefaultLanguage "fa"
Timeout 0
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/transcript.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $spoken"
# One utterance, one line: the module cuts longer texts (the board's status
# on F2) into pieces of 300 characters otherwise.
GenericMaxChunkLength 100000
# UTF-8 spelled so that the module recodes, and so copies, every message:
# told it is already "utf-8", speech-dispatcher 0.12 keeps a single
# character's message (Orca 48 speaks characters so) by a pointer into a
# buffer freed before the command runs, and writes garbage for it.
GenericLanguage "fa" "fa" "UTF8"
GenericLanguage "en" "en" "UTF8"
GenericLanguage "c" "c" "UTF8"
AddVoice "fa" "MALE1" "fa"
AddVoice "en" "MALE1" "en"
DefaultVoice "fa"
CONF
# Orca reads this at start: its debug log, which it writes in blocks, is
# written line by line, to be read when a run fails. Orca keeps its default
# settings otherwise, key echo included: it echoes no key in a password box.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<PY
import orca.debug as debug
debug.debugFile = open("$home/orca-debug.txt", "w", buffering=1)
debug.debugLevel = debug.LEVEL_INFO
PY

# A server that outlives its clients: one that resets when the last of them
# leaves turns away the next one for a moment.
start_xvfb 1024x768x24

unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 LANG=C.UTF-8
status=0
# Orca started with --replace kills every other Orca of the same user on the
# machine, and without it refuses to start while another one runs: two
# runs at once (or any other Orca test) took each other's screen reader
# away, which showed as "never heard Orca start" or keys answered by no one.
# In a process namespace of its own, this run's Orca sees no other and is
# seen by none that runs so.
timeout 600 unshare --pid --fork --mount-proc \
    dbus-run-session -- /usr/bin/python3 "${PLAY:-$here/play_by_ear.py}" "$game" "$home" "$(cd "$here/../.." && pwd)/data/words" \
    || status=$?
[ -n "$transcript" ] && cp "$spoken" "$transcript"
[ -z "$debug_log" ] || cp "$home/orca-debug.txt" "$debug_log" 2>/dev/null || true
if [ $status -ne 0 ]; then
    echo "--- spoken ---" >&2
    cat "$spoken" >&2
    echo "--- end of Orca's debug log ---" >&2
    tail -n 60 "$home/orca-debug.txt" >&2 || true
fi
exit $status
