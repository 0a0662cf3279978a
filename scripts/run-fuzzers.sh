#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for SECONDS each and prints, per target, the
# executions per second and the coverage of the last status line. Exit 1 when a target failed.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS        (FUZZ_JOBS=N targets at a time)
# FUZZ_KEEP_GOING=1 runs libFuzzer's fork mode, which keeps every crash and goes on to the end.
# Each corpus starts from the target's seeds and its kept crashes (tests/fuzz-regressions/<target>);
# a new crash lands in BUILD_DIR/fuzz/crashes/<target>/: copy it to tests/fuzz-regressions/<target>/.
set -euo pipefail

build=${1:?build folder}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$build/fuzz"
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores / 2 > 0 ? cores / 2 : 1 ))}

run_one() {
    local name=$1 corpus="$out/corpus/$1" crashes="$out/crashes/$1/" log="$out/logs/$1.log"
    rm -rf "$crashes"
    mkdir -p "$corpus" "$crashes" "$out/logs"
    while IFS= read -r seed; do
        [[ -z "$seed" ]] && continue
        if [[ -d "$seed" ]]; then cp -r "$seed/." "$corpus/"; else cp "$seed" "$corpus/"; fi
    done <"$out/fuzz_$name.seeds"
    local kept="$root/tests/fuzz-regressions/$name"
    [[ -d "$kept" ]] && find "$kept" -type f ! -name '*.md' -exec cp {} "$corpus/" \;
    local rc=0 more=()
    [[ "${FUZZ_KEEP_GOING:-0}" == 1 ]] && more=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
    "$out/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
        -dict="$root/fuzz/fuzz.dict" -artifact_prefix="$crashes" "${more[@]}" "$corpus" >"$log" 2>&1 || rc=$?
    # A crash in fork mode ends with status 0; what it left behind still fails the run.
    [[ $rc -eq 0 && -n "$(ls -A "$crashes")" ]] && rc=1
    local last execs
    last=$(grep -E '^#[0-9]+.*cov:' "$log" | tail -n 1 || true)
    execs=$(grep -E '^stat::average_exec_per_sec' "$log" | awk '{print $2}' || true)
    # Fork mode prints no average: the executions of the last status line over the time.
    [[ -n "$execs" ]] || execs=$(( $(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last") / seconds ))
    printf '%-15s rc=%-3s exec/s=%-7s %s\n' "$name" "$rc" "${execs:-?}" \
        "$(sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\1/' <<<"$last")$(ls "$crashes" | wc -l | sed 's/^0$//;s/.\+/ crashes: &/')"
    [[ $rc -eq 0 ]] || echo "$name: failed, see $log and $crashes" >&2
    return "$rc"
}
export -f run_one
export out seconds root

names=$(cd "$out" && ls fuzz_*.seeds | sed -e 's/^fuzz_//' -e 's/\.seeds$//')
echo "fuzz: $(wc -w <<<"$names") targets, ${seconds} s each, $jobs at a time"
if xargs -P "$jobs" -I{} bash -c 'run_one {}' <<<"$names"; then
    echo "fuzz: no target failed"
else
    echo "fuzz: a target failed" >&2
    exit 1
fi
