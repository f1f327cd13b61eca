#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and
# undefined-behaviour sanitizers into build-fuzz/, and optionally runs each
# for a while from its seeds:
#
#   fuzz/fuzz.sh                      build only
#   fuzz/fuzz.sh 5                    build, then run every target 5 minutes
#   fuzz/fuzz.sh 10s                  every target 10 seconds (what CI runs)
#   fuzz/fuzz.sh 5 modelo expressao   only those targets
#
# Needs clang and libclang-rt-14-dev, which scripts/instala-dependencias.sh
# installs (the ordinary build stays on g++). Inputs that break a rule, crash
# or hang are kept in build-fuzz/achados/ and make the script fail; once
# fixed, put each into fuzz/sementes/<target>/ so that the ordinary tests
# replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD
saida=$raiz/build-fuzz
alvos_todos=(ini modelo expressao money gravacaoini numerobr cnpj documentos)

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Faltam o clang e o libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi

duracao=${1:-0}
shift || true
case "$duracao" in
  *s) segundos=${duracao%s} ;;
  *) segundos=$((duracao * 60)) ;;
esac
alvos=("$@")
[ ${#alvos[@]} -eq 0 ] && alvos=("${alvos_todos[@]}")

lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$raiz" -B "$saida" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "${lancador[@]}" -DTRELIX_FUZZ=ON >/dev/null
cmake --build "$saida" -j"${TRELIX_FUZZ_JOBS:-3}" --target "${alvos[@]/#/fuzz_}"
[ "$segundos" -gt 0 ] || exit 0

export QT_QPA_PLATFORM=offscreen
# TRELIX_FUZZ_SEMENTE fixes libFuzzer's random seed (0, the default, draws one):
# the test run fixes it, so that the same tree explores the same inputs.
semente=${TRELIX_FUZZ_SEMENTE:-0}
# Qt and fontconfig keep caches for the whole run: no leak reports.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$saida/achados"
falhas=()
for alvo in "${alvos[@]}"; do
  corpus=$saida/corpus/$alvo
  mkdir -p "$corpus"
  sementes=("$raiz/fuzz/sementes/$alvo")
  [ "$alvo" = modelo ] && sementes+=("$raiz/relatorios" "$raiz/core/tests/relatorios")
  echo "== $alvo: $segundos segundo(s)"
  rm -f "$saida/achados/$alvo-"*  # the findings of this run only
  set +e
  "$saida/fuzz/fuzz_$alvo" "$corpus" "${sementes[@]}" -max_total_time="$segundos" -timeout=30 -seed="$semente" \
    -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 -artifact_prefix="$saida/achados/$alvo-" \
    >"$saida/achados/$alvo.log" 2>&1
  resultado=$?
  set -e
  if [ "$resultado" -eq 0 ]; then
    grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units" "$saida/achados/$alvo.log" || true
  else
    tail -n 40 "$saida/achados/$alvo.log"
    falhas+=("$alvo")
  fi
done
if [ ${#falhas[@]} -gt 0 ]; then
  echo "Os alvos ${falhas[*]} acharam entradas que falham: veja $saida/achados/" >&2
  ls -l "$saida/achados" | grep -v "\.log$" >&2 || true
  exit 1
fi
