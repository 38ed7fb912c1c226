#!/usr/bin/env bash
# Configures and builds the tree into ${BUILD_DIR:-build}.
# WERROR=ON turns warnings into errors; SANITIZE=ON builds with ASan and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-packages.sh" \
  g++ cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core fonts-liberation locales qt6-translations-l10n
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DVFD_WERROR="${WERROR:-OFF}" \
  -DVFD_SANITIZE="${SANITIZE:-OFF}" \
  -DVFD_WINDOW="${WINDOW:-ON}" >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
