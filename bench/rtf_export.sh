#!/bin/sh
# The RTF export of the generated table (make_bench_db.sh) of 1,000,000 rows:
# throughput in MB/s against copying a file of the same size with cat, peak
# memory at 100,000 and at 1,000,000 rows, and the cost of one colour first met
# at the last record (one late insertion into the colour table at the head of
# a large file), from tabulon_bench.
# Usage: bench/rtf_export.sh [BUILD_DIR] [WORK_DIR]   (build tabulon and tabulon_bench first)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] && [ -x "$BUILD/bench/tabulon_bench" ] || { echo "build tabulon and tabulon_bench first" >&2; exit 1; }
mkdir -p "$WORK"

# export ROWS: "wall_s user_s sys_s peak_KiB bytes"
export_rtf() {
    db="$WORK/bench_$1.db"
    [ -s "$db" ] || bench/make_bench_db.sh "$1" "$db"
    cat "$db" >/dev/null
    /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$TABULON" export --db "$db" --table bench --format rtf \
        -o "$WORK/bench_$1.rtf" --quiet
    echo "$(cat "$WORK/time") $(stat -c %s "$WORK/bench_$1.rtf")"
}

set -- $(export_rtf 100000); small_peak=$4
set -- $(export_rtf 1000000); wall=$1; cpu_user=$2; cpu_sys=$3; peak=$4; bytes=$5
/usr/bin/time -f '%e %U %S' -o "$WORK/cat.time" sh -c "cat '$WORK/bench_1000000.rtf' > '$WORK/copy.rtf' && sync '$WORK/copy.rtf'"
read -r cat_wall cat_user cat_sys < "$WORK/cat.time"
rm -f "$WORK/copy.rtf"

awk -v w="$wall" -v c="$cpu_user $cpu_sys" -v b="$bytes" -v cw="$cat_wall" -v cc="$cat_user $cat_sys" \
    -v p="$peak" -v q="$small_peak" 'BEGIN {
    split(c, t, " "); c = t[1] + t[2]; split(cc, t, " "); ccpu = t[1] + t[2]; mb = b / 1e6
    printf "rtf export of 1,000,000 rows: %.1f MB in %.2f s wall (%.2f s CPU): %.1f MB/s wall, %.1f MB/s CPU\n", mb, w, c, mb / w, mb / c
    printf "cat copy of that file: %.2f s wall (%.2f s CPU); the export takes %.1f times as long (wall)\n", cw, ccpu, w / cw
    printf "peak memory: %d KiB at 100,000 rows, %d KiB at 1,000,000 rows\n", q, p
}'

TABULON_BENCH_DB="$WORK/bench_1000000.db" "$BUILD/bench/tabulon_bench" --benchmark_filter='RTF'
