#!/usr/bin/env bash
# Benchmark of the button-settings window under Wine (not a test): builds the x64 cross build,
# then times the window's opening with 1,000 buttons in 50 panels beside the launcher's start-up.
#   bench/button-settings.sh [runs]        (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh"
bench_start button_settings_bench
"$WINE" "$bench_build/bench/bin/button_settings_bench.exe" "$(winpath "$bench_build/bin")" "${1:-7}"
