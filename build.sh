#!/usr/bin/env bash
# Tralvo's one entry point for a fresh Debian 12 machine.
#   ./build.sh run    install what is missing, build, start the desktop program
#   ./build.sh test   install what is missing, build, run every test (ctest)
#   ./build.sh sanitize  the same tests built with AddressSanitizer and
#                     UndefinedBehaviorSanitizer, in build-asan (no benchmarks)
# Both are idempotent: a second run installs nothing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libqscintilla2-qt6-dev
          libgtest-dev libgmock-dev libbenchmark-dev libhunspell-dev fonts-liberation xvfb xauth
          appstream desktop-file-utils librsvg2-bin shared-mime-info ccache
          libsqlite3-dev libexpat1-dev libicu-dev libstemmer-dev)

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

# Paths relative to the clone, so that a clone in another folder reuses the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

build() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build build --parallel "$(nproc)"
}

build_sanitized() {
  if [ ! -f build-asan/CMakeCache.txt ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRALVO_SANITIZE=ON \
          -DTRALVO_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build build-asan --parallel "$(nproc)"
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
    # Every suite runs in a process of its own, so they run side by side.
    cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 --parallel "$(nproc)"
    ;;
  sanitize)
    install_missing
    # Suppressions only for leaks inside Qt and the system libraries.
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    build_sanitized
    cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 --parallel "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test|sanitize" >&2
    exit 2
    ;;
esac
