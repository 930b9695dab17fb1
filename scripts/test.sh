#!/usr/bin/env bash
# Installs what is missing, builds all four kinds of build and runs every test: the native
# tests under AddressSanitizer and UBSan, a bounded run of each fuzz target on its seed
# corpus, and the Windows tests under Wine. Ends with ctest's summaries and every test that was
# skipped, with its reason; exit status 0 only when everything passed. A build that registers
# no tests fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIN_BUILD_DIR:-$root/build}
fuzz_seconds=${TAVRIN_FUZZ_SECONDS:-30}
jobs=${TAVRIN_JOBS:-$(nproc)}

"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" native fuzz x64 x86 || { echo "BUILD FAILED"; exit 1; }

summaries=()
failed=0

run_ctest() {  # label, build folder, ctest arguments...
  local label=$1 dir=$2
  shift 2
  echo "== $label"
  local log="$dir/ctest.log"
  (cd "$dir" && ctest --output-on-failure --no-tests=error "$@") 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || failed=1
  local result
  result=$(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)
  summaries+=("$label: ${result:-no result (see $log)}")
  local skipped
  skipped=$(python3 "$root/scripts/skipped-tests.py" "$dir" "$log")
  [ -z "$skipped" ] || summaries+=("$skipped")
}

run_ctest "native tests (ASan, UBSan)" "$build/native" -j "$jobs"

echo "== fuzzing, ${fuzz_seconds}s a target"
for target in "$build"/fuzz/tests/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  corpus="$build/fuzz/corpus-$name"
  mkdir -p "$corpus"
  if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/crash-$name-" \
       "$corpus" "$root/tests/fuzz/corpus/$name" >"$build/fuzz/$name.log" 2>&1; then
    summaries+=("fuzz $name: $(grep -E 'stat::number_of_executed_units' "$build/fuzz/$name.log" | awk '{print $2}') runs, nothing found")
  else
    tail -n 40 "$build/fuzz/$name.log"
    summaries+=("fuzz $name: FAILED (see $build/fuzz/$name.log)")
    failed=1
  fi
done

# The Windows tests run side by side on several Wine desktops (display and prefix each): a test
# that needs the pointer, the hooks or the launcher's mutex takes a desktop to itself.
desktops=${TAVRIN_WINE_DESKTOPS:-$(( $(nproc) / 2 ))}
[ "$desktops" -ge 2 ] || desktops=2
[ "$desktops" -le 4 ] || desktops=4
source "$root/scripts/wine-env.sh"
if wine_env_start && wine_env_desktops_start "$desktops" "$build/desktops"; then
  trap wine_env_stop EXIT
  run_ctest "Windows tests under Wine (x86_64), $desktops desktops" "$build/x64" \
    -j $((desktops * 2)) --resource-spec-file "$build/desktops/resources.json"
  wine_env_stop
  trap - EXIT
else
  summaries+=("Windows tests: could not prepare Wine")
  failed=1
fi

echo
echo "== summary"
printf '%s\n' "${summaries[@]}"
echo "i686 build: compiled (the 32-bit target is not run on this machine)"
if [ $failed -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $failed
