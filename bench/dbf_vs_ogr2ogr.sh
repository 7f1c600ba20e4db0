#!/bin/sh
# The dBase export against GDAL's ogr2ogr, the tool a user would pick instead,
# on the generated table of 1,000,000 rows: both read the same SQLite table and
# write a DBF file (ogr2ogr's "ESRI Shapefile" driver writes only the .dbf of a
# table without geometry). Each program runs whole, best of three, under
# /usr/bin/time; peak memory of tabulon at 10,000 rows and at the full size
# shows that it stays flat.
# Usage: bench/dbf_vs_ogr2ogr.sh [BUILD_DIR] [ROWS]   (needs the tabulon target built)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-build}" && pwd)
ROWS=${2:-1000000}
TABULON=$BUILD/cli/tabulon
command -v ogr2ogr >/dev/null || { echo "$0: ogr2ogr is missing (scripts/setup.sh installs gdal-bin)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The generated databases are kept in the build tree between runs.
DATA=$BUILD/bench/data
mkdir -p "$DATA"
[ -f "$DATA/bench_$ROWS.db" ] || "$HERE/make_bench_db.sh" "$ROWS" "$DATA/bench_$ROWS.db"
[ -f "$DATA/bench_10000.db" ] || "$HERE/make_bench_db.sh" 10000 "$DATA/bench_10000.db"

# best NAME COMMAND...: runs the command three times, prints "NAME seconds peak_kib" of the fastest run.
best() {
  name=$1
  shift
  for run in 1 2 3; do
    rm -rf "$WORK/out"
    mkdir "$WORK/out"
    /usr/bin/time -f '%e %M' -o "$WORK/time.$run" "$@" >/dev/null 2>"$WORK/err" ||
      { echo "$name failed: $(cat "$WORK/err")" >&2; exit 1; }
  done
  sort -n "$WORK/time.1" "$WORK/time.2" "$WORK/time.3" | head -1 | sed "s/^/$name /"
}

{
  best tabulon "$TABULON" export --db "$DATA/bench_$ROWS.db" --table bench --format dbf -o "$WORK/out/bench.dbf" --quiet
  best tabulon_small "$TABULON" export --db "$DATA/bench_10000.db" --table bench --format dbf -o "$WORK/out/bench.dbf" --quiet
  best ogr2ogr ogr2ogr -f "ESRI Shapefile" -lco ENCODING=UTF-8 "$WORK/out" "$DATA/bench_$ROWS.db" bench
} >"$WORK/results"

awk -v rows="$ROWS" '
  { secs[$1] = $2; kib[$1] = $3 }
  END {
    printf "%d rows of the generated table to .dbf, best of three whole runs\n", rows
    printf "%-10s %9s %11s\n", "program", "seconds", "peak MiB"
    n = split("tabulon ogr2ogr", order, " ")
    for (i = 1; i <= n; i++) printf "%-10s %9.2f %11.1f\n", order[i], secs[order[i]], kib[order[i]] / 1024
    g = secs["ogr2ogr"] > 0 ? secs["ogr2ogr"] : 0.01
    printf "tabulon / ogr2ogr time: %.2fx (target at most 1.0x)\n", secs["tabulon"] / g
    printf "tabulon peak memory: %.1f MiB at 10,000 rows, %.1f MiB at %d rows\n", kib["tabulon_small"] / 1024, kib["tabulon"] / 1024, rows
  }' "$WORK/results"
