#!/usr/bin/env bash
# Configures and builds the tree in ${BUILD_DIR:-build}; arguments go to the build (for
# example --target drive-sim). Needs the packages of scripts/setup.sh.
#
# Settings, each applied when given in the environment; a tree that exists is otherwise
# built as it was configured, and a build with nothing to do prints nothing:
#   BUILD_TYPE=Debug|Release|RelWithDebInfo (RelWithDebInfo for a new tree)
#   WERROR=ON       warnings are errors
#   SANITIZE=ON     AddressSanitizer and UndefinedBehaviorSanitizer
#   WINDOW=OFF      only the toolkit-free code, no Qt
#   TESTS=ON        the tests (GoogleTest)
#   BENCH=ON        the benchmarks (Google Benchmark; needs TESTS=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

[ -f "$build/CMakeCache.txt" ] || : "${BUILD_TYPE:=RelWithDebInfo}"
settings=()
for pair in BUILD_TYPE:CMAKE_BUILD_TYPE WERROR:VFD_WERROR SANITIZE:VFD_SANITIZE \
  WINDOW:VFD_WINDOW TESTS:BUILD_TESTING BENCH:VFD_BENCH; do
  variable="${pair%%:*}"
  if [ -n "${!variable-}" ]; then settings+=("-D${pair#*:}=${!variable}"); fi
done
if [ ! -f "$build/build.ninja" ] || [ ${#settings[@]} -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja "${settings[@]}"
fi
# Ninja's lines for a build that found nothing to do are left out.
cmake --build "$build" -j"$(nproc)" "$@" |
  sed -u -e '/^ninja: no work to do\.$/d' -e '/^\[0\/[0-9]*\] Re-checking globbed directories\.\.\.$/d'
