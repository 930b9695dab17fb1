#!/usr/bin/env bash
# Installs what is missing, builds the deliverables (x86_64 and i686) and starts the launcher
# under Wine from the x86_64 build folder, which is laid out as an installed program folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}

"$root/scripts/deps.sh"
"$root/scripts/build.sh" x64 x86

launcher="$build/x64/bin/Tavrin.exe"

source "$root/scripts/wine-env.sh"
wine_env_start
echo "Starting $launcher on display $DISPLAY (Wine prefix $WINEPREFIX)."
[ -z "${wine_env_xvfb_pid:-}" ] || echo "No display was set: it runs on a virtual Xvfb display."
cd "$build/x64/bin"
nohup "$WINE" ./Tavrin.exe >/dev/null 2>&1 &
echo "Started (process $!). Exit it from its notification-area menu, or: WINEPREFIX=$WINEPREFIX wineserver -k"
