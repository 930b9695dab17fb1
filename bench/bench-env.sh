# Sourced by the benchmark scripts: builds the x64 cross build and the given targets, starts Wine,
# and prints the machine's load average at the start and at the end, saying plainly when the
# machine is busy (load above 1 per two cores), when figures are not fit for a closing note.
#   source bench/bench-env.sh; bench_start target...; "$WINE" "$bench_build/..." "$(winpath ...)"
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=${TAVRIN_BUILD_DIR:-$bench_root/build}/x64

bench_load_average() {
  local cores load
  cores=$(nproc)
  read -r load _ < /proc/loadavg
  echo "load average $(cut -d' ' -f1-3 /proc/loadavg) on $cores cores ($1)"
  if awk -v load="$load" -v cores="$cores" 'BEGIN { exit !(load > cores / 2) }'; then
    echo "BUSY MACHINE: load $load is above 1 per two cores; these figures are not quiet ones"
  fi
}

# A path of this machine as the Windows programs see it: Wine maps the root to Z:.
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }

bench_start() {  # targets...
  "$bench_root/scripts/build.sh" x64 >/dev/null
  cmake --build "$bench_build" --target "$@" >/dev/null
  source "$bench_root/scripts/wine-env.sh"
  wine_env_start
  trap 'bench_load_average "at the end"; wine_env_stop' EXIT
  bench_load_average "at the start"
}
