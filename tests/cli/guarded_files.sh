#!/bin/sh
# Files the program must not harm or hang on: an output that is the database
# itself, template and form files that are no regular files, settings beyond
# what a format holds, a NUL in a file name, and a stop asked for at start.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

"$TABULON" sample data.db
cp data.db pristine.db
mkdir sub
ln -s ../data.db sub/link.db
ln data.db hard.db

# case STATUS 'TEXT IN STDERR' ARGS...
case_() {
    status=$1
    text=$2
    shift 2
    if run "$status" "$@"; then
        expect_in err.txt "$text"
    fi
}

# -o, a style sheet, a page or a .cpg file that is the database, however spelt.
for out in data.db ./data.db "$PWD/data.db" sub/../data.db sub/link.db hard.db; do
    case_ 2 "is the database data.db itself" export --db data.db --table country --format csv -o "$out"
done
case_ 2 "is the database sub/link.db itself" export --db sub/link.db --table country --format sql -o data.db
ln -s data.db table.cpg
case_ 2 "the output file table.cpg is the database" export --db data.db --table country --format dbf -o table.dbf
[ ! -e table.dbf ] || fail "the dBase table was written though its .cpg file is the database"
case_ 2 "the output file data.db is the database" export --db data.db --table country --format html -o page.html \
    --set UsingCSS=usExternal --set CSSFileName=data.db
ln data.db page07.html
case_ 2 "the output file page07.html is the database" export --db data.db --table country --format html \
    -o page.html --set MaxRecords=2
[ ! -e page01.html ] || fail "pages were written though a page is the database"
cat >form.json <<EOF
{"class": "TDataModule", "components": [
  {"class": "TSQLiteDataset", "name": "Data", "properties": {"DatabaseName": "data.db", "TableName": "country"}},
  {"class": "TTbASCIIExport", "name": "Csv", "properties": {"FileName": "./hard.db", "Dataset": "Data"}}]}
EOF
case_ 2 "the output file ./hard.db is the database data.db itself" run form.json
cmp -s data.db pristine.db || fail "the database changed"

# Template and form files that are no regular files are refused at once.
mkfifo pipe
case_ 1 "Cannot read file \"pipe\". It is not a regular file" export --db data.db --table country --format html \
    -o t.html --html-template-out pipe
case_ 1 "It is a directory" export --db data.db --table country --format html -o t.html --html-template-out sub
case_ 1 "It is not a regular file" export --db data.db --table country --format html -o t.html \
    --html-template-in /dev/null
[ -p pipe ] || fail "the FIFO was replaced"
case_ 2 "names the database data.db itself" export --db data.db --table country --format html -o t.html \
    --html-template-out hard.db
for form in /dev/zero pipe sub; do
    status=0
    timeout 20 "$TABULON" run "$form" >out.txt 2>err.txt || status=$?
    [ "$status" -eq 1 ] || fail "run $form: exit status $status, expected 1"
    expect_in err.txt "Cannot read file \"$form\""
done
cmp -s data.db pristine.db || fail "the database changed"

# Settings beyond the range of their format are usage errors naming the range.
case_ 2 "\"Size\" of RTFOptions.DefaultFont (integer): '1073741824' is out of range (1..1638)" \
    export --db data.db --table country --format rtf -o t.rtf --set RTFOptions.DefaultFont.Size=1073741824
case_ 2 "'-1073741824' is out of range (1..1638)" \
    export --db data.db --table country --format xls -o t.xls --set ExcelOptions.DefaultFont.Size=-1073741824
case_ 2 "\"Spacing\" of TxtOptions (integer): '2147483647' is out of range (0..255)" \
    export --db data.db --table country --format txt -o t.txt --set TxtOptions.Spacing=2147483647
[ ! -e t.rtf ] && [ ! -e t.xls ] && [ ! -e t.txt ] || fail "a file was written with a setting out of range"

# A NUL in a file name of a form file is refused, not cut short.
printf '{"class": "TTbASCIIExport", "properties": {"FileName": "out\\u0000.txt"}}' >nul.json
case_ 1 "a file name cannot hold a NUL byte" run nul.json

# SIGTERM sent before the program could handle it (here: blocked by the
# parent, so it waits for the program) stops the export as any other stop:
# exit 130 and no file.
status=0
/usr/bin/python3 - "$TABULON" <<'EOF' || status=$?
import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
os.kill(os.getpid(), signal.SIGTERM)
os.execv(sys.argv[1], [sys.argv[1], "export", "--db", "data.db", "--table", "country", "--format", "csv",
                       "-o", "early.csv"])
EOF
[ "$status" -eq 130 ] || fail "an early SIGTERM: exit status $status, expected 130"
[ ! -e early.csv ] || fail "an early SIGTERM: early.csv was written"
finish
