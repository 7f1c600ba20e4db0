#!/bin/sh
# SIGINT stops an XLSX, JSON or JSON Lines export at a record boundary: exit
# 130, and the file holds the records written as a workbook, a closed array or
# whole lines that their readers accept.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# A billion rows that start at once: a cross join of a small table.
sqlite3 digits.db "create table d(N INTEGER, Label VARCHAR(10));
    with recursive c(x) as (select 0 union all select x + 1 from c limit 1000)
    insert into d select x, 'row ' || x from c"
QUERY="select a.N as A, b.N as B, c.Label as Label from d a, d b, d c"

for format in xlsx json jsonl; do
    out="stopped.$format"
    "$TABULON" export --db digits.db --query "$QUERY" --format "$format" -o "$out" 2>err.txt &
    pid=$!
    sleep 1
    kill -s INT "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 130 ] || fail "$format: exit status $status, expected 130"
    [ ! -s err.txt ] || fail "$format: stderr: $(cat err.txt)"
    case $format in
        xlsx)
            /usr/bin/python3 - "$out" <<'PY' || fail "xlsx: the stopped workbook does not read back"
import sys, openpyxl
rows = list(openpyxl.load_workbook(sys.argv[1], read_only=True).active.iter_rows(values_only=True))
assert rows[0] == ("A", "B", "Label") and len(rows) > 1, rows[:2]
assert all(r[2] == "row %d" % (i % 1000) for i, r in enumerate(rows[1:])), "a record is cut"
PY
            ;;
        json)
            jq -e 'length > 0 and (.[-1] | has("Label"))' "$out" >/dev/null || fail "json: the array is not closed after the records"
            ;;
        jsonl)
            /usr/bin/python3 -m json.tool --json-lines "$out" >/dev/null || fail "jsonl: a line is no JSON"
            [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || fail "jsonl: the last line is cut"
            ;;
    esac
done
finish
