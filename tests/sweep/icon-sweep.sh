#!/usr/bin/env bash
# The differential sweep of the icon check against Wine's icon readers, run by hand, not in CI
# (see icon_sweep.py for what it mutates and counts). Builds the child program in the x64 build,
# prepares the sweep's own Wine prefix (build/sweep/wineprefix) with Wine's crash dialog off, and
# runs the sweep with a fixed seed:
#   tests/sweep/icon-sweep.sh [--per-kind N] [--seed S] [--kinds k1,k2] [--timeout SECONDS]
# The i686 launcher joins the seeds when scripts/build.sh x86 has built it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" x64 >/dev/null
cmake --build "$build/x64" --target icon_sweep_child >/dev/null
export WINEPREFIX="$build/sweep/wineprefix"
source "$root/scripts/wine-env.sh"
wine_env_start
trap wine_env_stop EXIT
"$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
python3 "$root/tests/sweep/icon_sweep.py" --build "$build" --wine "$WINE" \
  --child "$build/x64/tests/sweep/bin/icon_sweep_child.exe" "$@"
