#!/bin/sh
# CSV, HTML, SQL and TXT exports against the sqlite3 shell's own modes on the
# generated table, 100,000 and 1,000,000 rows. Each round runs tabulon and the
# shell back to back (paired: a busy neighbour slows both), RUNS rounds; the
# table shows the medians of wall time and CPU time (user + system), the median
# of the paired ratios, and peak memory. TXT (two passes) is also given as a
# ratio to tabulon's own CSV time. With THREADS=1 tabulon runs on one core
# (taskset), which takes the single-thread path.
# Usage: [RUNS=5] [THREADS=1] bench/vs_sqlite3.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
RUNS=${RUNS:-5}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
PIN=
[ "${THREADS:-}" = 1 ] && PIN="taskset -c 0"

# timed NAME COMMAND...: runs the command with its output in $WORK/NAME.out,
# appends "wall cpu peak_KiB" to $WORK/NAME.times.
timed() {
    name=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$@" >"$WORK/$name.out" 2>"$WORK/err" ||
        { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$WORK/time" >>"$WORK/$name.times"
}

# median FILE COLUMN
median() { sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# paired FILE_A FILE_B COLUMN: median of the ratios A/B round by round.
paired() {
    paste "$1" "$2" | awk -v c="$3" '{ n = split($0, f, /[ \t]+/); h = n / 2; print (f[h + c] > 0 ? f[c] / f[h + c] : 0) }' |
        sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

printf '%-5s %8s %9s %9s %6s %9s %9s %6s %8s %8s\n' format rows tab_wall sq3_wall ratio tab_cpu sq3_cpu ratio tab_MiB sq3_MiB
for rows in 100000 1000000; do
    db="$WORK/bench_$rows.db"
    [ -s "$db" ] || bench/make_bench_db.sh "$rows" "$db"
    cat "$db" >/dev/null
    rm -f "$WORK"/*.times
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        for format in csv html sql txt; do
            timed "tab_$format" $PIN "$TABULON" export --db "$db" --table bench --format "$format" -o "$WORK/tabulon.$format" --quiet
            case $format in
                csv) timed sq3_csv sqlite3 -csv -header "$db" "select * from bench" ;;
                html) timed sq3_html sqlite3 -html -header "$db" "select * from bench" ;;
                sql) timed sq3_sql sqlite3 "$db" ".mode insert bench" "select * from bench" ;;
                txt) timed sq3_txt sqlite3 -column -header "$db" "select * from bench" ;;
            esac
        done
        i=$((i + 1))
    done
    for format in csv html sql txt; do
        t="$WORK/tab_$format.times" s="$WORK/sq3_$format.times"
        printf '%-5s %8d %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %8.1f %8.1f\n' "$format" "$rows" \
            "$(median "$t" 1)" "$(median "$s" 1)" "$(paired "$t" "$s" 1)" \
            "$(median "$t" 2)" "$(median "$s" 2)" "$(paired "$t" "$s" 2)" \
            "$(median "$t" 3 | awk '{ print $1 / 1024 }')" "$(median "$s" 3 | awk '{ print $1 / 1024 }')"
    done
    printf 'txt/csv %6d wall %.2f  cpu %.2f (tabulon TXT time over its CSV time, paired)\n' "$rows" \
        "$(paired "$WORK/tab_txt.times" "$WORK/tab_csv.times" 1)" "$(paired "$WORK/tab_txt.times" "$WORK/tab_csv.times" 2)"
done
