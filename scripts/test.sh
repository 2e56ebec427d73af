#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once as released; then
# the release files, as the release workflow makes them, twice to show that
# the package comes out the same to the byte, and checked (lintian, the
# metadata validators, reuse, the unpacked package started); then the
# headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
# then the web site in a headless browser; then the whole ctest suite again
# on Debian 13 (Qt 6.8, GCC 14) in a chroot made from Debian's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2

bash scripts/release.sh --twice build-release

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORINDALE_SANITIZE=ON \
      -DQUORINDALE_VIEW=OFF -DQUORINDALE_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j2

bash tests/site/run.sh build

bash scripts/debian13.sh
