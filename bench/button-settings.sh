#!/usr/bin/env bash
# Benchmark of the button-settings window under Wine (not a test): builds the x64 cross build,
# then times the window's opening with 1,000 buttons in 50 panels beside the launcher's start-up.
#   bench/button-settings.sh [runs]        (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}/x64
"$root/scripts/build.sh" x64 >/dev/null
cmake --build "$build" --target button_settings_bench >/dev/null
source "$root/bench/load-average.sh"
source "$root/scripts/wine-env.sh"
wine_env_start
trap 'bench_load_average "at the end"; wine_env_stop' EXIT
bench_load_average "at the start"
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
"$WINE" "$build/bench/bin/button_settings_bench.exe" "$(winpath "$build/bin")" "${1:-7}"
