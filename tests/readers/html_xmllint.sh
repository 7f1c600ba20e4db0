#!/bin/sh
# xmllint's HTML parser reads the page of every sample table, whole and split
# with an index, without an error. The one thing it is allowed to remark on is
# the "&nbsp" of empty cells, which the page writes without its semicolon (as
# browsers have always read it).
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
for page in *.html split/*.html; do
    remarks=$(xmllint --html --noout "$page" 2>&1 | grep -F 'parser error' |
        grep -vF "htmlParseEntityRef: expecting ';'" || true)
    if [ -n "$remarks" ]; then
        echo "FAIL: $page: $remarks" >&2
        failures=$((failures + 1))
    fi
    count=$(xmllint --html --noout "$page" 2>&1 | grep -cF "htmlParseEntityRef: expecting ';'" || true)
    nbsp=$(grep -o '&nbsp' "$page" | wc -l)
    if [ "$count" -ne "$nbsp" ]; then
        echo "FAIL: $page: $count entity remarks for $nbsp empty cells" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "xmllint read $(ls *.html split/*.html | wc -l) pages"
