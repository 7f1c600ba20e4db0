#!/bin/sh
# The XML and LaTeX exports against what a user would pick instead, on the
# generated table at 1,000,000 rows: pandas' to_xml and to_latex after
# read_sql_query. One whole run of each program, in the same run of this
# script, timed in processor seconds (user + system: the machine is shared,
# wall time says more about the neighbours than about the program); peak memory of tabulon at 10,000 and at 1,000,000 rows shows that
# it stays flat. Then the clipboard export at 10,000 and 100,000 records
# (Google Benchmark, in-memory clipboard), whose ratio should stay near ten.
# Usage: bench/text_peers.sh [BUILD_DIR]   (builds the tabulon and tabulon_bench targets)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-build}" && pwd)
ROWS=1000000
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cmake --build "$BUILD" --target tabulon tabulon_bench -j2 >/dev/null
TABULON=$BUILD/cli/tabulon

"$HERE/make_bench_db.sh" 10000 "$WORK/small.db"
"$HERE/make_bench_db.sh" "$ROWS" "$WORK/bench.db"

# run NAME COMMAND...: runs the command once, prints "NAME cpu_seconds peak_kib wall_seconds".
run() {
  name=$1
  shift
  /usr/bin/time -f '%U %S %M %e' -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" ||
    { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
  awk -v name="$name" '{ print name, $1 + $2, $3, $4 }' "$WORK/time"
}

{
  for format in xml tex; do
    run "tabulon_$format" "$TABULON" export --db "$WORK/bench.db" --table bench --format $format -o "$WORK/t.$format" --quiet
    run "tabulon_${format}_10000" "$TABULON" export --db "$WORK/small.db" --table bench --format $format -o "$WORK/s.$format" --quiet
  done
  run pandas_xml /usr/bin/python3 -W ignore -c "
import sqlite3, sys, pandas
frame = pandas.read_sql_query('SELECT * FROM bench', sqlite3.connect(sys.argv[1]))
frame.to_xml(sys.argv[2], index=False, parser='etree')" "$WORK/bench.db" "$WORK/p.xml"
  run pandas_tex /usr/bin/python3 -W ignore -c "
import sqlite3, sys, pandas
frame = pandas.read_sql_query('SELECT * FROM bench', sqlite3.connect(sys.argv[1]))
frame.to_latex(sys.argv[2], index=False)" "$WORK/bench.db" "$WORK/p.tex"
} >"$WORK/results"

awk -v rows="$ROWS" '
  { secs[$1] = $2; kib[$1] = $3; wall[$1] = $4 }
  END {
    printf "%d rows of the generated table, one whole run of each program\n", rows
    printf "%-16s %12s %13s %11s\n", "program", "CPU seconds", "wall seconds", "peak MiB"
    n = split("tabulon_xml pandas_xml tabulon_tex pandas_tex", order, " ")
    for (i = 1; i <= n; i++)
      printf "%-16s %12.2f %13.2f %11.1f\n", order[i], secs[order[i]], wall[order[i]], kib[order[i]] / 1024
    for (i = 1; i <= 2; i++) {
      f = i == 1 ? "xml" : "tex"
      t = secs["tabulon_" f] > 0 ? secs["tabulon_" f] : 0.01
      printf "pandas / tabulon, %s: %.1fx   tabulon peak memory: %.1f MiB at 10,000 rows, %.1f MiB at %d rows\n",
             f, secs["pandas_" f] / t, kib["tabulon_" f "_10000"] / 1024, kib["tabulon_" f] / 1024, rows
    }
  }' "$WORK/results"

echo
TABULON_BENCH_DB="$WORK/bench.db" "$BUILD/bench/tabulon_bench" --benchmark_filter=BM_ClipboardExport \
  --benchmark_format=csv 2>/dev/null >"$WORK/clipboard.csv"
awk -F, '
  /^"BM_ClipboardExport/ {
    split($1, part, "[:/]"); records = part[3]; fixed = part[5]; ms[records "," fixed] = $4
    printf "clipboard export, %s, %6d records: %8.1f ms CPU\n", fixed ? "fixed" : "separated", records, $4
  }
  END {
    for (f = 0; f <= 1; f++)
      printf "clipboard export, %s: 100,000 records take %.1fx the time of 10,000\n",
             f ? "fixed" : "separated", ms["100000," f] / ms["10000," f]
  }' "$WORK/clipboard.csv"
