#!/usr/bin/env bash
# Installs the Debian packages the game needs, by named lists:
#
#   scripts/install-deps.sh play      to build it and play (scripts/play.sh)
#   scripts/install-deps.sh test      everything the test command runs
#                                     (scripts/test.sh): all the lists below
#   scripts/install-deps.sh LIST...   only those lists, for one step of a
#                                     workflow (.github/workflows/release.yml):
#       play      the game's build
#       check     the headless and Qt tests (ctest without the desktop ones)
#       release   the release files and their checks (scripts/release.sh)
#       desktop   the game on a real accessibility bus, under Orca, on Wayland
#       site      the web site's test and the screenshots
#       publish   the release page's files put on GitHub (not in test)
#
# Every script and workflow calls this, so the lists live only here. A test
# that needs a tool adds its package to its list, under a line saying what for.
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
    qt6-base-dev libgl-dev libfontconfig-dev fontconfig
    # the clipboard read on an X connection of the game's own
    libxcb1-dev
    # the Persian face, which the program embeds
    fonts-noto-core
    # Qt's own words in Persian
    qt6-translations-l10n
    # Wayland: a fresh activation token for the pages the game opens
    qt6-base-private-dev libwayland-dev wayland-protocols
)

check_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # the pictures' designs, which the pictures the game paints are held to
    qt6-svg-dev
    # tests/qt: the word box with the clipboard of real programs on a virtual
    # X server, one of which never answers
    xvfb x11-xkb-utils
    # tools/stuck_clipboard_probe.py: the word box's inputs timed against it
    python3-xlib
)

release_packages=(
    # the source tarball of a commit (from a checkout; a release made from
    # the unpacked tarball needs no git)
    git xz-utils
    # the Debian package and lintian
    dpkg-dev lintian
    # the metadata validators and the manual page
    desktop-file-utils appstream appstream-util groff-base man-db
    # the licences of every file
    reuse
    # the unpacked package started on a virtual X server
    xvfb x11-xkb-utils x11-utils
)

desktop_packages=(
    # tests/atspi: the game on a real accessibility bus under a virtual X server
    xvfb x11-xkb-utils xauth dbus-daemon at-spi2-core python3-pyatspi
    # tests/orca: the Orca screen reader itself, speaking through speech-dispatcher
    orca speech-dispatcher
    # tests/wayland: the game on real compositors, one drawing the window
    # frames itself, and a paste from one
    weston sway qt6-wayland wl-clipboard
    # scripts/debian13.sh: the whole suite again in a Debian 13 chroot
    debootstrap
)

site_packages=(
    # the web site's test: a headless browser, and OCR that reads Persian back
    chromium tesseract-ocr tesseract-ocr-fas imagemagick nodejs
    # tools/make-screenshots.sh: the real window under a virtual X server
    xvfb x11-xkb-utils xdotool optipng
)

publish_packages=(
    gh
)

[ $# -gt 0 ] || { echo "usage: $0 play|test|LIST..." >&2; exit 2; }
lists=("$@")
[ "$*" = test ] && lists=(play check release desktop site)
packages=()
for list in "${lists[@]}"; do
    case $list in
        play) packages+=("${play_packages[@]}") ;;
        check) packages+=("${check_packages[@]}") ;;
        release) packages+=("${release_packages[@]}") ;;
        desktop) packages+=("${desktop_packages[@]}") ;;
        site) packages+=("${site_packages[@]}") ;;
        publish) packages+=("${publish_packages[@]}") ;;
        *) echo "$0: no list named '$list' (play check release desktop site publish, or test)" >&2; exit 2 ;;
    esac
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# npm comes with some builds of Node.js and is a package of its own in Debian's.
if [[ " ${lists[*]} " = *" site "* ]] && ! command -v npm >/dev/null; then
    missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
