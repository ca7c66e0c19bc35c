#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet, waiting for apt's lock when
# another process holds it. Quick when all are there: apt-get is not asked at all.
set -euo pipefail
thieu=()
for goi in "$@"; do
  dpkg-query -W -f='${Status}' "$goi" 2>/dev/null | grep -q "install ok installed" || thieu+=("$goi")
done
((${#thieu[@]})) || exit 0
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO=sudo
echo "Installing: ${thieu[*]}" >&2
for lan in $(seq 1 30); do
  if $SUDO apt-get -qq update && $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
       install -y -qq "${thieu[@]}" >&2; then
    exit 0
  fi
  echo "apt-get failed (is its lock held?); trying again in 10 s" >&2
  sleep 10
done
exit 1
