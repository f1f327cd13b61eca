#!/usr/bin/env bash
# Writes a fontconfig configuration that sees only the fonts of a new machine
# (the DejaVu fonts of the system image) and those the install script brings,
# so that the tests lay reports and windows out the same on every machine
# whatever else is installed there.
#   fontes-teste.sh ARQUIVO    (the tests read it through FONTCONFIG_FILE)
set -euo pipefail
FONT_PACKAGES="fonts-dejavu-core fonts-dejavu-extra fonts-liberation2"
saida="${1:?output file required}"
mkdir -p "$(dirname "$saida")/cache"
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  # shellcheck disable=SC2086
  dpkg -L $FONT_PACKAGES 2>/dev/null | grep -E '\.(ttf|otf)$' | xargs -r -n1 dirname | sort -u |
    sed 's|.*|  <dir>&</dir>|'
  echo "  <cachedir>$(cd "$(dirname "$saida")" && pwd)/cache</cachedir>"
  echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
  echo '</fontconfig>'
} >"$saida.tmp"
mv "$saida.tmp" "$saida"
FONTCONFIG_FILE="$saida" fc-cache >/dev/null 2>&1 || true
