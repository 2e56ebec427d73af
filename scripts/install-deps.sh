#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game.
# Both the play and the test command call this, so the list lives only here.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev libfontconfig-dev fontconfig
    # the clipboard read on an X connection of the game's own
    libxcb1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-core
    # the web site's test: a headless browser, and OCR that reads Persian back
    chromium tesseract-ocr tesseract-ocr-fas imagemagick nodejs
    # tools/make-screenshots.sh: the real window under a virtual X server
    xvfb x11-xkb-utils xdotool optipng
    # Qt's own words in Persian
    qt6-translations-l10n
    # tests/atspi: the game on a real accessibility bus under a virtual X server
    xauth dbus-daemon at-spi2-core python3-pyatspi
    # tests/x11: a clipboard owner that never answers, and the game's inputs timed
    python3-xlib
    # distribution checks: the Debian package, the metadata validators, the man page
    dpkg-dev desktop-file-utils appstream groff-base man-db x11-utils
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# npm comes with some builds of Node.js and is a package of its own in Debian's.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
