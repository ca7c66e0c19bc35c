#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors, and runs every test: the C++ tests (ctest) and,
# when present, the page tests in Chromium (node's test runner).
set -euo pipefail
goc="$(cd "$(dirname "$0")/.." && pwd)"
cd "$goc"
tools/setup.sh
tools/build.sh -DDALVORINE_WERROR=ON
export LANG=C.UTF-8
(cd build && ctest --output-on-failure --timeout 600)
if compgen -G "tests/web/*.test.mjs" >/dev/null; then
  node --test tests/web/
fi
