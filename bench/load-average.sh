# Sourced by the benchmark scripts: prints the machine's load average and says plainly when the
# machine is busy (load above 1 per two cores), when figures are not fit for a closing note.
#   bench_load_average <when>
bench_load_average() {
  local cores load
  cores=$(nproc)
  read -r load _ < /proc/loadavg
  echo "load average $(cut -d' ' -f1-3 /proc/loadavg) on $cores cores ($1)"
  if awk -v load="$load" -v cores="$cores" 'BEGIN { exit !(load > cores / 2) }'; then
    echo "BUSY MACHINE: load $load is above 1 per two cores; these figures are not quiet ones"
  fi
}
