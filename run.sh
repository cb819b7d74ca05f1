#!/usr/bin/env bash
# Installs what is missing, builds, and plays: in a window when there is a display, else
# headless with the automatic player. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/zandrix "$@"
else
  exec ./build/zandrix --headless --autoplay "$@"
fi
