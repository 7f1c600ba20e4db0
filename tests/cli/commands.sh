#!/bin/sh
# formats, props, sample and run.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

if run 0 formats; then
    # The thirteen export types of the dialog, then the other formats by name.
    [ "$(wc -l <out.txt)" -eq 16 ] || fail "formats lists $(wc -l <out.txt) lines, not 16"
    expect_in out.txt "sql        .sql"
    [ "$(tail -n 3 out.txt | tr -s ' ' | tr '\n' '|')" = "json .json|jsonl .jsonl|xlsx .xlsx|" ] ||
        fail "formats: the last lines are $(tail -n 3 out.txt)"
    grep -Eq '^xls +(\.xls|not available yet)$' out.txt || fail "formats: xls line: $(grep xls out.txt)"
fi

# Every published property in table order, with its type and declared default.
if run 0 props sql; then
    awk 'NR > 1 { print $1 }' out.txt | tr '\n' ' ' >names.txt
    [ "$(cat names.txt)" = "About ExportedFields GoToFirstRecord PrintFile _Version ExactValues TableName CommitRecCount CommitAfterScript CommitStatement CreateTableStatement NullString StatementTerm Encoding ByteOrderMark ReplaceMissingChars FileName Dataset ShowFile Header Footer " ] ||
        fail "props sql lists: $(cat names.txt)"
    grep -Eq '^CommitRecCount +integer +0$' out.txt || fail "CommitRecCount row: $(grep CommitRecCount out.txt)"
    grep -Eq '^StatementTerm +char +;$' out.txt || fail "StatementTerm row: $(grep StatementTerm out.txt)"
    grep -Eq '^TableName +string$' out.txt || fail "TableName row: $(grep TableName out.txt)"
fi

if run 0 props xlsx; then
    awk 'NR > 1 { print $1 }' out.txt | grep -v '\.' | tr '\n' ' ' >names.txt
    [ "$(cat names.txt)" = "About ExportedFields GoToFirstRecord PrintFile _Version ExactValues ExcelOptions ColumnsWidth FreezeCaptionRow AutoFilter FileName Dataset UserFormats Formats Captions ShowFile ColHeaders Header Footer " ] ||
        fail "props xlsx lists: $(cat names.txt)"
    grep -Eq '^ExcelOptions.PageFooter +string +Page &P of &N$' out.txt || fail "PageFooter row: $(grep PageFooter out.txt)"
fi
if run 0 props jsonl; then
    grep -Eq '^JSONLines +Boolean +false$' out.txt || fail "JSONLines row: $(grep JSONLines out.txt)"
fi
# The export window's component, which lives in the Qt runtime, is listed too.
if run 0 props Dialog; then
    awk 'NR > 1 { print $1 }' out.txt | grep -v '\.' | tr '\n' ' ' >names.txt
    [ "$(cat names.txt)" = "Dataset Title ExportTitle StartExportCaption CloseCaption CancelCaption AllowedExports CommonOptions AutoChangeFileExt FileName ShowFile PrintFile ConfirmAbort AllowOpenFile AllowPrintFile DefaultFormats AutoSaveOptions AutoLoadOptions SaveFileName SaveOptions SaveLoadButtons OnlyVisibleFields About _Version " ] ||
        fail "props dialog lists: $(cat names.txt)"
    grep -Eq '^CommonOptions +TCommonOptions \(coFields, coFormats, coColons, coCaptions\) +\[coFields,coFormats,coColons,coCaptions\]$' out.txt ||
        fail "CommonOptions row: $(grep CommonOptions out.txt)"
    grep -Eq '^DefaultFormats.IntegerFormat ' out.txt || fail "no DefaultFormats rows: $(grep DefaultFormats out.txt)"
fi
# --version gives the program's and the library's versions; help explains the
# program or one command, and answers a misspelt command with the closest one.
if run 0 --version; then
    grep -Eq '^tabulon [0-9]+\.[0-9]+ \(TbCore library [0-9]+\.[0-9]+\)$' out.txt || fail "--version: $(cat out.txt)"
fi
if run 0 help; then
    expect_in out.txt "Usage: tabulon [OPTIONS] SUBCOMMAND"
    expect_in out.txt "export"
fi
if run 0 help export; then
    expect_in out.txt "Usage: tabulon export [OPTIONS]"
    expect_in out.txt "--delimiter"
fi
if run 2 help exprot; then
    expect_in err.txt "unknown command 'exprot'; did you mean \"export\"?"
fi

if run 0 sample sample.db; then
    [ "$(sqlite3 sample.db "select count(*) from country")" -gt 0 ] || fail "the sample database has no countries"
fi
# An existing file, a database of the user's among them, is replaced only with --force.
sqlite3 mine.db "create table mine(x); insert into mine values (42)"
cp mine.db pristine.db
if run 1 sample mine.db; then
    expect_in err.txt "tabulon: mine.db exists; add --force to replace it with the sample database"
    cmp -s mine.db pristine.db || fail "sample replaced mine.db"
fi
ln -s nowhere.db dangling.db
run 1 sample dangling.db && [ ! -e nowhere.db ] || fail "sample wrote through a dangling link"
if run 0 sample --force mine.db; then
    [ "$(sqlite3 mine.db "select count(*) from country")" -gt 0 ] || fail "sample --force did not replace mine.db"
fi

# run: every exporter of a form file whose dataset is an SQLite dataset of the file.
cat >form.json <<JSON
{"class": "TDataModule", "name": "Exports", "properties": {}, "components": [
  {"class": "TSQLiteDataset", "name": "Countries",
   "properties": {"DatabaseName": "sample.db", "TableName": "country", "Active": true}},
  {"class": "TTbSQLExport", "name": "CountrySQL",
   "properties": {"FileName": "form_country.sql", "Dataset": "Countries", "TableName": "country"}},
  {"class": "TTbSQLExport", "name": "CountrySQL2",
   "properties": {"FileName": "form_country2.sql", "Dataset": "Countries", "TableName": "country",
                  "CreateTableStatement": true}}
]}
JSON
if run 0 run form.json; then
    cmp -s form_country.sql "$GOLDEN/sql/country.sql" || fail "run: form_country.sql differs from export's"
    [ -s form_country2.sql ] || fail "run: the second exporter did not run"
fi
rm -f form_country.sql form_country2.sql
if run 0 run form.json CountrySQL2; then
    [ ! -e form_country.sql ] || fail "run NAME ran an exporter it was not asked for"
    expect_in form_country2.sql "CREATE TABLE country("
fi

# The workbook and JSON exporters run from form files too.
cat >newformats.json <<JSON
{"class": "TDataModule", "name": "Exports", "properties": {}, "components": [
  {"class": "TSQLiteDataset", "name": "Countries",
   "properties": {"DatabaseName": "sample.db", "TableName": "country", "Active": true}},
  {"class": "TTbXLSXExport", "name": "Book", "properties": {"FileName": "form_country.xlsx", "Dataset": "Countries"}},
  {"class": "TTbJSONExport", "name": "Lines",
   "properties": {"FileName": "form_country.jsonl", "Dataset": "Countries", "JSONLines": true}}
]}
JSON
if run 0 run newformats.json; then
    /usr/bin/python3 -c "import openpyxl; assert openpyxl.load_workbook('form_country.xlsx').active['A2'].value == 'Argentina'" ||
        fail "run: form_country.xlsx does not hold the countries"
    [ "$(jq -r .Name form_country.jsonl | head -n 1)" = "Argentina" ] || fail "run: form_country.jsonl: $(head -n 1 form_country.jsonl)"
fi

# An exporter without a dataset runs, and the export frame's message reaches the user.
cat >nodata.json <<JSON
{"class": "TDataModule", "name": "Exports", "properties": {}, "components": [
  {"class": "TTbSQLExport", "name": "Orphan", "properties": {"FileName": "orphan.sql"}}
]}
JSON
if run 1 run nodata.json; then
    expect_in err.txt "Dataset not assigned!"
    [ ! -e orphan.sql ] || fail "a run without a dataset created its file"
fi
finish
