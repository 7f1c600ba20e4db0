#!/bin/sh
# JSON Lines (and JSON) export against sqlite3's own "-json" output of the
# same generated table at 1,000,000 rows: wall time, CPU time, their ratio to
# sqlite3's and peak memory, one whole run each.
# Usage: bench/jsonl_vs_sqlite3.sh [BUILD_DIR] [WORK_DIR]   (needs the tabulon target built)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-build}" && pwd)
WORK=${2:-$(mktemp -d)}
TABULON=$BUILD/cli/tabulon
ROWS=1000000
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
db="$WORK/bench_$ROWS.db"
[ -s "$db" ] || "$HERE/make_bench_db.sh" "$ROWS" "$db"
cat "$db" >/dev/null

# run NAME COMMAND...: prints "NAME wall cpu peak_kib".
run() {
  name=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$@" >"$WORK/$name.out" 2>"$WORK/err" ||
    { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
  awk -v n="$name" '{ printf "%s %s %.2f %s\n", n, $1, $2 + $3, $4 }' "$WORK/time"
}

{
  run sqlite3_json sqlite3 -json "$db" "SELECT * FROM bench"
  run tabulon_jsonl "$TABULON" export --db "$db" --table bench --format jsonl -o "$WORK/tabulon.jsonl" --quiet
  run tabulon_json "$TABULON" export --db "$db" --table bench --format json -o "$WORK/tabulon.json" --quiet
} >"$WORK/results"

awk -v rows="$ROWS" '
  { wall[$1] = $2; cpu[$1] = $3; kib[$1] = $4 }
  END {
    printf "%d rows of the generated table as JSON, one whole run each\n", rows
    printf "%-14s %9s %9s %11s %12s\n", "program", "wall s", "cpu s", "peak MiB", "wall/sqlite3"
    n = split("sqlite3_json tabulon_jsonl tabulon_json", order, " ")
    s = wall["sqlite3_json"] > 0 ? wall["sqlite3_json"] : 0.01
    for (i = 1; i <= n; i++)
      printf "%-14s %9.2f %9.2f %11.1f %12.2f\n", order[i], wall[order[i]], cpu[order[i]], kib[order[i]] / 1024, wall[order[i]] / s
    printf "target: tabulon_jsonl at most 1.5x sqlite3_json\n"
  }' "$WORK/results"
