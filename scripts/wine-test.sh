#!/usr/bin/env bash
# ctest's runner of a Windows test program: Wine, on the desktop (display and Wine prefix) that
# ctest gave the test from the resource file scripts/test.sh writes. Without one, the display
# and prefix of the environment.
set -euo pipefail
group=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
if [ -n "$group" ] && [ -n "${TAVRIN_DESKTOPS_DIR:-}" ]; then
  id=${group#id:}
  id=${id%%,*}
  desktop="$TAVRIN_DESKTOPS_DIR/$id"
  DISPLAY=$(cat "$desktop/display")
  export DISPLAY WINEPREFIX="$desktop/prefix"
fi
exec /usr/lib/wine/wine64 "$@"
