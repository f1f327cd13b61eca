#!/usr/bin/env bash
# Installs what the program needs, builds the program and criabanco only (the
# tests build with scripts/testes.sh), creates the demo company database
# (embedded Firebird: a local file beside the program) with its
# trelixconfig.ini, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh RumaqAuxiliar criabanco
PROGRAMA="$PWD/build/app"
if [ ! -f "$PROGRAMA/demo.fdb" ]; then
  build/tools/criabanco --demo --config "$PROGRAMA" "$PROGRAMA/demo.fdb"
fi
exec "$PROGRAMA/RumaqAuxiliar"
