#!/bin/sh
# Faults around a run end in a clean error (exit 1, the reason on stderr) and
# never in a hang or a success that wrote the wrong thing: a full disk, a
# folder that cannot be written, a locked, corrupt or vanishing database.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# Folder permissions do not hold for root: the permission checks run as
# nobody, who may not be able to enter the build folder (a checkout under
# root's home). The test then works in a folder of its own under /tmp, with a
# copy of the program and its library that nobody can run.
as_user() { "$@"; }
USER_TABULON=$TABULON
if [ "$(id -u)" -eq 0 ]; then
    work=$(mktemp -d /tmp/tabulon-faults.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    chmod 755 "$work"
    mkdir "$work/program" "$work/run"
    cp "$TABULON" "$work/program/"
    cp "$(ldd "$TABULON" | awk '$1 == "libTbCore.so.1" { print $3 }')" "$work/program/"
    USER_TABULON="$work/program/$(basename "$TABULON")"
    # A sanitizer build reads its suppressions file: nobody gets a copy too.
    user_lsan=${LSAN_OPTIONS:-}
    suppressions=$(printf '%s\n' "$user_lsan" | tr ':' '\n' | sed -n 's/^suppressions=//p')
    if [ -n "$suppressions" ]; then
        cp "$suppressions" "$work/program/lsan.supp"
        user_lsan=$(printf '%s\n' "$user_lsan" | sed "s|suppressions=[^:]*|suppressions=$work/program/lsan.supp|")
    fi
    chmod -R a+rX "$work/program"
    as_user() { runuser -u nobody -- env LD_LIBRARY_PATH="$work/program" LSAN_OPTIONS="$user_lsan" "$@"; }
    cd "$work/run"
fi
chmod 755 .

# 50,000 rows, so that a run lasts long enough to be interfered with.
sqlite3 big.db "create table d(N INTEGER, Label VARCHAR(20));
    with recursive c(x) as (select 1 union all select x + 1 from c limit 50000)
    insert into d select x, 'row ' || x from c"
"$TABULON" sample sample.db

# wait_for FILE: waits until the running export has begun to write its file.
wait_for() {
    tries=0
    while [ ! -e "$(temporary_of "$1")" ] && [ $tries -lt 400 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
}

# A full disk: every format that writes a file fails with the system's reason.
for format in $("$TABULON" formats | awk '$2 != "(clipboard)" { print $1 }'); do
    ln -sf /dev/full "full.$format"
    run 1 export --db sample.db --table country --format "$format" -o "full.$format" || continue
    expect_in err.txt "No space left on device"
    expect_in err.txt "full.$format"
done

# A folder that cannot be written: refused before a record is read.
mkdir -p locked_dir
chmod 555 locked_dir
status=0
as_user "$USER_TABULON" export --db sample.db --table country --format csv -o locked_dir/out.csv 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "read-only folder: exit status $status, expected 1"
expect_in err.txt 'Cannot create file "locked_dir/out.csv". Permission denied'

# A file that may not be written is not replaced either; one that may, in a
# folder that takes no new file, is written in place.
mkdir -p own_dir
chown nobody own_dir 2>/dev/null || true
as_user sh -c 'echo old >own_dir/locked.csv && chmod 444 own_dir/locked.csv && echo old >own_dir/open.csv'
chmod 555 own_dir
status=0
as_user "$USER_TABULON" export --db sample.db --table country --format csv -o own_dir/locked.csv 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "read-only file: exit status $status, expected 1"
expect_in err.txt 'Cannot create file "own_dir/locked.csv". Permission denied'
[ "$(cat own_dir/locked.csv)" = old ] || fail "read-only file: it changed"
status=0
as_user "$USER_TABULON" export --db sample.db --table country --format csv -o own_dir/open.csv 2>err.txt || status=$?
[ "$status" -eq 0 ] || fail "a file in a read-only folder: exit status $status: $(cat err.txt)"
expect_in own_dir/open.csv "Canada"
chmod 755 own_dir

# A folder that becomes read-only during the run: the files are written to
# the end (of a run stopped here) but cannot take their places; the run fails
# and says where each complete file is kept.
mkdir -p turning
chown nobody turning 2>/dev/null || true
chmod 755 turning big.db
for format in csv html; do
    style=""
    [ "$format" = html ] && style="UsingCSS=usExternal"
    # The export writes its process id, to be stopped itself whatever runs it
    # (timeout ends it should the stop go astray).
    rm -f own_dir/export.pid
    as_user timeout 30 sh -c 'echo $$ >"$0"; exec "$@"' "$PWD/own_dir/export.pid" "$USER_TABULON" export --db big.db \
        --query "select a.N, b.Label from d a, d b" --format "$format" -o "turning/out.$format" \
        ${style:+--set "$style"} 2>err.txt &
    pid=$!
    wait_for "turning/out.$format"
    chmod 555 turning
    kill -s INT "$(cat own_dir/export.pid)"
    status=0
    wait "$pid" || status=$?
    chmod 755 turning
    [ "$status" -eq 1 ] || fail "folder made read-only, $format: exit status $status: $(cat err.txt)"
    expect_in err.txt "Cannot put the new file \"turning/out.$format\" in place. Permission denied; it is kept as \"turning/.out.$format."
done
expect_in err.txt "Cannot put the new file \"turning/out.css\" in place"
kept=$(ls -A turning | grep '^\.out\.csv\.' || true)
tail -n 1 "turning/$kept" | grep -Eq '^[0-9]+;"row [0-9]+"'"$(printf '\r')"'$' ||
    fail "folder made read-only: the kept file does not end with a whole record: $kept"

# A database another process holds an exclusive lock on: refused at once.
(
    echo "BEGIN EXCLUSIVE; CREATE TABLE held(x);"
    sleep 3
) | sqlite3 sample.db &
holder=$!
sleep 0.5
status=0
timeout 10 "$TABULON" export --db sample.db --table country --format csv -o locked.csv 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "locked database: exit status $status, expected 1"
expect_in err.txt "Cannot read database file 'sample.db': database is locked (--busy-timeout MS waits for it)"
[ ! -e locked.csv ] || fail "locked database: locked.csv was written"
# --busy-timeout waits for the lock to go.
if run 0 export --db sample.db --table country --format csv -o waited.csv --busy-timeout 30000; then
    [ "$(wc -l <waited.csv)" -eq 27 ] || fail "--busy-timeout: $(wc -l <waited.csv) lines of 27"
fi
wait "$holder"
run 2 export --db sample.db --table country --format csv --busy-timeout -1 && expect_in err.txt "--busy-timeout"
run 2 export --db odbc:DSN=nowhere --table t --format csv --busy-timeout 10 &&
    expect_in err.txt "--busy-timeout applies to SQLite database files only"

# Corrupt databases: garbage, a truncated file, pages overwritten mid-table.
head -c 65536 /dev/urandom >garbage.db
run 1 export --db garbage.db --table d --format csv -o garbage.csv && expect_in err.txt "not an SQLite database"
cp big.db truncated.db
truncate -s $(($(stat -c %s big.db) / 2)) truncated.db
run 1 export --db truncated.db --table d --format csv -o truncated.csv &&
    expect_in err.txt "database disk image is malformed"
cp big.db overwritten.db
head -c 100000 /dev/urandom | dd of=overwritten.db bs=1000 seek=500 iflag=fullblock conv=notrunc 2>/dev/null
for format in csv txt; do
    run 1 export --db overwritten.db --table d --format "$format" -o "overwritten.$format" || continue
    expect_in err.txt "Cannot read from database 'overwritten.db': database disk image is malformed"
    [ -z "$(ls -A | grep "overwritten\.$format")" ] || fail "overwritten database, $format: a file is left"
done
# A query reads all its rows before the first is written: it fails before any file is made.
if run 1 export --db overwritten.db --query "select N, Label from d" --format csv -o query.csv; then
    expect_in err.txt "Cannot read from database 'overwritten.db': database disk image is malformed"
    [ -z "$(ls -A | grep "query\.csv")" ] || fail "overwritten database, query: a file is left"
fi

# A database file unlinked during the run: SQLite reads on from the open
# file, so the run ends well with every record (in both passes of TXT).
for format in csv txt; do
    cp big.db vanishing.db
    "$TABULON" export --db vanishing.db --table d --format "$format" -o "vanished.$format" 2>err.txt &
    pid=$!
    wait_for "vanished.$format"
    rm vanishing.db
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "vanishing database, $format: exit status $status: $(cat err.txt)"
    grep -q "row 50000" "vanished.$format" || fail "vanishing database, $format: the last record is missing"
done
finish
