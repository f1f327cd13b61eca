#!/usr/bin/env bash
# Runs one test program on a private X display (Xvfb, 1366x768, the common
# office laptop's screen) with Qt's xcb platform, where focus, window sizes,
# looks and signals behave as on a user's desktop. Each run gets a display
# number of its own from Xvfb itself, so tests run in parallel safely.
set -uo pipefail
pasta="$(mktemp -d "${TMPDIR:-/tmp}/trelix-xvfb-XXXXXX")"
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb não encontrado: instale o pacote xvfb (scripts/instala-dependencias.sh)" >&2
  exit 1
fi
Xvfb -displayfd 1 -screen 0 1366x768x24 -nolisten tcp >"$pasta/tela" 2>"$pasta/log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$pasta"' EXIT
for _ in $(seq 200); do
  [ -s "$pasta/tela" ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$pasta/tela" ]; then
  echo "Xvfb não iniciou:" >&2
  cat "$pasta/log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$pasta/tela")" QT_QPA_PLATFORM=xcb
"$@"
