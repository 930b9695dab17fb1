#!/usr/bin/env bash
# The plug-in registry's start-up work under Wine (not a test): builds the x64 cross build, then
# times reading each plug-in's version block straight from its file beside reading it through the
# system's version functions, and the whole scan of the build's Plugin folder.
#   bench/plugin-registry.sh [rounds]      (TAVRIN_BUILD_DIR as for scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh"
bench_start plugin_registry_bench
"$WINE" "$bench_build/bench/bin/plugin_registry_bench.exe" "$(winpath "$bench_build/bin/Plugin")\\" "${1:-15}"
