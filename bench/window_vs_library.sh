#!/bin/sh
# The export window against the library, same run: the generated 1,000,000-row
# table exported to CSV through the window (offscreen, started by a driver) and
# straight through the library. Prints seconds and peak memory of each, the
# time ratio (target: at most 1.2) and whether the two files are identical.
# Usage: bench/window_vs_library.sh BUILD_DIR [ROWS]
set -eu
build=${1:?usage: $0 BUILD_DIR [ROWS]}
rows=${2:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/timing.sh"
cmake --build "$build" --target tabulon_window_bench >/dev/null
data="$build/bench/data"
mkdir -p "$data"
db="$data/bench-$rows.db"
[ -f "$db" ] || "$here/make_bench_db.sh" "$rows" "$db"
prog="$build/bench/tabulon_window_bench"
for mode in library window; do
  /usr/bin/time -v "$prog" $mode "$db" bench "$data/$mode.csv" 2> "$data/$mode.time" >/dev/null
  set -- $(measure "$data/$mode.time")
  eval "${mode}_s=$1 ${mode}_kib=$2"
done
echo "rows: $rows"
echo "library: ${library_s} s, ${library_kib} KiB max RSS"
echo "window:  ${window_s} s, ${window_kib} KiB max RSS"
awk -v w="$window_s" -v l="$library_s" 'BEGIN { printf "window/library time: %.2f\n", w / l }'
cmp -s "$data/library.csv" "$data/window.csv" && echo "files: identical" || echo "files: DIFFER"
