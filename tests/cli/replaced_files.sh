#!/bin/sh
# An output file is replaced only by a whole new one: a run that fails leaves
# the file it was to replace as it was, and no temporary file beside it; a run
# that ends well replaces it, keeping its permissions and the links to it.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
"$TABULON" sample sample.db

# no_temporaries: nothing hidden is left in the scratch folder or below it.
no_temporaries() {
    left=$(find . -name '.*' ! -name . | grep -v '^./cache' || true)
    [ -z "$left" ] || fail "$1: temporary files left: $left"
}

# A character the encoding lacks, in a CSV file, a text table and an SQL script.
for format in csv txt sql; do
    echo old >"c.$format"
    if run 1 export --db sample.db --table texts --format "$format" --encoding windows-1252 -o "c.$format"; then
        expect_in err.txt "has no place in windows-1252"
        [ "$(cat "c.$format")" = old ] || fail "$format: a failed run changed the file: $(head -c 200 "c.$format")"
    fi
    no_temporaries "$format, encoding"
done

# A failure of the database in the middle of the run (a page of the table
# overwritten), also for the files a format writes beside its own.
sqlite3 big.db "create table d(N INTEGER, Label VARCHAR(20));
    with recursive c(x) as (select 1 union all select x + 1 from c limit 50000)
    insert into d select x, 'row ' || x from c"
cp big.db broken.db
head -c 100000 /dev/urandom | dd of=broken.db bs=1000 seek=500 iflag=fullblock conv=notrunc 2>/dev/null
for format in csv dbf html xlsx; do
    echo old >"d.$format"
    echo old >d.cpg
    echo old >d.css
    style=""
    [ "$format" = html ] && style="UsingCSS=usExternal"
    if run 1 export --db broken.db --query "select N, Label from d" --format "$format" -o "d.$format" \
        ${style:+--set "$style"}; then
        expect_in err.txt "database disk image is malformed"
        for file in "d.$format" d.cpg d.css; do
            [ "$(cat "$file")" = old ] || fail "$format: a failed run changed $file"
        done
    fi
    no_temporaries "$format, database"
done

# A run that ends well replaces the file, with the old file's permission bits,
# and through a symbolic link replaces the file the link names.
echo old >kept.csv
chmod 640 kept.csv
mkdir real
echo old >real/linked.csv
ln -s real/linked.csv link.csv
for out in kept.csv link.csv; do
    run 0 export --db sample.db --table country --format csv -o "$out" && expect_in "$out" "Canada"
done
[ "$(stat -c %a kept.csv)" = 640 ] || fail "the permissions became $(stat -c %a kept.csv)"
[ -L link.csv ] || fail "the link was replaced by a file"
expect_in real/linked.csv "Canada"
no_temporaries "a run that ends well"

# A form file's exporters run by the same rule.
echo old >form.csv
cat >form.json <<EOF
{"class": "TDataModule", "components": [
  {"class": "TSQLiteDataset", "name": "Data", "properties": {"DatabaseName": "sample.db", "TableName": "texts"}},
  {"class": "TTbASCIIExport", "name": "Csv", "properties": {"FileName": "form.csv", "Dataset": "Data",
   "ExportType": "etCSV", "Encoding": "windows-1252"}}]}
EOF
run 1 run form.json && [ "$(cat form.csv)" = old ] || fail "run: a failed run changed form.csv"
no_temporaries "run"
finish
