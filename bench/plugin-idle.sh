#!/usr/bin/env bash
# Idle-cost benchmark of the meter and clock plug-ins under Wine (not a test): builds the x64 cross
# build, then measures the launcher's processor time with one of each on its root panel, beside
# the launcher with plain buttons.
#   bench/plugin-idle.sh [seconds] [slices]      (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}/x64
"$root/scripts/build.sh" x64 >/dev/null
cmake --build "$build" --target plugin_idle_bench Tavrin PelldeckH Gaugelet Flowgauge Chimewell \
  Digichime >/dev/null
source "$root/bench/load-average.sh"
source "$root/scripts/wine-env.sh"
wine_env_start
trap 'bench_load_average "at the end"; wine_env_stop' EXIT
bench_load_average "at the start"
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
"$WINE" "$build/bench/bin/plugin_idle_bench.exe" "$(winpath "$build/bin")" "${1:-60}" "${2:-6}"
