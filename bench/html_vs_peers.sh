#!/bin/sh
# The HTML export against the tools a user would pick instead, on the same
# generated table of 1,000,000 rows: sqlite3's ".mode html" and pandas'
# to_html. Wall time, ratio to sqlite3, peak memory (also at 100,000 rows, to
# show it stays flat) and output size; the split export (MaxRecords, index page)
# is measured as well. CPU time (user + system) is given beside the wall time:
# on a shared machine it is the steadier of the two.
# Usage: bench/html_vs_peers.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"

# run NAME COMMAND...: runs the command under /usr/bin/time, prints
# "wall_seconds cpu_seconds peak_KiB".
run() {
    name=$1; shift
    /usr/bin/time -f '%e %U %S %M' -o "$WORK/$name.time" "$@"
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$WORK/$name.time"
}

size() { du -cb "$@" | tail -1 | cut -f1; }

for rows in 100000 1000000; do
    [ -s "$WORK/bench$rows.db" ] || bench/make_bench_db.sh "$rows" "$WORK/bench$rows.db"
done
db="$WORK/bench1000000.db"
cat "$db" >/dev/null

set -- $(run small "$TABULON" export --db "$WORK/bench100000.db" --table bench --format html -o "$WORK/small.html" --quiet)
small_kib=$3
set -- $(run tabulon "$TABULON" export --db "$db" --table bench --format html -o "$WORK/tabulon.html" --quiet)
t_s=$1 t_c=$2 t_kib=$3 t_b=$(size "$WORK/tabulon.html")
mkdir -p "$WORK/split"
set -- $(run split "$TABULON" export --db "$db" --table bench --format html -o "$WORK/split/list.html" --quiet \
    --set MaxRecords=10000 --set GenerateIndex=true)
p_s=$1 p_c=$2 p_kib=$3 p_b=$(size "$WORK"/split/*.html)
set -- $(run sqlite3 sh -c "sqlite3 '$db' '.mode html' 'select * from bench' >'$WORK/sqlite3.html'")
s_s=$1 s_c=$2 s_kib=$3 s_b=$(size "$WORK/sqlite3.html")
set -- $(run pandas /usr/bin/python3 -c "
import sqlite3, pandas
pandas.read_sql_query('select * from bench', sqlite3.connect('$db')).to_html('$WORK/pandas.html', index=False)")
d_s=$1 d_c=$2 d_kib=$3 d_b=$(size "$WORK/pandas.html")

awk -v ts="$t_s" -v tc="$t_c" -v tk="$t_kib" -v tb="$t_b" -v ps="$p_s" -v pc="$p_c" -v pk="$p_kib" -v pb="$p_b" \
    -v ss="$s_s" -v sc="$s_c" -v sk="$s_kib" -v sb="$s_b" -v ds="$d_s" -v dc="$d_c" -v dk="$d_kib" -v db="$d_b" \
    -v small="$small_kib" 'BEGIN {
    printf "1,000,000 rows        %8s %7s %8s %7s %9s %10s\n", "wall s", "ratio", "CPU s", "ratio", "peak MiB", "output MB"
    line("tabulon --format html", ts, tc, tk, tb)
    line("  MaxRecords=10000", ps, pc, pk, pb)
    line("sqlite3 .mode html", ss, sc, sk, sb)
    line("pandas to_html", ds, dc, dk, db)
    printf "(ratios to sqlite3; the split export writes 100 pages and an index)\n"
    printf "pandas takes %.1f times the wall time and %.1f times the CPU time of tabulon\n", ds / ts, dc / tc
    printf "tabulon peak memory: %.1f MiB at 100,000 rows, %.1f MiB at 1,000,000 rows\n", small / 1024, tk / 1024
}
function line(name, wall, cpu, kib, bytes) {
    printf "%-21s %8.2f %6.2fx %8.2f %6.2fx %9.1f %10.1f\n", name, wall, wall / ss, cpu, cpu / sc, kib / 1024, bytes / 1e6
}'
