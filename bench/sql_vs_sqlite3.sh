#!/bin/sh
# SQL script export against sqlite3's own ".mode insert" on the same generated
# table, 100,000 and 1,000,000 rows: wall time, their ratio and peak memory.
# Usage: bench/sql_vs_sqlite3.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"

# measure LOG: "seconds max-RSS-KiB" from the output of /usr/bin/time -v.
measure() {
    awk -F': ' '
        /Elapsed \(wall clock\) time/ {
            n = split($2, p, ":"); s = 0
            for (i = 1; i <= n; i++) s = s * 60 + p[i]
        }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%.2f %d\n", s, rss }' "$1"
}

printf '%10s %12s %12s %7s %14s %14s %12s %12s\n' rows tabulon_s sqlite3_s ratio tabulon_MiB sqlite3_MiB tabulon_MB sqlite3_MB
for rows in 100000 1000000; do
    db="$WORK/bench_$rows.db"
    [ -s "$db" ] || bench/make_bench_db.sh "$rows" "$db"
    cat "$db" >/dev/null
    /usr/bin/time -v "$TABULON" export --db "$db" --table bench --format sql -o "$WORK/tabulon.sql" --quiet \
        2>"$WORK/tabulon.time"
    /usr/bin/time -v sqlite3 "$db" ".mode insert bench" "select * from bench" >"$WORK/sqlite3.sql" \
        2>"$WORK/sqlite3.time"
    set -- $(measure "$WORK/tabulon.time") $(measure "$WORK/sqlite3.time")
    awk -v rows="$rows" -v ts="$1" -v tr="$2" -v ss="$3" -v sr="$4" \
        -v tb="$(stat -c %s "$WORK/tabulon.sql")" -v sb="$(stat -c %s "$WORK/sqlite3.sql")" 'BEGIN {
        printf "%10d %12.2f %12.2f %7.2f %14.1f %14.1f %12.1f %12.1f\n",
            rows, ts, ss, (ss > 0 ? ts / ss : 0), tr / 1024, sr / 1024, tb / 1e6, sb / 1e6 }'
done
