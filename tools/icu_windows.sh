#!/usr/bin/env bash
# Builds ICU for Windows (x86_64-w64-mingw32, static: uc, i18n and the data) from Debian's own source
# package of the ICU that the Linux build uses, and prints the folder it is installed in. The result is
# kept in /var/cache/dalvorine/icu-<version>-x86_64-w64-mingw32, keyed by the ICU version, so that later
# runs on the same machine take it as it is. It is built in a temporary folder and renamed into place only
# when complete: an interrupted build is never taken for a finished one.
#
# Output: the install folder on the last line of standard output; progress and timings on standard error.
set -euo pipefail

MAY_DICH=x86_64-w64-mingw32
BO_NHO=${DALVORINE_CACHE:-/var/cache/dalvorine}
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO=sudo

bao() { echo "icu_windows: $*" >&2; }

"$(dirname "$0")/cai_goi.sh" libicu-dev dpkg-dev make gcc g++ gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix

GOI_NGUON=$(dpkg-query -W -f='${source:Package}' libicu-dev)
PHIEN_BAN=$(dpkg-query -W -f='${source:Version}' libicu-dev)
DICH="$BO_NHO/icu-$PHIEN_BAN-$MAY_DICH"
if [[ -f "$DICH/.xong" ]]; then
  echo "$DICH"
  exit 0
fi

mkdir -p "$BO_NHO"
# One build at a time on this machine; a second run waits for the first and then takes its result.
exec 9>"$BO_NHO/.icu.khoa"
flock 9
if [[ -f "$DICH/.xong" ]]; then
  echo "$DICH"
  exit 0
fi
# What an interrupted run left behind (it held the lock, which is ours now).
rm -rf "$BO_NHO"/icu-*.tam-* "$DICH"

# --- Debian's source entries, derived from the machine's own binary entries ---
bat_nguon_debian() {
  local ds=/etc/apt/sources.list.d
  # deb822 files: every enabled stanza of type deb again as deb-src, with the same URIs, suites,
  # components and keys.
  local f
  : >"$ds/dalvorine-nguon.sources.tam"
  for f in "$ds"/*.sources; do
    [[ -e "$f" && "$f" != "$ds/dalvorine-nguon.sources" ]] || continue
    awk '
      function xong() {
        if (co_deb && !tat) { printf "%s", khoi; print "" }
        khoi = ""; co_deb = 0; tat = 0
      }
      /^#/ { next }
      /^[ \t]*$/ { xong(); next }
      /^Types:/ { co_deb = ($0 ~ /[ \t]deb([ \t]|$)/); khoi = khoi "Types: deb-src\n"; next }
      /^Enabled:[ \t]*[Nn][Oo]/ { tat = 1 }
      { khoi = khoi $0 "\n" }
      END { xong() }
    ' "$f" >>"$ds/dalvorine-nguon.sources.tam"
  done
  mv "$ds/dalvorine-nguon.sources.tam" "$ds/dalvorine-nguon.sources"
  # One-line entries.
  : >"$ds/dalvorine-nguon.list.tam"
  for f in /etc/apt/sources.list "$ds"/*.list; do
    [[ -e "$f" && "$f" != "$ds/dalvorine-nguon.list" ]] || continue
    sed -n 's/^[ \t]*deb\([ \t]\)/deb-src\1/p' "$f" >>"$ds/dalvorine-nguon.list.tam"
  done
  mv "$ds/dalvorine-nguon.list.tam" "$ds/dalvorine-nguon.list"
}

co_nguon() { [[ -n "$(apt-cache showsrc "$GOI_NGUON" 2>/dev/null | sed -n 's/^Version: //p')" ]]; }
if ! co_nguon; then
  bao "enabling Debian's source entries (/etc/apt/sources.list.d/dalvorine-nguon.*)"
  $SUDO bash -c "$(declare -f bat_nguon_debian); bat_nguon_debian"
  $SUDO apt-get -qq update || { sleep 30; $SUDO apt-get -qq update; }
fi

TAM=$(mktemp -d "$DICH.tam-XXXXXX")
trap 'rm -rf "$TAM"' EXIT
cd "$TAM"
# The exact version when the archive still has it, else the one it has of the same upstream release.
if ! apt-get source -qq "$GOI_NGUON=$PHIEN_BAN" >/dev/null 2>&1; then
  CO=$(apt-cache showsrc "$GOI_NGUON" | sed -n 's/^Version: //p' | head -n1)
  if [[ "${CO%%-*}" != "${PHIEN_BAN%%-*}" ]]; then
    bao "Debian's archive has no source of ICU ${PHIEN_BAN%%-*} (it has $CO)"
    exit 1
  fi
  bao "source $PHIEN_BAN is gone from the archive; building $CO of the same release"
  apt-get source -qq "$GOI_NGUON=$CO" >/dev/null
fi
NGUON=$(find "$TAM" -maxdepth 3 -path '*/source/configure' -printf '%h\n' | head -n1)
[[ -n "$NGUON" ]] || { bao "no source/configure in the source package"; exit 1; }
# The prebuilt data archive of the source tree: the data is packaged, not built from its sources.
ls "$NGUON"/data/in/icudt*.dat >/dev/null

LOI=$(nproc)
CHUNG=(--disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex
       --enable-static --disable-shared)
# A build made once in a temporary folder needs no dependency files (DEPS= on make's command line skips
# the preprocessor pass ICU runs for every source to make them). Build output goes to a log, shown only
# when a step fails.
chay() {
  "$@" >>"$TAM/nhat_ky.txt" 2>&1 || { tail -n 60 "$TAM/nhat_ky.txt" >&2; bao "failed: $*"; return 1; }
}

# --- the native build: only the tools that package the data for the cross build ---
bat_dau=$SECONDS
mkdir "$TAM/ban-dia"
cd "$TAM/ban-dia"
chay env CC=gcc CXX=g++ CFLAGS=-O1 CXXFLAGS=-O1 "$NGUON/configure" "${CHUNG[@]}" --with-data-packaging=archive
chay make -j"$LOI" DEPS=
bao "native build (tools): $((SECONDS - bat_dau)) s"

# --- the cross build for Windows, installed into the temporary folder ---
bat_dau=$SECONDS
mkdir "$TAM/windows"
cd "$TAM/windows"
chay env CC=$MAY_DICH-gcc-posix CXX=$MAY_DICH-g++-posix "$NGUON/configure" --host=$MAY_DICH \
  --with-cross-build="$TAM/ban-dia" "${CHUNG[@]}" --disable-tools --with-data-packaging=static --prefix="$DICH"
chay make -j"$LOI" DEPS=
# The data library is installed beside the programs (bin/, which must exist first) as "sicudt.a"; it goes
# into lib/ as libsicudt.a, in place of the empty stub that lib/ gets under that name.
cai="$TAM/cai$DICH"
mkdir -p "$cai/bin"
chay make install DEPS= DESTDIR="$TAM/cai"
mv "$cai/bin/sicudt.a" "$cai/lib/libsicudt.a"
bao "cross build ($MAY_DICH): $((SECONDS - bat_dau)) s"

echo "$PHIEN_BAN" >"$cai/.xong"
mv "$cai" "$DICH"
echo "$DICH"
