#!/bin/sh
# -o - writes the file to standard output, byte for byte what -o FILE writes,
# whether standard output is a pipe or a file (also one open for appending);
# messages stay on stderr. Formats that write more than one file are refused.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
"$TABULON" sample sample.db
# Temporary files go here, where none may be left.
export TMPDIR="$TABULON_SCRATCH/tmp"
mkdir "$TMPDIR"

for format in txt csv dif slk sql xml tex html rtf doc xls; do
    "$TABULON" formats | grep -Eq "^$format +\." || continue
    status=0
    "$TABULON" export --db sample.db --table country --format "$format" -o "file.$format" 2>err.txt || status=$?
    [ "$status" -eq 0 ] || { fail "$format: -o FILE exited with $status: $(cat err.txt)"; continue; }
    # Through a pipe.
    { "$TABULON" export --db sample.db --table country --format "$format" -o - 2>err.txt; echo $? >status.txt; } | cat >"piped.$format"
    [ "$(cat status.txt)" -eq 0 ] || fail "$format: -o - into a pipe exited with $(cat status.txt): $(cat err.txt)"
    cmp -s "file.$format" "piped.$format" || fail "$format: -o - into a pipe differs from -o FILE"
    # Into a file.
    "$TABULON" export --db sample.db --table country --format "$format" -o - >"redirected.$format" 2>err.txt ||
        fail "$format: -o - into a file failed: $(cat err.txt)"
    cmp -s "file.$format" "redirected.$format" || fail "$format: -o - into a file differs from -o FILE"
    if grep -q '^tabulon' err.txt; then fail "$format: stderr: $(cat err.txt)"; fi
done
# A failed run leaves no temporary file and writes nothing.
if run 1 export --db sample.db --table nosuchtable --format xls -o -; then
    [ ! -s out.txt ] || fail "a failed run wrote to standard output"
fi
[ -z "$(ls -A "$TMPDIR")" ] || fail "temporary files left: $(ls "$TMPDIR")"

# A compressed stream equals the compressed file.
"$TABULON" export --db sample.db --table texts --format csv -o - | gzip -n >texts.csv.gz
"$TABULON" export --db sample.db --table texts --format csv -o texts.csv
gzip -n -c texts.csv | cmp -s - texts.csv.gz || fail "-o - | gzip differs from the gzipped file"

# Appending keeps what the file held.
printf 'first line\n' >appended.csv
"$TABULON" export --db sample.db --table country --format csv -o - >>appended.csv
{ printf 'first line\n'; cat file.csv; } | cmp -s - appended.csv || fail "-o - >> FILE did not append"

# Standard output holds the file only; the sample database's notice goes to stderr.
"$TABULON" export --table country --format csv -o - >only.csv 2>err.txt
cmp -s file.csv only.csv || fail "messages reached standard output"
expect_in err.txt "sample database"

# -o /dev/stdout keeps working.
"$TABULON" export --db sample.db --table country --format csv -o /dev/stdout | cat >devstdout.csv
cmp -s file.csv devstdout.csv || fail "-o /dev/stdout differs from -o FILE"

# Formats that write more than one file, and options that need a file.
if run 2 export --db sample.db --table country --format dbf -o -; then
    expect_in err.txt ".cpg"
    [ ! -s out.txt ] || fail "a refused dbf wrote to standard output"
fi
if run 2 export --db sample.db --table country --format html -o - --set MaxRecords=5; then
    expect_in err.txt "several pages"
fi
if run 2 export --db sample.db --table country --format html -o - --set UsingCSS=usExternal; then
    expect_in err.txt "style sheet"
fi
if run 2 export --db sample.db --table country --format csv -o - --open; then
    expect_in err.txt "--open"
fi

# A reader that leaves ends the program at once, by SIGPIPE and without a
# word, as it ends other tools: whether the file goes into the pipe as it is
# written (csv) or from a temporary file at the end (xls), no file is left.
sqlite3 big.db "create table d(N INTEGER, Label VARCHAR(20));
    with recursive c(x) as (select 1 union all select x + 1 from c limit 500000)
    insert into d select x, 'row ' || x from c"
for format in csv xls; do
    query="select * from d"
    [ "$format" = xls ] && query="select * from d limit 16000"
    # timeout only guards the test against a program that would never end.
    { timeout -k 5 60 "$TABULON" export --db big.db --query "$query" --format "$format" -o - 2>err.txt &&
        echo 0 >status.txt || echo $? >status.txt; } | head -n 1 >/dev/null
    [ "$(cat status.txt)" -eq 141 ] || fail "$format: a reader that left: exit status $(cat status.txt), not 141 (SIGPIPE)"
    [ ! -s err.txt ] || fail "$format: a reader that left: stderr: $(cat err.txt)"
done
[ -z "$(ls -A "$TMPDIR")" ] || fail "temporary files left after SIGPIPE: $(ls -A "$TMPDIR")"
finish
