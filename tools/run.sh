#!/usr/bin/env bash
# Sets everything up, builds, and starts Dalvorine on the folder this command is run from.
set -euo pipefail
thu_muc_dang_o="$PWD"
goc="$(cd "$(dirname "$0")/.." && pwd)"
"$goc/tools/setup.sh"
"$goc/tools/build.sh"
cd "$thu_muc_dang_o"
if [[ -x "$goc/build/dalvorine" ]]; then
  # The web engine refuses to start as root with its sandbox on; the window only ever shows the
  # program's own local page, so root runs it without.
  if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
  fi
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    lenh="$goc/build/dalvorine"
    if [[ $(id -u) -eq 0 ]]; then
      lenh="env QTWEBENGINE_DISABLE_SANDBOX=1 $lenh"
    fi
    echo "Không có màn hình (DISPLAY trống). Chạy dưới Xvfb:  xvfb-run -a $lenh" >&2
    exit 1
  fi
  exec "$goc/build/dalvorine"
fi
echo "Cửa sổ chưa có; mở shell JSON (mỗi dòng một yêu cầu {\"op\": ..., \"args\": [...]})." >&2
exec "$goc/build/dalvorine-api"
