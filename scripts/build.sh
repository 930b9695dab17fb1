#!/usr/bin/env bash
# Configures (once) and builds the given kinds of build: x64, x86, native, fuzz (default: all).
#   x64     x86_64 cross build of every deliverable and test; runs under Wine
#   x86     i686 cross build of every deliverable, the 32-bit target; compiled, never run here
#           (its tests are not built: they run in the x86_64 build)
#   native  the window-free code and its tests, gcc with AddressSanitizer and UBSan
#   fuzz    libFuzzer targets, clang
# Build folders: ${TAVRIN_BUILD_DIR:-build}/<kind>.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}
jobs=${TAVRIN_JOBS:-$(nproc)}
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(x64 x86 native fuzz)

for kind in "${kinds[@]}"; do
  case "$kind" in
    x64)    args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake") ;;
    x86)    args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake"
                  -DTAVRIN_TESTS=OFF) ;;
    native) args=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DTAVRIN_SANITIZE=ON) ;;
    fuzz)   args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAVRIN_FUZZ=ON) ;;
    *) echo "build.sh: unknown kind '$kind' (x64, x86, native, fuzz)" >&2; exit 2 ;;
  esac
  dir="$build/$kind"
  echo "== build $kind ($dir)"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" >/dev/null
  fi
  cmake --build "$dir" -j "$jobs"
done
