#!/usr/bin/env bash
# Validates what a software centre and a desktop read about the game, as the
# package installs it: the desktop entry, the AppStream metainfo (both
# validators, pedantic, offline) and the manual page.
#
#   scripts/check-metadata.sh ROOT     (the package unpacked: ROOT/usr/...)
#
# Any finding fails, except those listed below that the game's identity and
# Debian 12's validators bring.
set -euo pipefail
root=$(cd "$1" && pwd)
share=$root/usr/share
fail() { echo "metadata check: $*" >&2; exit 1; }

desktop-file-validate "$share/applications/io.github.quorindale.Quorindale.desktop"

metainfo=$share/metainfo/io.github.quorindale.Quorindale.metainfo.xml
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || { echo "$report" >&2; fail "appstreamcli failed"; }
# The reverse-DNS id has capital letters, as the desktop entry's name must
# match it. AppStream 0.16 (Debian 12) does not know the <developer> element
# that 1.0 (Debian 13) reads in place of <developer_name>, which 1.0 calls
# deprecated; 0.16 notes it as unknown and goes on.
findings=$(grep -E '^[EWIP]: ' <<<"$report" |
    grep -vE '^P: [^ ]+ cid-contains-uppercase-letter io\.github\.quorindale\.Quorindale$' |
    grep -vE '^I: [^ ]+ unknown-tag developer$' || true)
if [ -n "$findings" ]; then
    echo "appstreamcli validate --pedantic found:" >&2
    echo "$findings" >&2
    exit 1
fi
echo "$report" | tail -n 1

# Offline: the screenshots' sizes are checked against the site's files by
# the site test instead.
report=$(appstream-util validate --nonet "$metainfo" 2>&1) || { echo "$report" >&2; fail "appstream-util failed"; }
echo "$report" | tail -n 1

page=$share/man/man6/quorindale.6.gz
[ -s "$page" ] || fail "no manual page"
warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || { echo "$warnings" >&2; fail "groff warned about the manual page"; }
[ "$(lexgrog "$page")" = "$page: \"quorindale - word-guessing game in Persian\"" ] ||
    fail "the manual page's NAME section cannot be read by man-db"

echo "metadata check: desktop entry, metainfo and manual page passed"
