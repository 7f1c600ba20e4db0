#!/bin/sh
# The progress line: records, rate and time elapsed; the percentage and time
# left when the record count is known (a table), not for a query; the pass
# that measures or counts before writing shows its own records.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

sqlite3 digits.db "create table d(N INTEGER, Label VARCHAR(10));
    with recursive c(x) as (select 0 union all select x + 1 from c limit 1000)
    insert into d select x, 'row ' || x from c;
    create view big as select a.N as A, b.N as B, c.Label as Label from d a, d b, d c limit 5000000;
    create view huge as select a.N as A, b.N as B, c.Label as Label from d a, d b, d c"

# watch PATTERN ARGS...: runs an export with --progress until stderr shows a
# line matching PATTERN (at most 30 s), then stops it.
watch() {
    pattern=$1
    shift
    "$TABULON" export --db digits.db "$@" -o out.data --progress 2>err.txt &
    pid=$!
    tries=0
    while ! grep -Eq "$pattern" err.txt && [ $tries -lt 300 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -s INT "$pid" 2>/dev/null || true
    wait "$pid" || true
    grep -Eq "$pattern" err.txt || fail "$*: no line like /$pattern/ in: $(cat err.txt)"
}

watch '^out.data: [0-9]+ of 5000000 records \([0-9]+%\), [0-9]+ records/s, 0:[0-9]{2} elapsed, [0-9:]+ left$' \
    --table big --format csv
watch '^out.data: [0-9]+ records, [0-9]+ records/s, 0:[0-9]{2} elapsed$' --query "select * from big" --format csv
if grep -q " of " err.txt; then fail "a query's progress claims a total: $(cat err.txt)"; fi
watch '^out.data: measuring, [0-9]+ records, [0-9]+ records/s, 0:[0-9]{2} elapsed$' --query "select * from big" --format txt
# Counting only steps through the rows, and 5,000,000 of them take less than
# the second before the first progress line: a billion do not.
watch '^out.data: counting, [0-9]+ records, [0-9]+ records/s, 0:[0-9]{2} elapsed$' --query "select * from huge" --format dif
# The final line of a stopped run.
expect_in err.txt ", stopped"
finish
