#!/bin/sh
# CSV export of the generated table against sqlite3's ".mode csv" and pandas'
# to_csv reading the same table, 100,000 and 1,000,000 rows: wall time,
# ratios and peak memory, all from one run.
# Usage: bench/csv_vs_peers.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
. bench/timing.sh

printf '%10s %10s %10s %10s %9s %9s %11s %11s %11s\n' rows tabulon_s sqlite3_s pandas_s vs_sqlite vs_pandas \
    tabulon_MiB sqlite3_MiB pandas_MiB
for rows in 100000 1000000; do
    db="$WORK/bench_$rows.db"
    [ -s "$db" ] || bench/make_bench_db.sh "$rows" "$db"
    cat "$db" >/dev/null
    /usr/bin/time -v "$TABULON" export --db "$db" --table bench --format csv -o "$WORK/tabulon.csv" --quiet \
        2>"$WORK/tabulon.time"
    /usr/bin/time -v sqlite3 -csv -header "$db" "select * from bench" >"$WORK/sqlite3.csv" 2>"$WORK/sqlite3.time"
    /usr/bin/time -v /usr/bin/python3 -c '
import sqlite3, sys, pandas
pandas.read_sql_query("select * from bench", sqlite3.connect(sys.argv[1])).to_csv(sys.argv[2], index=False)
' "$db" "$WORK/pandas.csv" 2>"$WORK/pandas.time"
    set -- $(measure "$WORK/tabulon.time") $(measure "$WORK/sqlite3.time") $(measure "$WORK/pandas.time")
    awk -v rows="$rows" -v ts="$1" -v tr="$2" -v ss="$3" -v sr="$4" -v ps="$5" -v pr="$6" 'BEGIN {
        printf "%10d %10.2f %10.2f %10.2f %9.2f %9.2f %11.1f %11.1f %11.1f\n",
            rows, ts, ss, ps, (ss > 0 ? ts / ss : 0), (ts > 0 ? ps / ts : 0), tr / 1024, sr / 1024, pr / 1024 }'
done
