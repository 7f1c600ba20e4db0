#!/bin/sh
# Writes a deterministic benchmark database: table `bench` with ROWS rows of
# eight columns (ID, short and long text, float, money, date, date-time,
# Boolean), about one value in ten NULL in every column but ID.
# Usage: make_bench_db.sh ROWS FILE   (FILE is replaced)
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 ROWS FILE" >&2
  exit 2
fi
rows=$1
file=$2
case $rows in
  '' | *[!0-9]*) echo "$0: ROWS must be a whole number, not '$rows'" >&2; exit 2 ;;
esac
command -v sqlite3 >/dev/null || { echo "$0: the sqlite3 program is missing (scripts/setup.sh installs it)" >&2; exit 1; }

temp="$file.$$.tmp"
rm -f "$temp"
trap 'rm -f "$temp"' EXIT
sqlite3 "$temp" >/dev/null <<SQL
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE bench (
  ID INTEGER,
  Code VARCHAR(10),
  Descr VARCHAR(80),
  Weight FLOAT,
  Price MONEY,
  Day DATE,
  Stamp DATETIME,
  Flag BOOLEAN
);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
INSERT INTO bench
SELECT i,
       CASE WHEN i % 10 = 1 THEN NULL ELSE printf('K-%07d', (i * 7919) % 10000000) END,
       CASE WHEN i % 10 = 2 THEN NULL
            ELSE printf('Item %d, lot %d: "%s" & sons <%s>', i, i / 97,
                        CASE i % 4 WHEN 0 THEN 'Crème brûlée' WHEN 1 THEN 'Zoë''s café'
                                   WHEN 2 THEN 'Съешь ещё' ELSE 'plain text' END,
                        substr('abcdefghijklmnopqrstuvwxyz', 1 + i % 26, 1 + (i * 31) % 26)) END,
       CASE WHEN i % 10 = 3 THEN NULL ELSE ((i * 104729) % 1000003) / 1000.0 END,
       CASE WHEN i % 10 = 4 THEN NULL ELSE ((i * 15485863) % 10000000) / 100.0 END,
       CASE WHEN i % 10 = 5 THEN NULL ELSE date('2000-01-01', '+' || ((i * 7) % 9000) || ' days') END,
       CASE WHEN i % 10 = 6 THEN NULL
            ELSE datetime('2000-01-01', '+' || ((i * 13) % 9000) || ' days', '+' || ((i * 7919) % 86400) || ' seconds') END,
       CASE WHEN i % 10 = 7 THEN NULL ELSE (i * 3) % 7 < 3 END
FROM n;
SQL
mv "$temp" "$file"
trap - EXIT
