#!/usr/bin/env bash
# Key to speech with Orca, side by side for several builds in one run: each
# round plays two games and chooses the modes by arrow a few times with each
# build in turn (tools/speech_latency.py through tests/orca/run.sh), then the
# medians, quartiles and ranges per build and kind. Usage:
#   tools/measure-speech-latency.sh ROUNDS GAME [GAME...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=$1
shift
out=$(mktemp)
said=$(mktemp)
trap 'rm -f "$out" "$said"' EXIT
for round in $(seq "$rounds"); do
    for game in "$@"; do
        line=$(PLAY="$here/speech_latency.py" bash "$here/../tests/orca/run.sh" "$game" 2>"$said" | grep '^LATENCY ' || true)
        if [ -z "$line" ]; then
            echo "round $round: $game gave no figures: $(grep -a -m1 '^FAIL' "$said" || tail -n1 "$said")" >&2
            continue
        fi
        echo "$game ${line#LATENCY }" >>"$out"
    done
done
python3 - "$out" <<'PY'
import json, statistics, sys
runs = {}
for line in open(sys.argv[1], encoding="utf-8"):
    game, figures = line.split(" ", 1)
    for kind, values in json.loads(figures).items():
        runs.setdefault(game, {}).setdefault(kind, []).extend(values)
print("| build | kind | n | median ms | quartiles ms | range ms |")
print("|---|---|---|---|---|---|")
for game, kinds in runs.items():
    for kind, values in kinds.items():
        if not values:
            continue
        q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
        print(f"| {game} | {kind} | {len(values)} | {statistics.median(values):.0f} | {q[0]:.0f}-{q[2]:.0f} | {min(values):.0f}-{max(values):.0f} |")
PY
