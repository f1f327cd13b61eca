#!/usr/bin/env bash
# Builds the project and runs every benchmark of bench/ at its default size,
# one after the other (they take minutes and want a quiet machine: not run by
# CI), bench_estacoes through a private Firebird server as the tests use it
# (scripts/servidor-firebird.sh). Each benchmark prints its figures against
# their goals and exits non-zero when one misses; this script runs them all
# and exits non-zero when any did, naming them.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh || exit 1

TRELIX_FB_PASSWORD="t$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
export TRELIX_FB_PASSWORD
SERVIDOR="$(mktemp -d "${TMPDIR:-/tmp}/trelix-firebird-XXXXXX")"
trap 'scripts/servidor-firebird.sh stop "$SERVIDOR"' EXIT
TRELIX_FB_PORTA="$(scripts/servidor-firebird.sh start "$SERVIDOR" "$TRELIX_FB_PASSWORD")" || exit 1
export TRELIX_FB_PORTA
export QT_QPA_PLATFORM=offscreen

falharam=()
for b in bench_rebanho bench_estacoes bench_pessoas bench_busca bench_multibase bench_relatorio; do
  echo "== $b"
  if ! "build/bench/$b"; then falharam+=("$b"); fi
  echo
done
if ((${#falharam[@]})); then
  echo "missed a goal or failed: ${falharam[*]}"
  exit 1
fi
echo "every benchmark met its goals"
