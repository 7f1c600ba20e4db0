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
    # libxlsxwriter writes the workbook when it is closed; the JSON files grow
    # as records come, under their temporary names.
    sleep 0.3
    tries=0
    while [ "$format" != xlsx ] && [ "$(stat -c %s "$(temporary_of "$out")" 2>/dev/null || echo 0)" -lt 4096 ] && [ $tries -lt 200 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    kill -s INT "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 130 ] || fail "$format: exit status $status, expected 130"
    [ ! -s err.txt ] || fail "$format: stderr: $(cat err.txt)"
    case $format in
        xlsx)
            /usr/bin/python3 - "$out" <<'PY' || fail "xlsx: the stopped workbook does not read back"
import re, sys, zipfile, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1], read_only=True).active
assert sheet.max_row > 1 and [c.value for c in next(sheet.iter_rows(max_row=1))] == ["A", "B", "Label"]
xml = zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode()
last = xml[xml.rindex("<row "):]
number = int(re.match(r'<row r="(\d+)"', last).group(1))
assert number == sheet.max_row and last.count("<c ") == 3, last  # the last record is whole
assert "<t>row %d</t>" % ((number - 2) % 1000) in last, last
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
