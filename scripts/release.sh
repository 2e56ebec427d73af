#!/usr/bin/env bash
# Makes the release files from the checkout's last commit, or from the
# unpacked source tarball, and checks them:
#
#   quorindale-VERSION.tar.xz              the source (git archive)
#   quorindale_VERSION_ARCH.deb            the Debian 12 package, built from that source
#   quorindale-dbgsym_VERSION_ARCH.ddeb     its debug symbols
#   SHA256SUMS
#
#   scripts/release.sh [--release] [--twice] OUT_DIR
#
# --release  for publishing: the checkout must be clean and its commit tagged
#            vVERSION, the version of CMakeLists.txt.
# --twice    builds the package a second time from another folder and with
#            another umask, and fails unless both are the same to the byte.
#
# Without --release, changes not yet committed to tracked files are taken
# along (the files are then for testing only). Everything is dated by the last
# commit (SOURCE_DATE_EPOCH), so the same commit gives the same files.
#
# Without git (the tree unpacked from the source tarball), the tree's files
# less what .gitignore leaves out make the source, and the commit and its
# time come from packaging/source-commit, which `git archive` filled in
# (export-subst in .gitattributes).
# The package is built with dpkg-buildflags' flags, every hardening feature
# on, and checked: lintian (no error, no warning), the metadata validators,
# the unpacked program on screen (scripts/check-package.sh); the source tree
# passes `reuse lint` (scripts/check-licences.sh).
set -euo pipefail

release=false
twice=false
while [ $# -gt 1 ]; do
    case $1 in
        --release) release=true ;;
        --twice) twice=true ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ $# -eq 1 ] || { echo "usage: $0 [--release] [--twice] OUT_DIR" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$root"
fail() { echo "release: $*" >&2; exit 1; }

version=$(sed -n 's/^project(Quorindale VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
name=quorindale-$version

# The files of the tree, NUL-separated and sorted, less what .gitignore
# leaves out (in the forms it uses: NAME anywhere, NAME/ a folder, /NAME at
# the top only) and the output folder.
tree_files() {
    local pattern prune=(-name .git)
    while IFS= read -r pattern; do
        [[ -z $pattern || $pattern = \#* ]] && continue
        local type=() test=-name
        [[ $pattern = */ ]] && { type=(-type d); pattern=${pattern%/}; }
        [[ $pattern = /* ]] && { test=-path; pattern=.$pattern; }
        [[ $pattern = *'!'* || ($test = -name && $pattern = */*) ]] &&
            fail "cannot read the .gitignore pattern '$pattern' without git"
        prune+=(-o "${type[@]}" "$test" "$pattern")
    done <.gitignore
    [[ $out = "$root"/* ]] && prune+=(-o -path "./${out#"$root"/}")
    find . \( "${prune[@]}" \) -prune -o \( -type f -o -type l \) -printf '%P\0' | LC_ALL=C sort -z
}

if [ -e .git ]; then
    commit=$(git rev-parse HEAD)
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
    if $release; then
        [ -z "$(git status --porcelain --untracked-files=no)" ] || fail "the checkout has changes that are not committed"
        git tag --points-at HEAD | grep -qxF "v$version" || fail "the last commit is not tagged v$version"
    else
        # The tracked files as they are now, as a commit that no branch
        # holds, dated as the last commit, so its archive is too.
        snapshot=$(GIT_AUTHOR_DATE="@$SOURCE_DATE_EPOCH +0000" GIT_COMMITTER_DATE="@$SOURCE_DATE_EPOCH +0000" \
                   git stash create)
        if [ -n "$snapshot" ]; then
            echo "release: building the uncommitted changes too; these files are for testing only"
            commit=$snapshot
        fi
    fi
else
    $release && fail "--release publishes a tagged commit: it needs the git checkout"
    read -r commit SOURCE_DATE_EPOCH _ < <(grep -v '^#' packaging/source-commit)
    [[ $commit =~ ^[0-9a-f]{40}$ && $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
        fail "no git checkout, and packaging/source-commit names no commit (not a tree from git archive)"
    echo "release: no git checkout; the source of commit $commit, as unpacked here"
fi
export SOURCE_DATE_EPOCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out/second-build"
rm -f "$out"/quorindale[-_]*.tar.xz "$out"/quorindale*.deb "$out"/quorindale*.ddeb "$out"/SHA256SUMS

# The source: the files under one folder named after the release, dated by
# the commit; one compression thread, so the bytes do not depend on the
# machine.
if [ -e .git ]; then
    git archive --format=tar --prefix="$name/" "$commit" | xz -9 -T1 >"$out/$name.tar.xz"
else
    tree_files | tar --create --transform="s|^|$name/|" --sort=name --format=pax \
        --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
        --no-recursion --null --files-from=- |
        xz -9 -T1 >"$out/$name.tar.xz"
fi
echo "release: $name.tar.xz"

# reuse reads the tree it is given: the source as shipped, before any build.
mkdir "$work/source"
tar -xJf "$out/$name.tar.xz" -C "$work/source"
bash scripts/check-licences.sh "$work/source/$name" >"$work/reuse.log" 2>&1 ||
    { cat "$work/reuse.log" >&2; fail "reuse lint failed"; }
tail -n 2 "$work/reuse.log"

# Builds the package from the source in FOLDER and leaves it in FOLDER/build.
build_package() {
    local folder=$1
    mkdir -p "$folder"
    tar -xJf "$out/$name.tar.xz" -C "$folder"
    (
        cd "$folder/$name"
        # As Debian builds its packages, with every hardening feature on
        # (BIND_NOW too) and control-flow protection (CET) on x86; the
        # source folder is mapped to "." in the debug information.
        export DEB_BUILD_MAINT_OPTIONS=hardening=+all
        case $(dpkg --print-architecture) in
            amd64|i386) export DEB_CXXFLAGS_MAINT_APPEND=-fcf-protection ;;
        esac
        eval "$(dpkg-buildflags --export=sh)"
        # No test or benchmark package may be needed.
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
              -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
              --no-warn-unused-cli >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
        cmake --build build
        # CPack gives the members of the .deb the modes of its own scratch
        # files, so it packs with the umask Debian's tools use.
        (cd build && umask 022 && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
        # CPack 3.25 writes the debug package's md5sums with the absolute
        # paths of its scratch folder, which dpkg cannot check and which tie
        # the file to the folder it was built in; it leaves the debug file
        # executable; and it gives the package no copyright or changelog.
        # Packed again by dpkg-deb, relative, 0644, with the link below.
        (
            umask 022
            cd build
            ddeb=$(ls quorindale-dbgsym_*.ddeb)
            rm -rf dbgsym-tree
            dpkg-deb -R "$ddeb" dbgsym-tree
            sed -i 's|  /.*-dbgsym/|  |' dbgsym-tree/DEBIAN/md5sums
            find dbgsym-tree/usr -type f -exec chmod 0644 {} +
            # Its documentation is the program's, as in the debug packages
            # debhelper makes: a link, kept valid by its dependency on the
            # program of the same version, which it names as its source.
            grep -qx "Depends: quorindale (= $version)" dbgsym-tree/DEBIAN/control ||
                { echo "release: the debug package does not depend on quorindale (= $version)" >&2; exit 1; }
            grep -q '^Source:' dbgsym-tree/DEBIAN/control ||
                sed -i '/^Package:/a Source: quorindale' dbgsym-tree/DEBIAN/control
            mkdir -p dbgsym-tree/usr/share/doc
            ln -s quorindale dbgsym-tree/usr/share/doc/quorindale-dbgsym
            dpkg-deb --root-owner-group -Zxz --build dbgsym-tree "$ddeb" >/dev/null
        )
    ) || fail "building the package in $folder failed"
}

(umask 022 && build_package "$work/first")
built=$work/first/$name/build
deb=$(cd "$built" && ls quorindale_*.deb)
ddeb=$(cd "$built" && ls quorindale-dbgsym_*.ddeb)
cp "$built/$deb" "$built/$ddeb" "$out/"
echo "release: $deb, $ddeb"

if $twice; then
    # Another path, another umask, and nothing from a compiler cache.
    (umask 002 && CCACHE_DISABLE=1 build_package "$work/second/elsewhere")
    again=$work/second/elsewhere/$name/build
    for file in "$deb" "$ddeb"; do
        if ! cmp "$out/$file" "$again/$file"; then
            mkdir -p "$out/second-build"
            cp "$again/$file" "$out/second-build/"
            fail "$file differs between two builds of the same source (the second is in $out/second-build)"
        fi
    done
    echo "release: built twice, from $work/first and $work/second/elsewhere with umask 022 and 002:" \
         "the same bytes ($(sha256sum "$out/$deb" | cut -c1-16)...)"
fi

# lintian as Debian's archive runs it, on both packages, every tag
# explained; an error or a warning fails the release.
lintian -i --pedantic --display-info "$out/$deb" "$out/$ddeb" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
if grep -qE '^[EW]: ' "$out/lintian.txt"; then
    fail "lintian found errors or warnings"
fi

unpacked=$work/unpacked
dpkg-deb -x "$out/$deb" "$unpacked"
bash scripts/check-metadata.sh "$unpacked"
bash scripts/check-package.sh "$out/$deb"

# The release's notes, for the release page: the newest release of the
# metainfo as installed.
appstreamcli metainfo-to-news "$unpacked/usr/share/metainfo/io.github.quorindale.Quorindale.metainfo.xml" \
    "$work/news.txt" >/dev/null
awk 'NR > 1 && /^Version / { exit } NR > 2 { print }' "$work/news.txt" >"$out/release-notes.txt"
head -n 1 "$work/news.txt" | grep -qxF "Version $version" || fail "the metainfo's newest release is not $version"

(cd "$out" && sha256sum "$name.tar.xz" "$deb" "$ddeb" >SHA256SUMS)
echo "release: files in $out:"
(cd "$out" && ls -l "$name.tar.xz" "$deb" "$ddeb" SHA256SUMS)
