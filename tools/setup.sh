#!/usr/bin/env bash
# Installs everything Dalvorine needs to build, run and test, from Debian's packages and the npm
# registry. Quick when all is there already: it asks apt-get only for what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

GOI=(
  g++ cmake ninja-build pkg-config git
  libicu-dev nlohmann-json3-dev googletest libgtest-dev
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libgl-dev qt6-l10n-tools qt6-tools-dev desktop-file-utils
  nodejs npm
  xvfb xauth xdotool x11-utils chromium fonts-dejavu-core dbus-daemon at-spi2-core libglib2.0-bin
  g++-mingw-w64-x86-64
  clang-14 libclang-rt-14-dev clang-format-14
  fuse3 bindfs exfat-fuse exfatprogs
  procps
)

thieu=()
for goi in "${GOI[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$goi" 2>/dev/null | grep -q "install ok installed"; then
    thieu+=("$goi")
  fi
done
# A machine may carry its own node and npm; then Debian's are not needed.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  loc=()
  for goi in "${thieu[@]}"; do [[ "$goi" == nodejs || "$goi" == npm ]] || loc+=("$goi"); done
  thieu=("${loc[@]+"${loc[@]}"}")
fi

if ((${#thieu[@]})); then
  echo "Installing: ${thieu[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${thieu[@]}"
fi

# Front-end packages (Bootstrap, Bootstrap Icons) and the browser driver for the page tests.
if [[ ! -d node_modules/bootstrap || ! -d node_modules/bootstrap-icons || ! -d node_modules/playwright-core \
      || package.json -nt node_modules ]]; then
  npm install --no-audit --no-fund --loglevel=error
  touch node_modules
fi
