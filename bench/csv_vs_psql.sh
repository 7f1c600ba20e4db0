#!/bin/sh
# CSV export of a PostgreSQL table against psql's own
# \copy (SELECT ...) TO ... CSV, on the generated benchmark table at 100,000
# and 1,000,000 rows, in a throwaway cluster (tests/servers/lib/with_servers.sh):
# wall time, their ratio, client CPU time and peak memory of each program.
# Usage: bench/csv_vs_psql.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
if [ -z "${TABULON_PG_DIR:-}" ]; then
    exec /bin/sh tests/servers/lib/with_servers.sh /bin/sh bench/csv_vs_psql.sh "$@"
fi
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"

# measure LOG: "wall-seconds cpu-seconds max-RSS-KiB" from the output of /usr/bin/time -v.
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

columns='"ID", "Code", "Descr", "Weight", "Price", "Day", "Stamp", "Flag"'
printf '%9s %9s %9s %6s %9s %9s %11s %11s\n' rows tab_wall psql_wall ratio tab_cpu psql_cpu tab_MiB psql_MiB
for rows in 100000 1000000; do
    db="$WORK/bench_$rows.db"
    [ -s "$db" ] || bench/make_bench_db.sh "$rows" "$db"
    psql -X -q -v ON_ERROR_STOP=1 -c 'DROP TABLE IF EXISTS bench' -c 'CREATE TABLE bench ("ID" integer,
        "Code" varchar(10), "Descr" varchar(80), "Weight" double precision, "Price" money, "Day" date,
        "Stamp" timestamp, "Flag" boolean)'
    sqlite3 -csv -nullvalue '\N' "$db" "SELECT ID, Code, Descr, Weight, Price, Day, Stamp,
        CASE Flag WHEN 1 THEN 't' WHEN 0 THEN 'f' END FROM bench" |
        psql -X -q -v ON_ERROR_STOP=1 -c "\\copy bench ($columns) FROM STDIN WITH (FORMAT csv, NULL '\\N')"
    psql -X -q -c 'VACUUM ANALYZE bench'
    # Both read the table once before the timed runs, so both find it in the cache.
    psql -X -q -c "\\copy (SELECT * FROM bench) TO '/dev/null' CSV"
    /usr/bin/time -v "$TABULON" export --db "postgresql:///$PGDATABASE" --table bench --format csv \
        -o "$WORK/tabulon.csv" --quiet 2>"$WORK/tabulon.time"
    /usr/bin/time -v psql -X -q -c "\\copy (SELECT * FROM bench) TO '$WORK/psql.csv' CSV" 2>"$WORK/psql.time"
    [ "$(wc -l <"$WORK/tabulon.csv")" -eq $((rows + 1)) ] || { echo "tabulon wrote $(wc -l <"$WORK/tabulon.csv") lines" >&2; exit 1; }
    set -- $(measure "$WORK/tabulon.time") $(measure "$WORK/psql.time")
    awk -v rows="$rows" -v tw="$1" -v tc="$2" -v tr="$3" -v pw="$4" -v pc="$5" -v pr="$6" 'BEGIN {
        printf "%9d %9.2f %9.2f %6.2f %9.2f %9.2f %11.1f %11.1f\n",
            rows, tw, pw, (pw > 0 ? tw / pw : 0), tc, pc, tr / 1024, pr / 1024 }'
done
