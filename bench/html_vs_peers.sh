#!/bin/sh
# The HTML export against the tools a user would pick instead, on the same
# generated table of 1,000,000 rows: sqlite3's ".mode html" and pandas'
# to_html. Wall time, ratio to sqlite3, peak memory (also at 100,000 rows, to
# show it stays flat) and output size; the split export (MaxRecords, index page)
# is measured as well.
# Usage: bench/html_vs_peers.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"

generate() {  # FILE ROWS
    rm -f "$1"
    sqlite3 "$1" "CREATE TABLE bench (id INTEGER, name VARCHAR(30), amount FLOAT, price MONEY, born DATE,
        stamp DATETIME, paid BOOLEAN, note TEXT);
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
      INSERT INTO bench SELECT i, 'Customer ' || i, i * 1.25, (i % 100000) / 100.0,
        date('2000-01-01', '+' || (i % 9000) || ' days'),
        datetime('2000-01-01', '+' || (i % 500000) || ' minutes'), i % 2,
        CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 'M' || char(252) || 'nchen <' || i || '> & co' ELSE 'plain note' END
      FROM n;"
}

# run NAME COMMAND...: runs the command under /usr/bin/time, prints "seconds peak_KiB".
run() {
    name=$1; shift
    /usr/bin/time -f '%e %M' -o "$WORK/$name.time" "$@"
    cat "$WORK/$name.time"
}

size() { du -cb "$@" | tail -1 | cut -f1; }

for rows in 100000 1000000; do
    [ -s "$WORK/bench$rows.db" ] || generate "$WORK/bench$rows.db" "$rows"
done
db="$WORK/bench1000000.db"
cat "$db" >/dev/null

set -- $(run small "$TABULON" export --db "$WORK/bench100000.db" --table bench --format html -o "$WORK/small.html" --quiet)
small_kib=$2
set -- $(run tabulon "$TABULON" export --db "$db" --table bench --format html -o "$WORK/tabulon.html" --quiet)
t_s=$1 t_kib=$2 t_b=$(size "$WORK/tabulon.html")
mkdir -p "$WORK/split"
set -- $(run split "$TABULON" export --db "$db" --table bench --format html -o "$WORK/split/list.html" --quiet \
    --set MaxRecords=10000 --set GenerateIndex=true)
p_s=$1 p_kib=$2 p_b=$(size "$WORK"/split/*.html)
set -- $(run sqlite3 sh -c "sqlite3 '$db' '.mode html' 'select * from bench' >'$WORK/sqlite3.html'")
s_s=$1 s_kib=$2 s_b=$(size "$WORK/sqlite3.html")
set -- $(run pandas /usr/bin/python3 -c "
import sqlite3, pandas
pandas.read_sql_query('select * from bench', sqlite3.connect('$db')).to_html('$WORK/pandas.html', index=False)")
d_s=$1 d_kib=$2 d_b=$(size "$WORK/pandas.html")

awk -v ts="$t_s" -v tk="$t_kib" -v tb="$t_b" -v ps="$p_s" -v pk="$p_kib" -v pb="$p_b" \
    -v ss="$s_s" -v sk="$s_kib" -v sb="$s_b" -v ds="$d_s" -v dk="$d_kib" -v db="$d_b" -v small="$small_kib" 'BEGIN {
    printf "1,000,000 rows          %9s %11s %9s %10s\n", "seconds", "vs sqlite3", "peak MiB", "output MB"
    printf "tabulon --format html   %9.2f %10.2fx %9.1f %10.1f\n", ts, ts / ss, tk / 1024, tb / 1e6
    printf "  MaxRecords=10000      %9.2f %10.2fx %9.1f %10.1f  (100 pages and an index)\n", ps, ps / ss, pk / 1024, pb / 1e6
    printf "sqlite3 .mode html      %9.2f %10.2fx %9.1f %10.1f\n", ss, 1, sk / 1024, sb / 1e6
    printf "pandas to_html          %9.2f %10.2fx %9.1f %10.1f\n", ds, ds / ss, dk / 1024, db / 1e6
    printf "pandas takes %.1f times as long as tabulon\n", ds / ts
    printf "tabulon peak memory: %.1f MiB at 100,000 rows, %.1f MiB at 1,000,000 rows\n", small / 1024, tk / 1024
}'
