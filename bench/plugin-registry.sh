#!/usr/bin/env bash
# The plug-in registry's start-up work under Wine (not a test): builds the x64 cross build, then
# times reading each plug-in's version block straight from its file beside reading it through the
# system's version functions, and the whole scan of the build's Plugin folder.
#   bench/plugin-registry.sh [rounds]      (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}/x64
"$root/scripts/build.sh" x64 >/dev/null
cmake --build "$build" --target plugin_registry_bench >/dev/null
source "$root/bench/load-average.sh"
source "$root/scripts/wine-env.sh"
wine_env_start
trap 'bench_load_average "at the end"; wine_env_stop' EXIT
bench_load_average "at the start"
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
"$WINE" "$build/bench/bin/plugin_registry_bench.exe" "$(winpath "$build/bin/Plugin")\\" "${1:-15}"
