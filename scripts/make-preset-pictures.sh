#!/usr/bin/env bash
# Paints the set-up wizard's four design-preset pictures (Seting/res/design-*.bmp, resources 133,
# 132, 131 and 139) with the launcher's own panel painting: builds the painting tool of the
# x86_64 build and runs it under Wine. Run it after a change to the panel or button painting and
# commit the pictures it writes; until then seting_design_picture_tests fails.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}
res="$root/Seting/res"

# Only the tool: Seting.exe compiles the pictures in, so it may wait for them.
if [ ! -f "$build/x64/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build/x64" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" >/dev/null
fi
cmake --build "$build/x64" -j "${TAVRIN_JOBS:-$(nproc)}" --target make_preset_pictures

# Wine maps the Unix root to drive Z:.
windows_path() { printf 'Z:%s\\' "${1//\//\\}"; }

source "$root/scripts/wine-env.sh"
wine_env_start
trap wine_env_stop EXIT
# The blue preset's caption bitmap is the sample4.bmp installed beside the programs: the one in
# res/ is that file.
"$WINE" "$build/x64/tools/bin/make_preset_pictures.exe" "$(windows_path "$res")" \
  "$(windows_path "$res")" </dev/null
