#!/bin/sh
# The RTF export on a generated table of 1,000,000 rows: throughput in MB/s
# against copying a file of the same size with cat, peak memory at 100,000 and
# at 1,000,000 rows, and the cost of one colour first met at the last record
# (one late insertion into the colour table at the head of a large file).
# Usage: bench/rtf_export.sh [BUILD_DIR]   (needs the tabulon and tabulon_bench targets)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
TABULON=$BUILD/cli/tabulon
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

generate() {  # FILE ROWS
  sqlite3 "$1" "CREATE TABLE big (id INTEGER, name VARCHAR(30), amount FLOAT, born DATE, note TEXT);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
    INSERT INTO big SELECT i, 'Customer ' || i, i * 1.25, date('2000-01-01', '+' || (i % 9000) || ' days'),
      CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 'M' || char(252) || 'nchen {' || i || '}' ELSE 'plain note' END FROM n;"
}

measure() {  # ROWS -> prints "seconds peak_kib bytes"
  /usr/bin/time -f '%e %M' -o "$WORK/time" "$TABULON" export --db "$WORK/big$1.db" --table big --format rtf \
    -o "$WORK/big$1.rtf" --quiet
  echo "$(cat "$WORK/time") $(stat -c %s "$WORK/big$1.rtf")"
}

generate "$WORK/big100000.db" 100000
generate "$WORK/big1000000.db" 1000000

set -- $(measure 100000); small_kib=$2
set -- $(measure 1000000); seconds=$1; peak_kib=$2; bytes=$3
start=$(date +%s.%N)
cat "$WORK/big1000000.rtf" > "$WORK/copy.rtf"
sync "$WORK/copy.rtf"
end=$(date +%s.%N)

awk -v s="$seconds" -v b="$bytes" -v c0="$start" -v c1="$end" -v p="$peak_kib" -v q="$small_kib" 'BEGIN {
  cat = c1 - c0; mb = b / 1e6
  printf "rtf export, 1,000,000 rows: %.1f MB in %.2f s = %.1f MB/s\n", mb, s, mb / s
  printf "cat of the same file: %.3f s = %.0f MB/s; export takes %.1f times as long\n", cat, mb / cat, s / cat
  printf "peak memory: %d KiB at 100,000 rows, %d KiB at 1,000,000 rows\n", q, p
}'

TABULON_BENCH_DB=$WORK/big1000000.db "$BUILD/bench/tabulon_bench" --benchmark_filter='RTF'
