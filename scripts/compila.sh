#!/usr/bin/env bash
# Installs what is missing and builds into build/.
#   compila.sh                  everything: the program, its tools, tests, benchmarks
#   compila.sh ALVO...          only those targets (and what they need), with only
#                               the packages that building and running the program needs
# TRELIX_JOBS build jobs at once (the processor count when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  scripts/instala-dependencias.sh programa
  alvos=(--target "$@")
else
  scripts/instala-dependencias.sh
  alvos=()
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${TRELIX_JOBS:-$(nproc)}" "${alvos[@]}"
