#!/usr/bin/env bash
# The check made before a file goes to the system's icon readers, under Wine (not a test): builds
# the x64 cross build, then times the check over every file of the prefix's system32 beside
# ExtractIconExA on the same files.
#   bench/icon-check.sh [passes]           (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh"
bench_start icon_check_bench
"$WINE" "$bench_build/bench/bin/icon_check_bench.exe" "${1:-7}"
