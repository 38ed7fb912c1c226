#!/usr/bin/env bash
# Cross-builds the Win32 serial back end and the toolkit-free test suites with MinGW-w64 into
# ${MINGW_BUILD_DIR:-build-mingw} and runs them under Wine, in a fresh prefix in a temporary
# folder. The prefix maps COM1 to a link that the serial suite's cable host points at a new
# pseudo-terminal for each test; COM1 never reaches a real port.
# Extra arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${BUILD_DIR:-$root/build}"
build="${MINGW_BUILD_DIR:-$root/build-mingw}"

"$root/scripts/ensure-packages.sh" cmake ninja-build g++ g++-mingw-w64-x86-64-posix googletest \
  wine wine64

# The cable host runs on this side of Wine: it comes from the native build.
echo "== native cable host"
BUILD_DIR="$native" TESTS=ON "$root/scripts/build.sh" --target vfd-cable-host

echo "== cross build (MinGW-w64)"
mkdir -p "$build"
link="$build/com1"
# -O2: GCC 12 at -O3 gives a false -Wrestrict on string concatenation.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVFD_WERROR="${WERROR:-OFF}" \
  -DVFD_WINDOW=OFF -DBUILD_TESTING=ON -DVFD_BENCH=OFF \
  -DVFD_GTEST_SOURCE=/usr/src/googletest \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" \
  -DVFD_CABLE_HOST="$native/tests/vfd-cable-host" \
  -DVFD_CABLE_LINK="$link" >/dev/null
cmake --build "$build" -j"$(nproc)"

echo "== Wine prefix"
work="$(mktemp -d "${TMPDIR:-/tmp}/vfd-wine.XXXXXX")"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  DISPLAY=
# Stops only the wineserver of our own prefix.
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Until a test points it at its pseudo-terminal, COM1 leads nowhere.
ln -sfn "$work/no-port" "$link"
wine wineboot --init >"$work/wineboot.log" 2>&1
# Wine maps COM1 to the machine's first serial port at every start unless the registry says
# otherwise; a plain link in dosdevices would be rewritten.
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$link" /f >>"$work/wineboot.log" 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
# The next start applies the mapping; it must be in place before anything opens COM1.
wine reg query 'HKLM\Software\Wine\Ports' /v COM1 >>"$work/wineboot.log" 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
if [ "$(readlink "$WINEPREFIX/dosdevices/com1")" != "$link" ]; then
  echo "COM1 of the Wine prefix is not mapped to $link; not running the tests" >&2
  exit 1
fi

echo "== toolkit-free suites under Wine"
# One suite at a time: each run ends by stopping the prefix's wineserver.
ctest --test-dir "$build" --output-on-failure -j1 "$@"
