#!/usr/bin/env bash
# Runs every benchmark of bench/ at its default size from the build in build/
# (scripts/compila.sh makes it), one after the other: they take minutes and
# want a quiet machine, so CI does not run them. bench_estacoes goes through a
# private Firebird server as the tests use it (scripts/servidor-firebird.sh);
# the databases the others fill are kept in the temporary folder and reused.
# Each benchmark prints its figures against their goals and exits non-zero
# when one misses; this script exits non-zero when any did, naming them.
set -uo pipefail
cd "$(dirname "$0")/.."
if [[ ! -d build/bench ]]; then
  echo "no build/bench: build the project first (scripts/compila.sh)" >&2
  exit 1
fi
DADOS="${TMPDIR:-/tmp}"

TRELIX_FB_PASSWORD="t$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
export TRELIX_FB_PASSWORD
SERVIDOR="$(mktemp -d "${TMPDIR:-/tmp}/trelix-firebird-XXXXXX")"
trap 'scripts/servidor-firebird.sh stop "$SERVIDOR"' EXIT
TRELIX_FB_PORTA="$(scripts/servidor-firebird.sh start "$SERVIDOR" "$TRELIX_FB_PASSWORD")" || exit 1
export TRELIX_FB_PORTA
export QT_QPA_PLATFORM=offscreen

falharam=()
roda() {
  echo "== $*"
  if ! "build/bench/$@"; then falharam+=("$1"); fi
  echo
}
roda bench_rebanho
roda bench_estacoes
roda bench_pessoas 1000000 "$DADOS/trelix-bench-pessoas-1000000.fdb"
roda bench_busca 1000000 "$DADOS/trelix-bench-busca-1000000.fdb"
mkdir -p "$DADOS/trelix-bench-multibase"
roda bench_multibase 10000 "$DADOS/trelix-bench-multibase"
roda bench_relatorio
if ((${#falharam[@]})); then
  echo "missed a goal or failed: ${falharam[*]}"
  exit 1
fi
echo "every benchmark met its goals"
