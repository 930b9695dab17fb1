#!/usr/bin/env bash
# Idle-cost benchmark of the meter and clock plug-ins under Wine (not a test): builds the x64 cross
# build, then measures the launcher's processor time with one of each on its root panel, beside
# the launcher with plain buttons.
#   bench/plugin-idle.sh [seconds] [slices]      (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh"
bench_start plugin_idle_bench Tavrin PelldeckH Gaugelet Flowgauge Chimewell Digichime
"$WINE" "$bench_build/bench/bin/plugin_idle_bench.exe" "$(winpath "$bench_build/bin")" \
  "${1:-60}" "${2:-6}"
