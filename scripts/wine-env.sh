# Sourced by the scripts that run Windows programs: a Wine prefix under the build folder
# (made once, then reused), a display (an Xvfb of our own when none is set), the Japanese
# locale (ANSI code page 932), and a wineserver that stays up for the whole run.
#   source scripts/wine-env.sh; wine_env_start; ...; wine_env_stop

wine_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="${WINEPREFIX:-${TAVRIN_BUILD_DIR:-$wine_env_root/build}/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and their installers would ask to download.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

wine_env_xvfb_pid=""
wine_env_desktop_xvfb_pids=()
wine_env_desktop_prefixes=()

# Starts an Xvfb on a free display; sets wine_env_new_display and wine_env_new_pid.
wine_env_new_xvfb() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  wine_env_new_pid=$!
  wine_env_new_display=":$n"
  local tries=0
  until DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then echo "wine-env: Xvfb did not start" >&2; return 1; fi
    sleep 0.1
  done
}

wine_env_start() {
  if [ -z "${DISPLAY:-}" ]; then
    wine_env_new_xvfb || return 1
    wine_env_xvfb_pid=$wine_env_new_pid
    export DISPLAY=$wine_env_new_display
  fi
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/.tavrin-ready" ]; then
    echo "== preparing the Wine prefix $WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
    touch "$WINEPREFIX/.tavrin-ready"
  fi
  # A new prefix links Desktop and Documents into the user's home. Tests put fixture entries
  # there, so they are plain folders of the prefix instead.
  local shell_folder
  for shell_folder in "$WINEPREFIX"/drive_c/users/*/Desktop "$WINEPREFIX"/drive_c/users/*/Documents; do
    if [ -L "$shell_folder" ]; then
      rm -f "$shell_folder" && mkdir -p "$shell_folder"
    fi
  done
  # A server already up for this prefix (a launcher started by hand, say) serves as well: a
  # second one refuses to start, which is no failure.
  "$WINESERVER" -p 2>/dev/null || true
  # The first program of a session starts Wine's own services and desktop process, which
  # then live as long as the server and keep the standard handles they were given. Start
  # them here with none, or ctest would wait for them to close its output pipe.
  "$WINE" cmd /c ver >/dev/null 2>&1 </dev/null
}

# After wine_env_start: `count` Wine desktops for ctest's resource file (scripts/wine-test.sh),
# each an Xvfb display and a Wine prefix of its own, under the folder `dir`: desktop 0 is the
# display and prefix of wine_env_start, the others fresh copies of that prefix. Writes
# dir/resources.json and exports TAVRIN_DESKTOPS_DIR.
wine_env_desktops_start() {
  local count=$1 dir=$2 id
  rm -rf "$dir"
  mkdir -p "$dir/0"
  echo "$DISPLAY" >"$dir/0/display"
  ln -s "$WINEPREFIX" "$dir/0/prefix"
  # The prefix is copied with its server down, so nothing in it is half-written.
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w
  for ((id = 1; id < count; id++)); do
    mkdir -p "$dir/$id"
    cp -a "$WINEPREFIX" "$dir/$id/prefix" || return 1
  done
  "$WINESERVER" -p
  "$WINE" cmd /c ver >/dev/null 2>&1 </dev/null
  for ((id = 1; id < count; id++)); do
    wine_env_new_xvfb || return 1
    wine_env_desktop_xvfb_pids+=("$wine_env_new_pid")
    wine_env_desktop_prefixes+=("$dir/$id/prefix")
    echo "$wine_env_new_display" >"$dir/$id/display"
    WINEPREFIX="$dir/$id/prefix" "$WINESERVER" -p
    DISPLAY=$wine_env_new_display WINEPREFIX="$dir/$id/prefix" \
      "$WINE" cmd /c ver >/dev/null 2>&1 </dev/null
  done
  {
    echo '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": ['
    for ((id = 0; id < count; id++)); do
      [ $id -eq 0 ] || echo ','
      echo "{\"id\": \"$id\", \"slots\": 2}"
    done
    echo ']}]}'
  } >"$dir/resources.json"
  export TAVRIN_DESKTOPS_DIR=$dir
}

wine_env_stop() {
  local prefix pid
  for prefix in "${wine_env_desktop_prefixes[@]}"; do
    WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
  done
  for pid in "${wine_env_desktop_xvfb_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine_env_desktop_prefixes=()
  wine_env_desktop_xvfb_pids=()
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
  if [ -n "$wine_env_xvfb_pid" ]; then
    kill "$wine_env_xvfb_pid" 2>/dev/null || true
    wait "$wine_env_xvfb_pid" 2>/dev/null || true
    wine_env_xvfb_pid=""
  fi
}
