#!/usr/bin/env bash
# Tests the web site in site/ in headless Chromium against the game in the
# given build folder, and leaves screenshots of every page in
# BUILD_DIR/site-screenshots.
#
#   tests/site/run.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")

node_major=$(node -p 'process.versions.node.split(".")[0]')
[ "$node_major" -ge 20 ] || { echo "the site test needs Node.js 20 or later, found $(node --version)" >&2; exit 1; }

# The pinned browser driver only; it brings no browser of its own.
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

cmake --build "$build" --target site_facts >/dev/null
facts=$build/site-facts.json
"$build/tests/site/site_facts" >"$facts"

SITE_FACTS=$facts SITE_SHOTS=$build/site-screenshots node --test "$here/site.test.mjs"
