#!/bin/sh
# The XLSX export against pandas' to_excel with the xlsxwriter engine (the
# tool a user would pick instead) on the generated table at 1,000,000 rows:
# each program runs whole, once; wall time, CPU time and peak memory. tabulon
# also runs at 100,000 rows, to show that its memory stays flat.
# Usage: bench/xlsx_vs_pandas.sh [BUILD_DIR] [WORK_DIR]   (needs the tabulon target built)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-build}" && pwd)
WORK=${2:-$(mktemp -d)}
TABULON=$BUILD/cli/tabulon
ROWS=1000000
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
[ -s "$WORK/bench_100000.db" ] || "$HERE/make_bench_db.sh" 100000 "$WORK/bench_100000.db"
[ -s "$WORK/bench_$ROWS.db" ] || "$HERE/make_bench_db.sh" "$ROWS" "$WORK/bench_$ROWS.db"

# run NAME COMMAND...: prints "NAME wall cpu peak_kib".
run() {
  name=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" ||
    { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
  awk -v n="$name" '{ printf "%s %s %.2f %s\n", n, $1, $2 + $3, $4 }' "$WORK/time"
}

{
  run tabulon_100000 "$TABULON" export --db "$WORK/bench_100000.db" --table bench --format xlsx -o "$WORK/small.xlsx" --quiet
  run tabulon "$TABULON" export --db "$WORK/bench_$ROWS.db" --table bench --format xlsx -o "$WORK/tabulon.xlsx" --quiet
  run pandas_xlsxwriter /usr/bin/python3 -W ignore -c "
import sqlite3, sys, pandas
frame = pandas.read_sql_query('SELECT * FROM bench', sqlite3.connect(sys.argv[1]))
frame.to_excel(sys.argv[2], engine='xlsxwriter', index=False)" "$WORK/bench_$ROWS.db" "$WORK/pandas.xlsx"
} >"$WORK/results"

awk -v rows="$ROWS" '
  { wall[$1] = $2; cpu[$1] = $3; kib[$1] = $4 }
  END {
    printf "%d rows of the generated table to .xlsx, one whole run each\n", rows
    printf "%-18s %9s %9s %11s\n", "program", "wall s", "cpu s", "peak MiB"
    n = split("tabulon pandas_xlsxwriter", order, " ")
    for (i = 1; i <= n; i++) printf "%-18s %9.2f %9.2f %11.1f\n", order[i], wall[order[i]], cpu[order[i]], kib[order[i]] / 1024
    printf "pandas+xlsxwriter / tabulon: %.1fx wall, %.1fx cpu (target: at least 5x)\n",
      wall["pandas_xlsxwriter"] / (wall["tabulon"] > 0 ? wall["tabulon"] : 0.01),
      cpu["pandas_xlsxwriter"] / (cpu["tabulon"] > 0 ? cpu["tabulon"] : 0.01)
    printf "tabulon peak memory: %.1f MiB at 100,000 rows, %.1f MiB at %d rows\n", kib["tabulon_100000"] / 1024, kib["tabulon"] / 1024, rows
  }' "$WORK/results"
