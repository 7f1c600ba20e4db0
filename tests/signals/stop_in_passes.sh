#!/bin/sh
# A signal stops an export also while it only measures (TXT) or counts (DIF)
# its records: exit 130, and the file is what a stop in that pass leaves.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# A billion rows that start at once, so the first pass never ends by itself.
sqlite3 digits.db "create table d(N INTEGER, Label VARCHAR(10));
    with recursive c(x) as (select 0 union all select x + 1 from c limit 1000)
    insert into d select x, 'row ' || x from c"
QUERY="select a.N as A, b.N as B, c.Label as Label from d a, d b, d c"

# stop FORMAT OUT ARGS...: starts the export, lets it run into its first pass, sends SIGINT.
stop() {
    format=$1
    out=$2
    shift 2
    "$TABULON" export --db digits.db --query "$QUERY" --format "$format" -o "$out" "$@" 2>err.txt &
    pid=$!
    tries=0
    while [ ! -e "$(temporary_of "$out")" ] && [ $tries -lt 200 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    sleep 0.3
    kill -s INT "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 130 ] || fail "$format: exit status $status, expected 130"
    [ ! -s err.txt ] || fail "$format: stderr: $(cat err.txt)"
}

# TXT: title and header only, nothing of the measuring pass.
stop txt measured.txt --set Title=T --set Header=H --set Footer=F
[ "$(tr -d '\r' <measured.txt)" = "$(printf 'T\n%s\n\nH' "$(printf '%080d' 0 | tr 0 -)")" ] ||
    fail "txt: $(cat measured.txt)"

# DIF: a complete table that claims no tuple and holds none.
stop dif counted.dif --set ColHeaders=false
expected=$(printf 'TABLE\n0,1\n""\nVECTORS\n0,3\n""\nTUPLES\n0,0\n""\nDATA\n0,0\n""\n-1,0\nEOD')
[ "$(tr -d '\r' <counted.dif)" = "$expected" ] || fail "dif: $(cat counted.dif)"
ssconvert counted.dif counted.csv >/dev/null 2>&1 || fail "dif: Gnumeric cannot read the stopped file"
finish
