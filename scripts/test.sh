#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once as released; then
# what a distribution gets (the metadata, a build of the game alone with the
# tests off, and its Debian package); then the headless tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the web site in a
# headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2

bash scripts/check-metadata.sh
# As a packager builds it: no test or benchmark package may be needed.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORINDALE_TESTS=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >/dev/null
cmake --build build-package
bash scripts/check-package.sh build-package

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORINDALE_SANITIZE=ON \
      -DQUORINDALE_VIEW=OFF -DQUORINDALE_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j2

bash tests/site/run.sh build
