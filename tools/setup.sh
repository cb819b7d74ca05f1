#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (only what is missing) and configures
# and builds one build folder. Used by run.sh and test.sh; nothing else is downloaded.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libepoxy-dev libopenal-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core xvfb xauth clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
