#!/bin/sh
# xmllint's HTML parser reads the page of every sample table, whole and split
# with an index, without an error or a remark; empty cells hold "&nbsp;", whole.
# A page of values holding NUL bytes, control characters and bytes that are no
# UTF-8 reads without a remark as well.
set -eu
: "${TABULON:?}" "${TABULON_SCRATCH:?}"
rm -rf "$TABULON_SCRATCH"
mkdir -p "$TABULON_SCRATCH/split"
cd "$TABULON_SCRATCH"
failures=0

"$TABULON" sample sample.db
tables=$(sqlite3 sample.db "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
[ -n "$tables" ] || { echo "the sample database has no tables" >&2; exit 1; }
for table in $tables; do
    "$TABULON" export --db sample.db --table "$table" --format html -o "$table.html" --quiet
    "$TABULON" export --db sample.db --table "$table" --format html -o "split/$table.html" --quiet \
        --set MaxRecords=5 --set GenerateIndex=true --set UsingCSS=usExternal
done
# Text a page cannot hold (NUL, other control characters, bytes that are no UTF-8) becomes U+FFFD.
sqlite3 hostile.db "CREATE TABLE hostile (ID INTEGER, Value TEXT);
    INSERT INTO hostile VALUES (1, CAST(x'6e00006c' AS TEXT)), (2, CAST(x'63011b7a' AS TEXT)),
        (3, CAST(x'69ff76' AS TEXT)), (4, CAST(x'73eda08067' AS TEXT)), (5, CAST(x'75e280a8e280a977' AS TEXT));"
"$TABULON" export --db hostile.db --table hostile --format html -o hostile.html --quiet
fffd='\357\277\275'
for value in "n$fffd${fffd}l" "c$fffd${fffd}z" "i${fffd}v" "s$fffd$fffd${fffd}g" 'u\342\200\250\342\200\251w'; do
    # shellcheck disable=SC2059
    printf "$value" >value.txt
    grep -qF -f value.txt hostile.html || { echo "FAIL: hostile.html lacks $value" >&2; failures=$((failures + 1)); }
done
for page in *.html split/*.html; do
    remarks=$(xmllint --html --noout "$page" 2>&1 || true)
    if [ -n "$remarks" ]; then
        echo "FAIL: $page: $remarks" >&2
        failures=$((failures + 1))
    fi
done
# The texts table has empty and NULL values: its page holds no-break spaces, each with its semicolon.
if [ "$(grep -o '&nbsp' texts.html | wc -l)" -eq 0 ] ||
    [ "$(grep -o '&nbsp' texts.html | wc -l)" -ne "$(grep -o '&nbsp;' texts.html | wc -l)" ]; then
    echo "FAIL: texts.html: empty cells are not all \"&nbsp;\"" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "xmllint read $(ls *.html split/*.html | wc -l) pages"
