#!/usr/bin/env bash
# Starts or stops the Firebird server that the tests use for two stations.
#   servidor-firebird.sh start PASSWORD   sets SYSDBA's password and starts it on 127.0.0.1:3050
#   servidor-firebird.sh stop
set -euo pipefail

SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
PIDFILE=/tmp/trelix-firebird.pid

stop_server() {
  if [ -f "$PIDFILE" ]; then
    kill "$(cat "$PIDFILE")" 2>/dev/null || true
    rm -f "$PIDFILE"
  fi
  # Any leftover server would hold the security database.
  pkill -x firebird 2>/dev/null || true
  for _ in $(seq 1 50); do
    pgrep -x firebird >/dev/null || return 0
    sleep 0.1
  done
  pkill -9 -x firebird 2>/dev/null || true
}

case "${1:-}" in
  start)
    password="${2:?password required}"
    stop_server
    # Embedded access to the security database while no server runs.
    printf "ALTER USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" "$password" |
      isql-fb -q -user SYSDBA "$SECURITY_DB" >/dev/null
    chown -R firebird:firebird /var/lib/firebird/3.0 2>/dev/null || true
    mkdir -p /tmp/firebird && chmod 1777 /tmp/firebird
    su -s /bin/sh firebird -c "/usr/sbin/firebird >/tmp/trelix-firebird.log 2>&1 & echo \$! > $PIDFILE"
    for _ in $(seq 1 100); do
      if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then exit 0; fi
      sleep 0.1
    done
    echo "Firebird server did not start" >&2
    cat /tmp/trelix-firebird.log >&2 || true
    exit 1
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: $0 start PASSWORD | stop" >&2
    exit 2
    ;;
esac
