#!/usr/bin/env bash
# Fuzzes the game's readers with libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer), in build/fuzz.
#   tools/fuzz.sh                       every target for 30 s each
#   tools/fuzz.sh --seconds 600 scene   one target for ten minutes
#   tools/fuzz.sh --parallel 4          run the targets side by side (at most 4 at once)
# Targets: scene sheet wav prefs script overrides. A crash stops with status 1; its input is copied to
# fuzz/regressions/<target>/, which the ordinary tests replay (commit it with the fix).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
parallel=1
targets=()
while (($#)); do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --parallel) parallel=$2; shift 2 ;;
        -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        scene | sheet | wav | prefs | script | overrides) targets+=("$1"); shift ;;
        *) echo "Unknown option or target: $1 (try --help)" >&2; exit 2 ;;
    esac
done
((${#targets[@]})) || targets=(scene sheet wav prefs script overrides)

if ! command -v clang++ >/dev/null; then
    echo "Fuzzing needs clang++ (apt-get install clang)" >&2
    exit 2
fi

dir=build/fuzz
if [[ ! -f $dir/build.ninja ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIMBO_FUZZ=ON \
        -DPIMBO_BUILD_TESTS=OFF -DPIMBO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "${PIMBO_JOBS:-4}" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Seeds: the shipped content and the test fixtures, the small hand-made seeds, and every earlier finding.
seeds() {
    case "$1" in
        scene) find content/scenes content/templates tests/fixtures -name '*.json' -size -64k ;;
        sheet) find content/sprites -name '*.json' ! -name '*.library.json' ;;
        wav) find content -name '*.wav' -size -16k ;;
        *) ;;
    esac
    find "fuzz/seeds/$1" "fuzz/regressions/$1" -type f 2>/dev/null || true
}

run() {
    local target=$1 corpus=$dir/corpus/$1 crashes=$dir/crashes/$1
    rm -rf "$crashes"
    mkdir -p "$corpus" "$crashes"
    seeds "$target" | while read -r f; do cp "$f" "$corpus/" 2>/dev/null || true; done
    local log=$dir/fuzz_$target.log
    if "$dir/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" >"$log" 2>&1; then
        echo "fuzz $target: ${seconds}s, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no finding"
        return 0
    fi
    mkdir -p "fuzz/regressions/$target"
    for found in "$crashes"/*; do
        [[ -f $found ]] && cp "$found" "fuzz/regressions/$target/" && echo "fuzz $target: finding kept as fuzz/regressions/$target/$(basename "$found")"
    done
    echo "fuzz $target: FAILED (see $log)" >&2
    tail -40 "$log" >&2
    return 1
}

status=0
for target in "${targets[@]}"; do
    rm -f "$dir/failed_$target"
    if ((parallel > 1)); then
        while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
        (run "$target" || touch "$dir/failed_$target") &
    else
        run "$target" || touch "$dir/failed_$target"
    fi
done
wait
for target in "${targets[@]}"; do
    [[ -e $dir/failed_$target ]] && status=1
done
exit $status
