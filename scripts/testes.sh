#!/usr/bin/env bash
# Builds the project and runs every test: installs what is missing, starts a
# private Firebird server on a free port of 127.0.0.1 for the two-station tests
# (scripts/servidor-firebird.sh: the machine's own server is never touched),
# runs ctest under the offscreen platform with only the fonts the install
# script brings (set by the build for every test), runs the tests again built
# with the address and undefined-behaviour sanitizers (TRELIX_SANITIZADORES=0
# leaves that out), stops the server, checks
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

# The same tests again, built with the address and undefined-behaviour
# sanitizers into build-sanitizadores/: a read of freed memory, a call into a
# half-destroyed object or any other undefined behaviour fails the test where
# it happens. TRELIX_SANITIZADORES=0 leaves this pass out.
if [[ "${TRELIX_SANITIZADORES:-1}" != 0 ]]; then
  san="-fsanitize=address,undefined"
  cmake -S . -B build-sanitizadores -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
    "-DCMAKE_CXX_FLAGS=$san -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=$san" "-DCMAKE_SHARED_LINKER_FLAGS=$san"
  cmake --build build-sanitizadores -j"${TRELIX_JOBS:-$(nproc)}"
  # Leaks are left out: Qt and the Firebird client keep what they allocate until exit.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitizadores --output-on-failure -j4
fi

scripts/confere-instalacao.sh

TRELIX_FUZZ_SEMENTE="${TRELIX_FUZZ_SEMENTE:-1}" TRELIX_FUZZ_JOBS="${TRELIX_FUZZ_JOBS:-$(nproc)}" fuzz/fuzz.sh "${TRELIX_FUZZ_DURACAO:-10s}"
