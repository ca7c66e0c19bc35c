#!/usr/bin/env bash
# The C and C++ sources as .clang-format lays them out, with Debian's clang-format 14 (tools/setup.sh
# installs it): other versions lay out some constructs differently, so the version is fixed.
#
#   tools/dinh_dang.sh            reformats every source in place
#   tools/dinh_dang.sh --kiem-tra checks only: names each file that differs and fails if any does
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=clang-format-14
command -v "$clang_format" >/dev/null || { echo "$clang_format is missing: run tools/setup.sh" >&2; exit 2; }

# The files git tracks, and new ones it does not ignore; outside a checkout, every source below here.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' nguon < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.c' '*.h')
else
  mapfile -d '' nguon < <(find . -path ./node_modules -prune -o -path './build*' -prune -o \
    -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.c' -o -name '*.h' \) -print0)
fi
co=()
for f in "${nguon[@]}"; do [[ -f "$f" ]] && co+=("$f"); done

if [[ "${1:-}" != "--kiem-tra" ]]; then
  "$clang_format" -i "${co[@]}"
  exit 0
fi
lech=()
for f in "${co[@]}"; do
  "$clang_format" --dry-run --Werror "$f" >/dev/null 2>&1 || lech+=("$f")
done
if ((${#lech[@]})); then
  echo "Not laid out as .clang-format says (tools/dinh_dang.sh reformats them):"
  printf '  %s\n' "${lech[@]}"
  exit 1
fi
echo "Formatting: ${#co[@]} C and C++ sources as .clang-format says"
