#!/usr/bin/env bash
# Runs the fuzz targets built by fuzz/build.sh, each for SECONDS, at most JOBS at a time, and
# prints for each its executions, coverage and findings. See fuzz/README.md.
#
#   fuzz/run.sh [-s SECONDS] [-j JOBS] [--smoke] [TARGET...]
#
# A campaign (the default) keeps going after a finding (libFuzzer's fork mode) and grows the
# target's working corpus in build-fuzz/fuzz-corpus/TARGET, which later campaigns start from;
# findings land in build-fuzz/fuzz-findings/TARGET. --smoke is the quick check of the tests: the
# seed corpus and the regression inputs, then SECONDS (at most 20000 runs) of fuzzing with a
# fixed seed from a fresh working corpus, stopping at the first finding. The exit code is 1 when
# anything was found.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=10
jobs=3
smoke=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -s) seconds=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --smoke) smoke=1; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

# The sanitizers name the lines of a stack trace through llvm-symbolizer.
[ -d /usr/lib/llvm-14/bin ] && PATH=$PATH:/usr/lib/llvm-14/bin

bin=build-fuzz/bin
runs=build-fuzz/fuzz-runs
mkdir -p "$runs"
for target in "${targets[@]}"; do
  if [ ! -x "$bin/fuzz_$target" ]; then
    echo "No fuzz target $bin/fuzz_$target: build it with fuzz/build.sh." >&2
    exit 2
  fi
done

# One target's run; its log goes to build-fuzz/fuzz-runs/TARGET.log.
run_target() {
  local target=$1
  local work=build-fuzz/fuzz-corpus/$target
  local findings=build-fuzz/fuzz-findings/$target
  local scratch
  scratch=$(mktemp -d "$runs/tmp-$target.XXXXXX")
  # An input is too slow when it takes a minute: under the sanitizers a picture of the largest
  # size the loader takes (100 million pixels, 0.7 s without them) takes half of that.
  local options=(-max_total_time="$seconds" -timeout=60 -report_slow_units=60 -rss_limit_mb=2048
                 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")
  if [ $smoke -eq 1 ]; then
    # A fixed seed and a bound on the runs: every machine fuzzes the same inputs, a slower one
    # fewer of them.
    work=$scratch/corpus
    options+=(-seed=1 -runs=20000)
  else
    options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  mkdir -p "$work" "$findings"
  local inputs=("$work" "fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  # What a reader writes (work folders, settings) stays in the scratch folder.
  TMPDIR=$scratch ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
    "$bin/fuzz_$target" "${options[@]}" "${inputs[@]}" >"$runs/$target.log" 2>&1
  echo $? >"$runs/$target.status"
  rm -rf "$scratch"
}

# Executions, coverage and findings of one finished run.
report() {
  local target=$1
  local log=$runs/$target.log
  local status
  status=$(cat "$runs/$target.status" 2>/dev/null || echo 1)
  local execs cov crashes
  # Fork mode reports "#N: cov: C ... oom/timeout/crash: a/b/c"; the plain mode "#N ... cov: C".
  execs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  cov=$(grep -aoE 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}')
  crashes=$(grep -aoE 'oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' "$log" | tail -1 | awk '{print $2}')
  local found
  found=$(find "build-fuzz/fuzz-findings/$target" -maxdepth 1 -type f \
            \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
            -newer "$runs/$target.start" | wc -l)
  local verdict=ok
  if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
    verdict=FINDINGS
  fi
  printf '%-26s %12s %8s %10s   %s\n' "$target" "${execs:-0}" "${cov:-0}" \
    "$found${crashes:+ ($crashes)}" "$verdict"
  [ "$verdict" = ok ]
}

for target in "${targets[@]}"; do
  touch "$runs/$target.start"
done
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

printf '%-26s %12s %8s %10s   %s\n' target executions coverage findings verdict
failed=()
for target in "${targets[@]}"; do
  report "$target" || failed+=("$target")
done
for target in "${failed[@]}"; do
  echo "$target: see build-fuzz/fuzz-runs/$target.log and build-fuzz/fuzz-findings/$target/"
done
[ ${#failed[@]} -eq 0 ]
