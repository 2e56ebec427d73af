#!/usr/bin/env bash
# The whole ctest suite again on Debian 13 (Qt 6.8, GCC 14), in a chroot made
# from Debian's archive with debootstrap, set up by the project's own
# scripts/install-deps.sh: the Orca, weston and sway tests run against
# Debian 13's own versions. Needs root and debootstrap. Usage:
#   debian13.sh [CHROOT_DIR [CTEST_ARGUMENTS...]]
# CHROOT_DIR defaults to build-debian13/root; CTEST_ARGUMENTS, say
# `-R Sway`, take the place of the whole suite when one test is worked on.
# A chroot this script finished making before is used again; one it did not
# finish is made anew. The working tree (tracked and new files) is copied to
# /src in it and built in /src/build. Each stage's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(realpath -m "${1:-build-debian13/root}")
shift $(($# > 0 ? 1 : 0))
ctest_arguments=("$@")
mirror=http://deb.debian.org/debian
made_mark=$root/.quorindale-debootstrap-trixie

# debootstrap, chroot and mount need root.
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=CI bash "$0" "$root" "${ctest_arguments[@]}"

# Each stage's time, on the clock and the processor's (user, system), the
# processes in the chroot included.
timed() {
    local what=$1
    shift
    TIMEFORMAT="debian13: $what took %0R s (processor: %0U s user, %0S s system)"
    time "$@"
}

# Whatever still runs inside the chroot (a compositor or bus a failed test
# left behind) holds its mounts: it is stopped before they are taken down.
# The chroot's root is bound onto itself first, so that it is a mount point:
# a test that makes a mount namespace of its own (the Orca test's unshare)
# needs one to make its mounts private.
mounts=("" proc sys dev/pts dev/shm)
leave_chroot() {
    local pid
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
    done
    local index
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        if mountpoint -q "$root/${mounts[index]}"; then
            umount "$root/${mounts[index]}" 2>/dev/null || umount -l "$root/${mounts[index]}"
        fi
    done
    return 0
}
trap leave_chroot EXIT
leave_chroot # mounts left by a run that was killed

make_chroot() {
    rm -rf "$root"
    mkdir -p "$(dirname "$root")"
    debootstrap --variant=minbase trixie "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
        || { tail -n 30 "$root.debootstrap.log" >&2; return 1; }
    # A chroot thrown away after the tests needs no package written safely
    # to disk: without the syncs, installing takes a fraction of the time.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    touch "$made_mark"
}
[ -e "$made_mark" ] || timed debootstrap make_chroot

mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --bind /sys "$root/sys"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The sources as they are now, new files included; times kept, so that a
# build left from an earlier run rebuilds only what changed.
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -
else
    # an unpacked release tarball: everything but the build folders
    tar --exclude='./build*' -cf - .
fi | tar -xf - -C "$root/src"

in_chroot() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        TERM="${TERM:-dumb}" CI="${CI:-}" QT_QPA_PLATFORM=offscreen bash -c "cd /src && $1"
}
# apt's long lists go to a log in the chroot, shown when it fails.
timed install-deps in_chroot "bash scripts/install-deps.sh test >/var/log/install-deps.log 2>&1 \
    || { tail -n 40 /var/log/install-deps.log >&2; exit 1; }"
timed build in_chroot "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build build"
[ ${#ctest_arguments[@]} -gt 0 ] || ctest_arguments=(-j2)
timed ctest in_chroot "ctest --test-dir build --output-on-failure ${ctest_arguments[*]@Q}"
