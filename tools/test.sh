#!/usr/bin/env bash
# Sets everything up, checks the layout of every C and C++ source (tools/dinh_dang.sh), builds with warnings
# as errors, and runs every test: the core and the Api under AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan), each libFuzzer target for a bounded time (build-fuzz, clang), the C++ tests (ctest, fault
# tests included), when present the page tests in Chromium (node's test runner), and the Windows build with
# its C++ tests under Wine (tools/windows.sh). Prints what the fault tests skipped on this machine, and why.
set -euo pipefail
goc="$(cd "$(dirname "$0")/.." && pwd)"
cd "$goc"
tools/setup.sh
export LANG=C.UTF-8

# --- formatting: every C and C++ source as .clang-format says, so that the layout cannot drift ---
tools/dinh_dang.sh --kiem-tra

# --- sanitizers: the core's and the Api's tests, leaks included ---
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDALVORINE_WINDOW=OFF -DDALVORINE_SANITIZE=ON \
  -DDALVORINE_WERROR=ON >/dev/null
cmake --build build-asan --target test_logic test_shell
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
lsan="$(build-asan/tests/test_logic --gtest_filter='VanBan*' 2>&1 || true)"
if grep -q 'LeakSanitizer has encountered a fatal error' <<<"$lsan"; then
  # LeakSanitizer stops the world with ptrace, which some containers forbid; the rest still runs.
  echo "LeakSanitizer cannot run here (ptrace is not allowed): leaks are not checked"
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
fi
build-asan/tests/test_logic
build-asan/tests/test_shell
unset ASAN_OPTIONS UBSAN_OPTIONS

# --- fuzzing: each target about a minute from its fixed corpus; new inputs go to a scratch folder ---
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_COMPILER=clang-14 -DDALVORINE_WINDOW=OFF -DDALVORINE_SANITIZE=ON -DDALVORINE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_ten_file fuzz_mau_ten fuzz_cau_noi fuzz_bo_quy_tac
for muc_tieu in ten_file mau_ten cau_noi bo_quy_tac; do
  nhap="$(mktemp -d)"
  echo "fuzz_$muc_tieu: 60 s"
  if ! (cd "$nhap" && "$goc/build-fuzz/tests/fuzz/fuzz_$muc_tieu" -max_total_time=60 -max_len=4096 -timeout=20 \
          -rss_limit_mb=4096 -print_final_stats=1 "$nhap" "$goc/tests/fuzz/corpus/$muc_tieu" >fuzz.log 2>&1); then
    tail -n 60 "$nhap/fuzz.log"
    echo "fuzz_$muc_tieu found a fault; the input is in $nhap (keep it in tests/fuzz/corpus/$muc_tieu once mended)"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$nhap/fuzz.log" || true
  rm -rf "$nhap"
done

# --- the build and every test ---
tools/build.sh -DDALVORINE_WERROR=ON
(cd build && ctest --output-on-failure --timeout 600)
# gtest prints "file:line: Skipped" and the reason on the next line.
if grep -q ': Skipped$' build/Testing/Temporary/LastTest.log 2>/dev/null; then
  echo "Skipped on this machine:"
  grep -h -A1 ': Skipped$' build/Testing/Temporary/LastTest.log | grep -v -e ': Skipped$' -e '^--$' | sed 's/^/  /'
fi
if compgen -G "tests/web/*.test.mjs" >/dev/null; then
  node --test tests/web/
fi

# --- the Windows build and its C++ tests under Wine ---
tools/windows.sh
