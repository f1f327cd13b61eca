#!/usr/bin/env bash
# A private Firebird server for the tests that play two stations on one
# database. It lives in a folder of its own (configuration, security database
# with its own SYSDBA password, lock and temporary folders, character sets),
# listens on a free port of 127.0.0.1 and runs as the calling user, so the
# machine's own Firebird server and its users are never touched.
#   servidor-firebird.sh start PASTA PASSWORD   prepares PASTA, starts the server, prints its port
#   servidor-firebird.sh stop PASTA             stops the server started in PASTA and removes PASTA
# The port is also written to PASTA/porta and the server's process id to PASTA/pid.
set -euo pipefail

FB_LIB=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_SERVER=/usr/sbin/firebird

porta_livre() {
  local p inicio=$((20000 + RANDOM % 30000))
  for p in $(seq "$inicio" $((inicio + 500))); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  echo "no free port found" >&2
  return 1
}

prepara_pasta() {
  local pasta="$1" senha="$2" porta="$3"
  mkdir -p "$pasta/lock" "$pasta/tmp" "$pasta/intl"
  # The character sets must be a real folder: through a link the engine does not load them.
  cp "$FB_LIB/intl/libfbintl.so" "$pasta/intl/"
  cp "$(readlink -f "$FB_LIB/intl/fbintl.conf")" "$pasta/intl/fbintl.conf"
  ln -sfn "$FB_LIB/plugins" "$pasta/plugins"
  ln -sfn "$FB_LIB/lib" "$pasta/lib"
  ln -sfn "$FB_LIB/firebird.msg" "$pasta/firebird.msg"
  cp "$(readlink -f "$FB_LIB/plugins.conf")" "$pasta/plugins.conf"
  cat >"$pasta/firebird.conf" <<EOF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
TempDirectories = $pasta/tmp
SecurityDatabase = $pasta/security3.fdb
ServerMode = Super
UdfAccess = None
EOF
  cat >"$pasta/databases.conf" <<EOF
security.db = $pasta/security3.fdb
{
	RemoteAccess = false
}
EOF
  # A new security database of its own, SYSDBA created in it (embedded, before the server runs).
  FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" isql-fb -q >/dev/null <<EOF
CREATE DATABASE '$pasta/security3.fdb' USER 'SYSDBA';
COMMIT;
EOF
  FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" isql-fb -q -user SYSDBA "$pasta/security3.fdb" >/dev/null <<EOF
CREATE USER SYSDBA PASSWORD '$senha';
COMMIT;
EOF
}

case "${1:-}" in
  start)
    pasta="${2:?folder required}"
    senha="${3:?password required}"
    mkdir -p "$pasta"
    pasta="$(cd "$pasta" && pwd)"
    porta="$(porta_livre)"
    prepara_pasta "$pasta" "$senha" "$porta"
    FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" \
      "$FB_SERVER" >"$pasta/servidor.log" 2>&1 &
    echo $! >"$pasta/pid"
    echo "$porta" >"$pasta/porta"
    for _ in $(seq 1 100); do
      if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
        echo "$porta"
        exit 0
      fi
      kill -0 "$(cat "$pasta/pid")" 2>/dev/null || break
      sleep 0.1
    done
    echo "Firebird server did not start" >&2
    cat "$pasta/servidor.log" >&2 || true
    exit 1
    ;;
  stop)
    pasta="${2:?folder required}"
    [ -d "$pasta" ] || exit 0
    if [ -f "$pasta/pid" ]; then
      pid="$(cat "$pasta/pid")"
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$pasta"
    ;;
  *)
    echo "usage: $0 start FOLDER PASSWORD | stop FOLDER" >&2
    exit 2
    ;;
esac
