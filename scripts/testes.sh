#!/usr/bin/env bash
# Builds the project and runs every test: installs what is missing, starts a
# private Firebird server on a free port of 127.0.0.1 for the two-station tests
# (scripts/servidor-firebird.sh: the machine's own server is never touched),
# runs ctest under the offscreen platform with only the fonts the install
# script brings (set by the build for every test), stops the server, checks
# that the installed program folder runs and prints on its own
# (scripts/confere-instalacao.sh), then builds the fuzz targets and runs each
# a few seconds (fuzz/fuzz.sh; TRELIX_FUZZ_DURACAO, 10s by default, 0 builds
# them only). Under CI (the
# variable CI set, as .ci/run sets it) a test that cannot find the server or
# a tool fails instead of being skipped. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh

TRELIX_FB_PASSWORD="t$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
export TRELIX_FB_PASSWORD
SERVIDOR="$(mktemp -d "${TMPDIR:-/tmp}/trelix-firebird-XXXXXX")"
trap 'scripts/servidor-firebird.sh stop "$SERVIDOR"' EXIT
TRELIX_FB_PORTA="$(scripts/servidor-firebird.sh start "$SERVIDOR" "$TRELIX_FB_PASSWORD")"
export TRELIX_FB_PORTA

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j4

scripts/confere-instalacao.sh

TRELIX_FUZZ_SEMENTE="${TRELIX_FUZZ_SEMENTE:-1}" TRELIX_FUZZ_JOBS="${TRELIX_FUZZ_JOBS:-$(nproc)}" fuzz/fuzz.sh "${TRELIX_FUZZ_DURACAO:-10s}"
