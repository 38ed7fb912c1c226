#!/usr/bin/env bash
# Installs the Debian packages that are missing: with no argument those that building
# and running the program need (./run), with `test` also those of the tests, the
# benchmarks and the package checks (./test). Silent when nothing is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
packages=(
  g++ cmake ninja-build pkg-config gettext
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev libqcustomplot-dev libudev-dev
  libmosquitto-dev
  fonts-dejavu-core fonts-liberation qt6-translations-l10n
)
case "${1-}" in
  "") ;;
  test)
    packages+=(
      libgtest-dev libgmock-dev libbenchmark-dev locales
      dpkg-dev desktop-file-utils groff-base man-db bsdextrautils file debootstrap
      clang libclang-rt-14-dev clang-format git
      ser2net poppler-utils mosquitto python3
    )
    ;;
  *)
    echo "usage: $0 [test]" >&2
    exit 2
    ;;
esac
exec "$root/scripts/ensure-packages.sh" "${packages[@]}"
