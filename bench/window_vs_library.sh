#!/bin/sh
# The export window against the library, same run: the generated 1,000,000-row
# table exported to CSV through the window (offscreen, started by a driver) and
# straight through the library. Prints wall and CPU seconds and peak memory
# of each, the time ratios (target: at most 1.2) and whether the two files are
# identical. On a loaded machine the CPU ratio is the one to read.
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
# cpu LOG: user + system seconds from the output of /usr/bin/time -v.
cpu() {
    awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f\n", s }' "$1"
}
for mode in library window; do
  QT_QPA_PLATFORM=offscreen /usr/bin/time -v "$prog" $mode "$db" bench "$data/$mode.csv" 2> "$data/$mode.time" >/dev/null
  set -- $(measure "$data/$mode.time")
  eval "${mode}_s=$1 ${mode}_kib=$2 ${mode}_cpu=$(cpu "$data/$mode.time")"
done
echo "rows: $rows"
echo "library: ${library_s} s wall, ${library_cpu} s CPU, ${library_kib} KiB max RSS"
echo "window:  ${window_s} s wall, ${window_cpu} s CPU, ${window_kib} KiB max RSS"
awk -v w="$window_s" -v l="$library_s" -v wc="$window_cpu" -v lc="$library_cpu" \
    'BEGIN { printf "window/library: %.2f wall, %.2f CPU\n", w / l, wc / lc }'
cmp -s "$data/library.csv" "$data/window.csv" && echo "files: identical" || echo "files: DIFFER"
