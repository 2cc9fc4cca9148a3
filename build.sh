#!/usr/bin/env bash
# Tralvo's one entry point for a fresh Debian 12 machine.
#   ./build.sh run    install what is missing, build, start the desktop program
#   ./build.sh test   install what is missing, build, run every test (ctest)
# Both are idempotent: a second run installs nothing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libqscintilla2-qt6-dev
          libgtest-dev libgmock-dev libbenchmark-dev libhunspell-dev fonts-liberation xvfb xauth
          appstream desktop-file-utils librsvg2-bin shared-mime-info)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

build() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build build --parallel "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    build
    shift
    exec build/src/app/tralvo "$@"
    ;;
  test)
    install_missing
    build
    # The window tests run on Qt's offscreen platform; no display is needed.
    cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
