#!/usr/bin/env bash
# Installs the pinned MCP SDK into the build tree (once per change of the lock
# file) and runs sdk_client.mjs against the built bundle. Exits 77, which the
# test runner reports as skipped, when Node.js is missing or the SDK cannot be
# installed (no network and nothing cached): the reason is printed.
#   run_sdk_client.sh SOURCE_DIR INSTALL_DIR BUNDLE SHARED_DATA
set -euo pipefail
source_dir=$1 install_dir=$2 bundle=$3 shared_data=$4
skip() { echo "SKIPPED: $*"; exit 77; }

command -v node >/dev/null || skip "node is not installed (Debian package nodejs)"
command -v npm >/dev/null || skip "npm is not installed (Debian package npm)"
node_major=$(node -p 'process.versions.node.split(".")[0]')
((node_major >= 18)) || skip "node $node_major is too old for the MCP SDK (18 or later)"
[ -d "$shared_data/realstatements" ] || skip "the shared test data is not at $shared_data"

mkdir -p "$install_dir"
stamp="$install_dir/node_modules/.installed-from"
if ! cmp -s "$source_dir/package-lock.json" "$stamp"; then
  cp "$source_dir/package.json" "$source_dir/package-lock.json" "$install_dir/"
  # npm's own cache makes a second install work offline; a registry that cannot
  # be reached is a skip, not a failure of Pallix.
  if ! (cd "$install_dir" && timeout 300 npm ci --ignore-scripts --no-audit --no-fund --prefer-offline \
        --loglevel=error >npm-ci.log 2>&1); then
    tail -5 "$install_dir/npm-ci.log" || true
    skip "could not install @modelcontextprotocol/sdk with npm ci (registry unreachable?)"
  fi
  cp "$source_dir/package-lock.json" "$stamp"
fi
cp "$source_dir/sdk_client.mjs" "$install_dir/"

export PALLIX_BUNDLE=$bundle
export PALLIX_PYTHON=/usr/bin/python3
export PALLIX_CHECK_BOOK=$source_dir/check_workbook.py
# A clean invoice, a doctored one (a total that does not add up) and a bank
# statement with a running balance.
statements=$shared_data/realstatements
export PALLIX_PDFS="$statements/de_inv_hetzner.pdf $statements/de_inv_acme42-doctored.pdf \
$statements/us_stmt_template_running.pdf"
exec node "$install_dir/sdk_client.mjs"
