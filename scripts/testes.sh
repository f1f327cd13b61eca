#!/usr/bin/env bash
# Builds the project and runs every test: installs what is missing, starts a
# Firebird server on 127.0.0.1 for the two-station tests, runs ctest under the
# offscreen platform, stops the server. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh

TRELIX_FB_PASSWORD="${TRELIX_FB_PASSWORD:-t$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')}"
export TRELIX_FB_PASSWORD
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO scripts/servidor-firebird.sh start "$TRELIX_FB_PASSWORD"
trap '$SUDO scripts/servidor-firebird.sh stop' EXIT

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j4
