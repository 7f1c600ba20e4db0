#!/bin/sh
# What writing XLSX numbers with every digit costs: 1,000,000 rows of three
# doubles that need 17 significant digits (the workbook's worksheet is
# rewritten once libxlsxwriter has written it) against the same doubles cut
# to 15 digits (no rewrite): each run whole, once; wall time, CPU time, peak
# memory and the size of the workbook.
# Usage: bench/xlsx_digits.sh [BUILD_DIR] [WORK_DIR]   (needs the tabulon target built)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
WORK=${2:-$(mktemp -d)}
TABULON=$BUILD/cli/tabulon
ROWS=1000000
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
DB=$WORK/digits_$ROWS.db
[ -s "$DB" ] || /usr/bin/python3 - "$DB" "$ROWS" <<'PYTHON'
import os, random, sqlite3, sys
path, rows = sys.argv[1], int(sys.argv[2])
generator = random.Random(17)
def seventeen():
    while True:
        value = generator.uniform(-1e6, 1e6)
        if float(f"{value:.16G}") != value:
            return value
temp = path + ".tmp"
if os.path.exists(temp):
    os.remove(temp)
with sqlite3.connect(temp) as con:
    con.execute("CREATE TABLE digits (ID INTEGER, A REAL, B REAL, C REAL)")
    con.execute("CREATE TABLE cut (ID INTEGER, A REAL, B REAL, C REAL)")
    for i in range(1, rows + 1):
        values = [seventeen() for _ in range(3)]
        con.execute("INSERT INTO digits VALUES (?, ?, ?, ?)", [i] + values)
        con.execute("INSERT INTO cut VALUES (?, ?, ?, ?)", [i] + [float(f"{v:.15g}") for v in values])
os.replace(temp, path)
PYTHON

# run NAME TABLE: prints "NAME wall cpu peak_kib size".
run() {
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$TABULON" export --db "$DB" --table "$2" --format xlsx \
    -o "$WORK/$2.xlsx" --quiet >/dev/null 2>"$WORK/err" || { echo "$1 failed: $(cat "$WORK/err")" >&2; exit 1; }
  awk -v n="$1" -v s="$(stat -c %s "$WORK/$2.xlsx")" '{ printf "%s %s %.2f %s %s\n", n, $1, $2 + $3, $4, s }' "$WORK/time"
}

{
  run every_digit digits
  run cut cut
} >"$WORK/results"

awk -v rows="$ROWS" '
  { wall[$1] = $2; cpu[$1] = $3; kib[$1] = $4; size[$1] = $5 }
  END {
    printf "%d rows of three doubles to .xlsx, one whole run each\n", rows
    printf "%-22s %9s %9s %11s %11s\n", "doubles", "wall s", "cpu s", "peak MiB", "file MiB"
    printf "%-22s %9.2f %9.2f %11.1f %11.1f\n", "17 digits (rewritten)", wall["every_digit"], cpu["every_digit"],
      kib["every_digit"] / 1024, size["every_digit"] / 1048576
    printf "%-22s %9.2f %9.2f %11.1f %11.1f\n", "cut to 15 digits", wall["cut"], cpu["cut"], kib["cut"] / 1024,
      size["cut"] / 1048576
    printf "the rewrite: %+.2f s wall (%+.0f%%), %+.2f s cpu (%+.0f%%)\n", wall["every_digit"] - wall["cut"],
      100 * (wall["every_digit"] / wall["cut"] - 1), cpu["every_digit"] - cpu["cut"], 100 * (cpu["every_digit"] / cpu["cut"] - 1)
  }' "$WORK/results"
