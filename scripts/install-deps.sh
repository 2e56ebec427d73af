#!/usr/bin/env bash
# Installs the Debian packages the game needs:
#
#   scripts/install-deps.sh play   to build it and play (scripts/play.sh)
#   scripts/install-deps.sh test   that, and everything the test command
#                                  runs (scripts/test.sh)
#
# Both commands call this, so the lists live only here. A test that needs a
# tool adds its package to the test list, under a line saying what for.
set -euo pipefail

# The names that differ between the releases the game is tested on, keyed
# on the release: Debian 13 has pkg-config only as a transitional name for
# pkgconf.
. /etc/os-release
case ${VERSION_CODENAME:-} in
    bookworm) pkg_config=pkg-config ;;
    *) pkg_config=pkgconf ;;
esac

play_packages=(
    cmake ninja-build g++ "$pkg_config"
    qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev fontconfig
    # the clipboard read on an X connection of the game's own
    libxcb1-dev
    # the Persian face, which the program embeds
    fonts-noto-core
    # Qt's own words in Persian
    qt6-translations-l10n
    # Wayland: a fresh activation token for the pages the game opens
    qt6-base-private-dev libwayland-dev wayland-protocols
)

test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # the web site's test: a headless browser, and OCR that reads Persian back
    chromium tesseract-ocr tesseract-ocr-fas imagemagick nodejs
    # tools/make-screenshots.sh: the real window under a virtual X server
    xvfb x11-xkb-utils xdotool optipng
    # tests/atspi: the game on a real accessibility bus under a virtual X server
    xauth dbus-daemon at-spi2-core python3-pyatspi
    # tests/orca: the Orca screen reader itself, speaking through speech-dispatcher
    orca speech-dispatcher
    # tests/wayland: the game on real compositors, one drawing the window
    # frames itself, and a paste from one
    weston sway qt6-wayland wl-clipboard
    # tests/qt: a clipboard owner that never answers, and the game's inputs timed
    python3-xlib
    # the release: the Debian package, its checks, the metadata validators,
    # the man page, the licences of every file
    dpkg-dev lintian desktop-file-utils appstream appstream-util groff-base man-db x11-utils reuse xz-utils
    # scripts/debian13.sh: the whole suite again in a Debian 13 chroot
    debootstrap
)

case ${1:-} in
    play) packages=("${play_packages[@]}") ;;
    test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# npm comes with some builds of Node.js and is a package of its own in Debian's.
if [ "$1" = test ] && ! command -v npm >/dev/null; then
    missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
