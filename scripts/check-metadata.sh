#!/usr/bin/env bash
# Validates what a software centre and a desktop read about the game: the
# desktop entry, the AppStream metainfo (pedantic, offline) and the manual
# page. Any finding fails, except the two below that the game's identity
# and AppStream's versions bring.
set -euo pipefail
cd "$(dirname "$0")/.."

desktop-file-validate assets/io.github.quorindale.Quorindale.desktop

metainfo=assets/io.github.quorindale.Quorindale.metainfo.xml
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || { echo "$report" >&2; exit 1; }
# The reverse-DNS id has capital letters, as the desktop entry's name must
# match it; AppStream before 1.0 does not know the <developer> element that
# later versions read (they still read <developer_name>, which it knows).
findings=$(grep -E '^[EWIP]: ' <<<"$report" |
    grep -vE '^P: [^ ]+ cid-contains-uppercase-letter io\.github\.quorindale\.Quorindale$' |
    grep -vE '^I: [^ ]+ unknown-tag developer$' || true)
if [ -n "$findings" ]; then
    echo "appstreamcli validate --pedantic found:" >&2
    echo "$findings" >&2
    exit 1
fi

warnings=$(groff -man -Tutf8 -ww -z docs/quorindale.6 2>&1)
[ -z "$warnings" ] || { echo "$warnings" >&2; exit 1; }
[ "$(lexgrog docs/quorindale.6)" = 'docs/quorindale.6: "quorindale - word-guessing game in Persian"' ] ||
    { echo "the manual page's NAME section cannot be read by man-db" >&2; exit 1; }

echo "metadata check: desktop entry, metainfo and manual page passed"
