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

# measure LOG: "wall-seconds cpu-seconds max-RSS-KiB" from the output of /usr/bin/time -v.
# CPU time (user + system) is shown beside wall time: on a shared machine it is
# the steadier of the two.
measure() {
    awk -F': ' '
        /Elapsed \(wall clock\) time/ {
            n = split($2, p, ":"); s = 0
            for (i = 1; i <= n; i++) s = s * 60 + p[i]
        }
        /User time \(seconds\)|System time \(seconds\)/ { cpu += $2 }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%.2f %.2f %d\n", s, cpu, rss }' "$1"
}

printf '%9s %9s %9s %6s %9s %9s %6s %11s %11s %10s %10s\n' rows tab_wall sq3_wall ratio tab_cpu sq3_cpu ratio tab_MiB sq3_MiB tab_MB sq3_MB
for rows in 100000 1000000; do
    db="$WORK/bench_$rows.db"
    [ -s "$db" ] || bench/make_bench_db.sh "$rows" "$db"
    cat "$db" >/dev/null
    /usr/bin/time -v "$TABULON" export --db "$db" --table bench --format sql -o "$WORK/tabulon.sql" --quiet \
        2>"$WORK/tabulon.time"
    /usr/bin/time -v sqlite3 "$db" ".mode insert bench" "select * from bench" >"$WORK/sqlite3.sql" \
        2>"$WORK/sqlite3.time"
    set -- $(measure "$WORK/tabulon.time") $(measure "$WORK/sqlite3.time")
    awk -v rows="$rows" -v tw="$1" -v tc="$2" -v tr="$3" -v sw="$4" -v sc="$5" -v sr="$6" \
        -v tb="$(stat -c %s "$WORK/tabulon.sql")" -v sb="$(stat -c %s "$WORK/sqlite3.sql")" 'BEGIN {
        printf "%9d %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %11.1f %11.1f %10.1f %10.1f\n",
            rows, tw, sw, (sw > 0 ? tw / sw : 0), tc, sc, (sc > 0 ? tc / sc : 0),
            tr / 1024, sr / 1024, tb / 1e6, sb / 1e6 }'
done
