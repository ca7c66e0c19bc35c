#!/usr/bin/env bash
# The benchmark, in one command: builds the driver in its own Release folder, generates folders of 1,000,
# 10,000 and 100,000 empty files under /tmp (never in the repository), measures the floor and the Api on
# each in turn (one process per run and kind, so the Api's peak memory is its own), then the page in
# headless Chromium, and writes the Markdown report. Not part of the tests: nothing here fails on a slow
# figure.
#
#   bash bench/run.sh
#
# Settings (environment): DALVORINE_BENCH_N (sizes, default "1000 10000 100000"), DALVORINE_BENCH_LAN
# (runs per size, default 5), DALVORINE_BENCH_TRANG (page loads per snapshot, default 5; 0 skips the
# page), DALVORINE_BENCH_CUA_SO (the real window's sizes, default the same as DALVORINE_BENCH_N; "" skips
# it), DALVORINE_BENCH_CUA_SO_LAN (repeats of each window step, default 3), DALVORINE_BENCH_BUILD (build
# folder, default build-bench), DALVORINE_BENCH_RA (report file, default <build>/ket_qua.md),
# DALVORINE_BENCH_CHAM (how many names slow for nested repeats are added to the largest folder for the
# slow-pattern scans, default "0 100 1000"; empty skips them).
set -euo pipefail
goc="$(cd "$(dirname "$0")/.." && pwd)"
cd "$goc"
tools/setup.sh # installs only what is missing: a fresh checkout needs nothing else first
build="${DALVORINE_BENCH_BUILD:-$goc/build-bench}"
cac_n="${DALVORINE_BENCH_N:-1000 10000 100000}"
so_lan="${DALVORINE_BENCH_LAN:-5}"
so_lan_trang="${DALVORINE_BENCH_TRANG:-5}"
cac_n_cua_so="${DALVORINE_BENCH_CUA_SO-$cac_n}"
so_lan_cua_so="${DALVORINE_BENCH_CUA_SO_LAN:-3}"
cac_cham="${DALVORINE_BENCH_CHAM-0 100 1000}"
bao_cao="${DALVORINE_BENCH_RA:-$build/ket_qua.md}"
SO_CO_DINH=20240315 # the fixed number the folder names are made from

# The window too (the real window is measured under Xvfb); a folder configured before keeps its tests setting.
cau_hinh_them=()
[ -f "$build/CMakeCache.txt" ] || cau_hinh_them=(-DDALVORINE_TESTS=OFF)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDALVORINE_WINDOW=ON "${cau_hinh_them[@]}" \
  -DDALVORINE_BENCH=ON >/dev/null
cmake --build "$build" --target dalvorine-bench dalvorine_web -j 2 >/dev/null
if [ -n "$cac_n_cua_so" ] && ! cmake --build "$build" --target dalvorine -j 2 >/dev/null 2>&1; then
  echo "the window could not be built here (Qt 6 WebEngine missing?): it is not measured" >&2
  cac_n_cua_so=""
fi
bench="$build/bench/dalvorine-bench"

tam="$(mktemp -d /tmp/dalvorine-bench-XXXXXX)"
trap 'rm -rf "$tam"' EXIT
ket_qua="$tam/ket-qua"
mkdir "$ket_qua"

anh=()
for n in $cac_n; do
  echo "== $n files" >&2
  thu_muc="$tam/thu-muc-$n"
  "$bench" tao "$thu_muc" "$n" "$SO_CO_DINH" >/dev/null
  # The floor and the Api in turn, one run each, so that both meet the machine in the same state.
  for lan in $(seq "$so_lan"); do
    "$bench" nen "$thu_muc" 1 >"$ket_qua/nen-$n-$lan.json"
    "$bench" api "$thu_muc" 1 >"$ket_qua/api-$n-$lan.json"
  done
  # The real window on the same folder, started in it as a user would.
  if [[ " $cac_n_cua_so " == *" $n "* ]]; then
    node --experimental-websocket bench/cua_so.mjs "$build/dalvorine" "$so_lan_cua_so" "$n=$thu_muc" \
      >"$ket_qua/cua_so-$n.json"
  fi
  if [ "$n" -ge 10000 ] && [ "$so_lan_trang" -gt 0 ]; then
    "$bench" anh "$thu_muc" "$tam/anh-$n.json"
    anh+=("$n=$tam/anh-$n.json")
  fi
  rm -rf "$thu_muc"
done

# Slow patterns: the largest folder again, with P names on which nested repeats are slow.
n_lon="$(tr ' ' '\n' <<<"$cac_n" | sort -n | tail -1)"
for p in $cac_cham; do
  echo "== slow patterns: $n_lon files + $p slow names" >&2
  thu_muc="$tam/thu-muc-cham-$p"
  "$bench" tao_cham "$thu_muc" "$n_lon" "$SO_CO_DINH" "$p" >/dev/null
  "$bench" cham "$thu_muc" "$so_lan" >"$ket_qua/cham-$n_lon-$p.json"
  rm -rf "$thu_muc"
done

if [ "${#anh[@]}" -gt 0 ]; then
  echo "== the page" >&2
  node bench/trang.mjs "$build/web" "$so_lan_trang" "${anh[@]}" >"$ket_qua/trang.json"
fi

node bench/bao_cao.mjs "$ket_qua" "bash bench/run.sh" >"$bao_cao"
echo "report: $bao_cao" >&2
cat "$bao_cao"
