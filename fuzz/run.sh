#!/usr/bin/env bash
# Runs the libFuzzer programs of a HEX_FUZZ build (all of them unless named), in parallel, each
# for the given time:
#   fuzz/run.sh <build dir> <seconds per target> [target ...]
# Each target first replays its kept inputs (fuzz/regressions/<t>/ and fuzz/corpus/<t>/), then
# fuzzes from them plus the inputs it found in earlier runs (<build>/fuzz/work/<t>/, kept out
# of the source tree). A crash, leak, hang or sanitizer report fails the run; the input that
# caused it is in <build>/fuzz/findings/<t>/. Once the fault is fixed, copy that input into
# fuzz/regressions/<t>/ so every later run and the replay test try it again.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh <build dir> <seconds> [target ...]}
seconds=${2:?usage: fuzz/run.sh <build dir> <seconds> [target ...]}
shift 2
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for program in "$build"/fuzz/fuzz_*; do
    [[ -x "$program" ]] && targets+=("${program##*/fuzz_}")
  done
fi
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz: no fuzz programs in $build/fuzz (configure with -DHEX_FUZZ=ON)" >&2
  exit 2
fi

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[[ -x "$symbolizer" ]] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

out="$build/fuzz"
declare -A pids
for t in "${targets[@]}"; do
  program="$out/fuzz_$t"
  if [[ ! -x "$program" ]]; then
    echo "fuzz: no program $program (is the target built?)" >&2
    exit 2
  fi
  mkdir -p "$out/work/$t" "$out/findings/$t" "$out/logs" "fuzz/regressions/$t"
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/$t/")
  [[ -f "fuzz/dict/$t.dict" ]] && options+=("-dict=fuzz/dict/$t.dict")
  # libFuzzer caps inputs at the largest seed; small seeds must not keep inputs that small.
  largest=$(find "fuzz/corpus/$t" "fuzz/regressions/$t" -type f -printf '%s\n' | sort -n | tail -1)
  [[ ${largest:-0} -lt 4096 ]] && options+=(-max_len=4096)
  touch "$out/logs/$t.start"
  (
    "$program" -runs=0 "${options[@]}" "fuzz/regressions/$t" "fuzz/corpus/$t" &&
      "$program" -max_total_time="$seconds" "${options[@]}" "$out/work/$t" "fuzz/corpus/$t" "fuzz/regressions/$t"
  ) >"$out/logs/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/logs/$t.log" | tail -1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$t.log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/logs/$t.log" | tail -1)
    echo "fuzz $t: ok, ${runs:-?} runs, ${speed:-?} execs/s; $summary"
  else
    failed=1
    echo "fuzz $t: FAILED (log $out/logs/$t.log)"
    grep -E -A30 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|invariant broken' \
      "$out/logs/$t.log" | head -60
    find "$out/findings/$t" -type f -newer "$out/logs/$t.start" | sed 's|^|  finding: |'
  fi
done
exit $failed
