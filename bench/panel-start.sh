#!/usr/bin/env bash
# Start-up benchmark of the launcher under Wine (not a test): builds the x64 cross build, then
# times Tavrin.exe with a data file of 1,000 buttons in 50 panels and every plug-in installed until
# its root panel is visible (also with every sub-panel built, and with the commands naming the
# files of system32), beside MinimalWindow.exe showing one window and FloorProgram.exe doing only
# the platform work the launcher needs first, and compares their private bytes after start;
# then the first opening of a sub-panel timed inside the launcher, and its idle processor time.
#   bench/panel-start.sh [runs] [baseline folder]   (TAVRIN_BUILD_DIR as for scripts/build.sh)
# A baseline folder holds another build's Tavrin.exe, PelldeckH.dll and Plugin\*.tvx (a build's
# bin folder); its launcher is then measured beside this build's, in turns, in the same run (an
# even number of runs gives both builds the first place in as many turns).
set -euo pipefail
source "$(dirname "$0")/bench-env.sh"
bench_start panel_start_bench MinimalWindow FloorProgram panelprobe
"$WINE" "$bench_build/bench/bin/panel_start_bench.exe" "$(winpath "$bench_build/bin")" \
  "$(winpath "$bench_build/bench/bin/MinimalWindow.exe")" \
  "$(winpath "$bench_build/bench/bin/FloorProgram.exe")" "${1:-7}" \
  ${2:+"$(winpath "$(cd "$2" && pwd)")"}
