#!/bin/sh
# Builds the libFuzzer targets (clang, ASan + UBSan, in build-fuzz) and runs
# each for SECONDS, starting from its seed corpus in tests/fuzz/corpus/TARGET.
# Inputs that reach new code are kept in build-fuzz/corpus/TARGET (the seed
# corpus is only read); an input that crashes, hangs, leaks or trips a
# sanitizer is written to build-fuzz/artifacts/TARGET/ and fails the run.
# Prints per target the executions, the seconds and libFuzzer's coverage
# (cov: code edges, ft: features) at the end.
# Usage: scripts/fuzz.sh SECONDS [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=${*:-"form_file ini_template pictures property_setter sqlite_dataset exporters"}
build=build-fuzz

cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++ -DTABULON_FUZZ=ON -DTABULON_WERROR=ON >/dev/null
cmake --build $build --target tabulon_fuzz_targets

export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
# A dataset on a database server that a fuzzed form file names gives up at once.
export PGCONNECT_TIMEOUT=1

failed=""
summary=""
for target in $targets; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target/
    log=$build/fuzz-$target.log
    mkdir -p "$corpus" "$artifacts"
    echo "fuzzing $target for $seconds s"
    if ! $build/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
        failed="$failed $target"
        tail -n 60 "$log"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
    coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
    summary="$summary$(printf '%-16s %10s runs %5s s  %s' "$target" "${runs:-?}" "${time:-?}" "$coverage")
"
done
printf '%s' "$summary"
if [ -n "$failed" ]; then
    echo "fuzzing found faults in:$failed (inputs in $build/artifacts/)" >&2
    exit 1
fi
