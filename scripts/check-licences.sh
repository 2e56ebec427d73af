#!/usr/bin/env bash
# Checks that every file of a source tree has its copyright and licence
# (REUSE.toml, the texts in LICENSES/): `reuse lint` on the tree as given,
# which is not changed.
#
#   scripts/check-licences.sh SOURCE_DIR
#
# reuse before 3.0 (Debian 12 has 1.1) does not read REUSE.toml, only the
# older .reuse/dep5. For it, a copy of the tree gets a .reuse/dep5 written
# from REUSE.toml, annotation by annotation: REUSE.toml's "**" is dep5's
# "*", and in both the last entry that matches a file wins.
set -euo pipefail
source=$(cd "$1" && pwd)
fail() { echo "licence check: $*" >&2; exit 1; }

# "reuse 1.1.2" (Debian 12), "reuse, version 5.0.2" (Debian 13)
version=$(reuse --version | sed -n '1s/^[^0-9]*\([0-9]*\)\..*/\1/p')
[ -n "$version" ] || fail "cannot tell reuse's version from '$(reuse --version | head -n 1)'"
if [ "$version" -ge 3 ]; then
    cd "$source"
    exec reuse lint
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$source/." "$work/"
[ ! -e "$work/.reuse/dep5" ] || fail "the tree has both REUSE.toml and .reuse/dep5"
mkdir -p "$work/.reuse"
python3 - "$work/REUSE.toml" >"$work/.reuse/dep5" <<'PYTHON'
import sys, tomllib

with open(sys.argv[1], "rb") as file:
    toml = tomllib.load(file)
if toml.get("version") != 1:
    sys.exit("REUSE.toml: not version 1")

def listed(value):
    return value if isinstance(value, list) else [value]

def dep5_glob(path):
    # dep5's "*" crosses folders as REUSE.toml's "**" does; a lone "*",
    # which stays within a folder, has no dep5 form.
    if "*" in path.replace("**", "") or "?" in path:
        sys.exit(f"REUSE.toml: no dep5 form for the path {path!r}")
    return path.replace("**", "*")

print("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
print(f"Upstream-Name: {toml['SPDX-PackageName']}")
print(f"Upstream-Contact: {toml['SPDX-PackageSupplier']}")
print(f"Source: {toml['SPDX-PackageDownloadLocation']}")
for annotation in toml["annotations"]:
    print()
    print("Files:", " ".join(dep5_glob(path) for path in listed(annotation["path"])))
    print("Copyright:", "\n ".join(listed(annotation["SPDX-FileCopyrightText"])))
    print("License:", annotation["SPDX-License-Identifier"])
PYTHON
cd "$work"
reuse lint
