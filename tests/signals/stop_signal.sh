#!/bin/sh
# SIGINT, SIGTERM and SIGHUP (the terminal closed) stop an export at a record
# boundary: exit 130, and the script, which replaces the file there was, is
# complete up to that record and still loads into sqlite3. Started with SIGHUP
# ignored (nohup), the program keeps it ignored.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# A billion rows that start at once: a cross join of a small table.
sqlite3 digits.db "create table d(N INTEGER, Label VARCHAR(10));
    with recursive c(x) as (select 0 union all select x + 1 from c limit 1000)
    insert into d select x, 'row ' || x from c"
QUERY="select a.N as A, b.N as B, c.Label as Label from d a, d b, d c"

for sig in INT TERM HUP; do
    out="stopped_$sig.sql"
    echo "-- an older script" >"$out"
    "$TABULON" export --db digits.db --query "$QUERY" --format sql -o "$out" --set CreateTableStatement=true \
        --set 'Header=BEGIN;' --set 'CommitStatement=COMMIT;' --set CommitAfterScript=true \
        --set 'Footer=-- end' 2>err.txt &
    pid=$!
    tries=0
    while [ ! -s "$(temporary_of "$out")" ] && [ $tries -lt 200 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    kill -s "$sig" "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 130 ] || fail "SIG$sig: exit status $status, expected 130"
    [ ! -s err.txt ] || fail "SIG$sig: stderr: $(cat err.txt)"

    # The last lines: a complete statement, an empty line, the final commit, the footer.
    tail -c 200 "$out" | tr -d '\r' | tail -n 4 >tail.txt
    head -n 1 tail.txt | grep -q "^  ([0-9]*,[0-9]*,'row [0-9]*');$" || fail "SIG$sig: last statement incomplete: $(cat tail.txt)"
    [ "$(tail -n 3 tail.txt)" = "$(printf '\nCOMMIT;\n-- end')" ] || fail "SIG$sig: script end: $(cat tail.txt)"

    written=$(grep -c '^INSERT INTO' "$out")
    [ "$written" -gt 0 ] || fail "SIG$sig: no statement written"
    rm -f loaded.db
    sqlite3 -bail loaded.db <"$out" 2>load_err.txt || fail "SIG$sig: sqlite3 could not load the script: $(cat load_err.txt)"
    loaded=$(sqlite3 loaded.db "select count(*) from query where Label = 'row ' || ((rowid - 1) % 1000)")
    [ "$loaded" = "$written" ] || fail "SIG$sig: $loaded rows loaded of $written written"
    [ -z "$(ls -A | grep "^\.$out\.")" ] || fail "SIG$sig: the temporary file is left"
done

# nohup: a hangup does not stop a program started with SIGHUP ignored.
(
    trap '' HUP
    exec "$TABULON" export --db digits.db --query "$QUERY" --format csv -o nohup.csv 2>err.txt
) &
pid=$!
tries=0
while [ ! -s "$(temporary_of nohup.csv)" ] && [ $tries -lt 200 ]; do
    sleep 0.05
    tries=$((tries + 1))
done
kill -s HUP "$pid"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "SIGHUP ended a program started with it ignored"
kill -s INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 130 ] || fail "nohup: exit status $status after SIGINT, expected 130"
finish
