#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing.
set -euo pipefail
# The fonts the reports print with (metric-compatible with the families the
# templates name), Qt's own Portuguese texts, OpenSSL for the fiscal
# register's signature, and clang with libFuzzer for the fuzz targets
# (fuzz/fuzz.sh; the ordinary build uses g++).
PACKAGES="cmake make g++ qt6-base-dev firebird3.0-server firebird3.0-utils firebird-dev poppler-utils xvfb
  fontconfig fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 qt6-translations-l10n libssl-dev
  clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
