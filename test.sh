#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build's whole suite
# (window tests under Xvfb when there is no display), the sanitizer build's suite, then a short
# run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing

jobs=$(nproc)
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir build --output-on-failure -j "$jobs"
else
  xvfb-run -a -s '-screen 0 1080x1920x24' ctest --test-dir build --output-on-failure -j "$jobs"
fi

configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZANDRIX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE window

# The fuzz targets' smoke run: a few thousand inputs each from their seed corpora.
tools/fuzz.sh --runs 2000
