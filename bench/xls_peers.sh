#!/bin/sh
# The Excel export against the tools a user would pick instead, on the
# generated table at 16,000 rows (an Excel 2.x worksheet holds 16,384):
# pandas' to_excel with the xlwt engine, and Gnumeric's ssconvert from a CSV
# file written by sqlite3. Each program runs whole, best of three; peak memory
# of tabulon at 1,000 and at 16,000 rows shows that it stays flat.
# Usage: bench/xls_peers.sh [BUILD_DIR]   (needs the tabulon target built)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-build}" && pwd)
TABULON=$BUILD/cli/tabulon
ROWS=16000
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

"$HERE/make_bench_db.sh" 1000 "$WORK/small.db"
"$HERE/make_bench_db.sh" "$ROWS" "$WORK/bench.db"
sqlite3 -csv -header "$WORK/bench.db" "SELECT * FROM bench" >"$WORK/bench.csv"

# best NAME COMMAND...: runs the command three times, prints "NAME seconds peak_kib" of the fastest run.
best() {
  name=$1
  shift
  for run in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$WORK/time.$run" "$@" >/dev/null 2>"$WORK/err" ||
      { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
  done
  sort -n "$WORK/time.1" "$WORK/time.2" "$WORK/time.3" | head -1 | sed "s/^/$name /"
}

{
  best tabulon "$TABULON" export --db "$WORK/bench.db" --table bench --format xls -o "$WORK/tabulon.xls" --quiet
  best tabulon_1000 "$TABULON" export --db "$WORK/small.db" --table bench --format xls -o "$WORK/small.xls" --quiet
  best pandas_xlwt /usr/bin/python3 -W ignore -c "
import sqlite3, sys, pandas
frame = pandas.read_sql_query('SELECT * FROM bench', sqlite3.connect(sys.argv[1]))
frame.to_excel(sys.argv[2], engine='xlwt', index=False)" "$WORK/bench.db" "$WORK/pandas.xls"
  best ssconvert ssconvert "$WORK/bench.csv" "$WORK/ssconvert.xls"
} >"$WORK/results"

awk -v rows="$ROWS" '
  { secs[$1] = $2; kib[$1] = $3 }
  END {
    printf "%d rows of the generated table to .xls, best of three whole runs\n", rows
    printf "%-14s %9s %11s\n", "program", "seconds", "peak MiB"
    n = split("tabulon pandas_xlwt ssconvert", order, " ")
    for (i = 1; i <= n; i++) printf "%-14s %9.2f %11.1f\n", order[i], secs[order[i]], kib[order[i]] / 1024
    t = secs["tabulon"] > 0 ? secs["tabulon"] : 0.01
    printf "pandas+xlwt / tabulon: %.1fx   ssconvert / tabulon: %.1fx\n", secs["pandas_xlwt"] / t, secs["ssconvert"] / t
    printf "tabulon peak memory: %.1f MiB at 1,000 rows, %.1f MiB at %d rows\n", kib["tabulon_1000"] / 1024, kib["tabulon"] / 1024, rows
  }' "$WORK/results"
