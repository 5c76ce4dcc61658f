#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev qt6-charts-dev libgl-dev
  libsqlite3-dev sqlite3
  libzip-dev zip unzip
  libcurl4-openssl-dev
  libargon2-dev libssl-dev
  qt6-translations-l10n
  libxlsxwriter-dev
  libhunspell-dev hunspell-pt-br
  libshp-dev
  libcups2-dev cups cups-daemon cups-client
  libqt6opengl6-dev
  poppler-utils python3-docx python3-openpyxl python3-dbf
  # Liberation: the reports' fonts (metrics of the Windows fonts); DejaVu Sans: the windows' font.
  fonts-liberation fonts-liberation2 fonts-dejavu-core
  python3 python3-aiosmtpd python3-pyftpdlib python3-openssl openssl
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Instalando pacotes: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
