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

# Each step's time on the clock, so that a run's log tells what each costs.
step() {
    local what=$1 started=$SECONDS
    shift
    "$@"
    echo "test: $what took $((SECONDS - started)) s"
}

step install-deps bash scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen

build_and_test() { # build folder, cmake options...
    local build=$1
    shift
    cmake -S . -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure -j2
}
step "build and ctest" build_and_test build -DCMAKE_BUILD_TYPE=Release

step release bash scripts/release.sh --twice build-release

step "sanitizer build and ctest" build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DQUORINDALE_SANITIZE=ON -DQUORINDALE_VIEW=OFF -DQUORINDALE_BENCHMARKS=OFF

step site bash tests/site/run.sh build

step "Debian 13" bash scripts/debian13.sh
