#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORINDALE_TESTS=OFF -DQUORINDALE_BENCHMARKS=OFF >/dev/null
cmake --build build --target quorindale
exec ./build/qt/quorindale
