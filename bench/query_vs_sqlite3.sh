#!/bin/sh
# Queries (--query) exported to CSV and JSON Lines against the sqlite3 shell's
# "-csv" and "-json" output of the same query, on the generated table at
# 1,000,000 rows: a slow query (the whole table in random order), a fast one
# (the table as stored) and one whose columns are typed from their values
# (expressions, kept in the spool on Open). Each round runs tabulon and the
# shell back to back (paired: a busy neighbour slows both), RUNS rounds; the
# table shows the medians of wall and CPU time and the median of the paired
# wall ratios. TXT and DBF, which read a query twice (it runs once, its rows
# kept for the second pass), are shown against tabulon's own CSV of the query.
# Usage: [RUNS=5] [ROWS=1000000] bench/query_vs_sqlite3.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
RUNS=${RUNS:-5}
ROWS=${ROWS:-1000000}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
db="$WORK/bench_$ROWS.db"
[ -s "$db" ] || bench/make_bench_db.sh "$ROWS" "$db"
cat "$db" >/dev/null

# timed NAME COMMAND...: runs the command with its output in $WORK/NAME.out,
# appends "wall cpu" to $WORK/NAME.times.
timed() {
    name=$1
    shift
    /usr/bin/time -f '%e %U %S' -o "$WORK/time" "$@" >"$WORK/$name.out" 2>"$WORK/err" ||
        { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$WORK/time" >>"$WORK/$name.times"
}

median() { sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# paired FILE_A FILE_B: median of the wall ratios A/B round by round.
paired() {
    paste "$1" "$2" | awk '{ print ($3 > 0 ? $1 / $3 : 0) }' |
        sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

slow="select * from bench order by random()"
fast="select * from bench"
typed="select ID, Code || '' as Code, Weight * 2 as Weight, Price, Day from bench"

rm -f "$WORK"/*.times
i=0
while [ "$i" -lt "$RUNS" ]; do
    for q in slow fast typed; do
        eval "sql=\$$q"
        timed "tab_${q}_csv" "$TABULON" export --db "$db" --query "$sql" --format csv -o "$WORK/q.csv" --quiet
        timed "sq3_${q}_csv" sqlite3 -csv -header "$db" "$sql"
        timed "tab_${q}_jsonl" "$TABULON" export --db "$db" --query "$sql" --format jsonl -o "$WORK/q.jsonl" --quiet
        timed "sq3_${q}_jsonl" sqlite3 -json "$db" "$sql"
    done
    for format in txt dbf; do
        timed "tab_slow_$format" "$TABULON" export --db "$db" --query "$slow" --format "$format" -o "$WORK/q.$format" --quiet
    done
    i=$((i + 1))
done

printf '%-6s %-6s %9s %9s %9s %9s %11s\n' query format tab_wall sq3_wall tab_cpu sq3_cpu wall_ratio
for q in slow fast typed; do
    for format in csv jsonl; do
        t="$WORK/tab_${q}_$format.times" s="$WORK/sq3_${q}_$format.times"
        printf '%-6s %-6s %9.2f %9.2f %9.2f %9.2f %11.2f\n' "$q" "$format" "$(median "$t" 1)" "$(median "$s" 1)" \
            "$(median "$t" 2)" "$(median "$s" 2)" "$(paired "$t" "$s")"
    done
done
for format in txt dbf; do
    printf '%-6s %-6s %9.2f %9s %9.2f %9s %11.2f (over tabulon CSV of the query)\n' slow "$format" \
        "$(median "$WORK/tab_slow_$format.times" 1)" - "$(median "$WORK/tab_slow_$format.times" 2)" - \
        "$(paired "$WORK/tab_slow_$format.times" "$WORK/tab_slow_csv.times")"
done
