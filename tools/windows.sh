#!/usr/bin/env bash
# Builds Dalvorine for Windows (x86_64-w64-mingw32, static) into build-windows/ — dalvorine-api.exe and the
# C++ test programs — and runs the C++ suites under Wine. Installs what is missing; ICU for Windows is built
# once per machine (tools/icu_windows.sh) and the Wine prefix made once, both kept under
# /var/cache/dalvorine. Prints how long each step took and what was skipped on Windows, and why.
set -euo pipefail
goc="$(cd "$(dirname "$0")/.." && pwd)"
cd "$goc"
BO_NHO=${DALVORINE_CACHE:-/var/cache/dalvorine}
XAY=build-windows

thoi_gian=()
do_buoc() {
  local ten=$1 bat_dau=$SECONDS
  shift
  "$@"
  thoi_gian+=("$ten: $((SECONDS - bat_dau)) s")
  echo "windows: $ten: $((SECONDS - bat_dau)) s"
}

# --- what the cross build and Wine need ---
do_buoc "packages" tools/cai_goi.sh cmake ninja-build libicu-dev nlohmann-json3-dev googletest \
  g++-mingw-w64-x86-64-posix wine wine64

# --- ICU for Windows (built once, then cached) ---
icu=""
lay_icu() { icu=$(tools/icu_windows.sh | tail -n1); }
do_buoc "ICU for Windows" lay_icu

# --- the Wine prefix, made once; WINEDEBUG=-all keeps Wine's own notes out of the tests' output ---
export WINEPREFIX="$BO_NHO/wine" WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
lam_wine() {
  mkdir -p "$BO_NHO"
  exec 8>"$BO_NHO/.wine.khoa"
  flock 8
  if [[ ! -f "$WINEPREFIX/.xong" ]]; then
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.xong"
  fi
  exec 8>&-
}
do_buoc "Wine prefix" lam_wine

# --- the build ---
xay_dung() {
  cmake -S . -B "$XAY" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$goc/cmake/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DDALVORINE_WERROR=ON -DDALVORINE_WINDOW=OFF \
    -DICU_ROOT="$icu" -DICU_INCLUDE_DIR="$icu/include" -DICU_UC_LIBRARY_RELEASE="$icu/lib/libsicuuc.a" \
    -DICU_I18N_LIBRARY_RELEASE="$icu/lib/libsicuin.a" -DICU_DATA_LIBRARY_RELEASE="$icu/lib/libsicudt.a" \
    >/dev/null
  cmake --build "$XAY" --target dalvorine-api test_logic test_shell
}
do_buoc "build" xay_dung

# --- the C++ suites under Wine ---
chay_test() {
  local kq=0
  (cd "$XAY" && ctest --output-on-failure --timeout 900) || kq=$?
  local nhat_ky="$XAY/Testing/Temporary/LastTest.log"
  grep -a -h -E '^\[  (PASSED|SKIPPED|FAILED) +\] [0-9]+ tests?[,.]' "$nhat_ky" | sed 's/^/  /' || true
  # gtest prints "file:line: Skipped" and the reason on the next line.
  local ngoai
  ngoai=$(grep -o -- '--gtest_filter=-[^"]*' "$XAY/tests/CTestTestfile.cmake" | head -n1 | cut -d- -f4-)
  [[ -z "$ngoai" ]] || echo "Left out on Windows until their fault is mended (tests/CMakeLists.txt): ${ngoai//:/ }"
  if grep -a -q ': Skipped$' "$nhat_ky"; then
    echo "Skipped on Windows (tests, reason):"
    grep -a -h -A1 ': Skipped$' "$nhat_ky" | grep -a -v -e ': Skipped$' -e '^--$' | sort | uniq -c | sed 's/^/  /'
  fi
  return $kq
}
do_buoc "tests under Wine" chay_test

echo "windows: times: ${thoi_gian[*]/%/;}"
