#!/bin/sh
# --fields writes the fields in the order given, and a table name the
# database lacks is answered with the closest one it has.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

"$TABULON" sample sample.db

# The order given is the order written, names in any case; the values follow their fields.
if run 0 export --db sample.db --table country --format csv --fields capital,name,CONTINENT -o order.csv; then
    [ "$(head -1 order.csv | tr -d '\r')" = "Capital;Name;Continent" ] || fail "captions: $(head -1 order.csv)"
    [ "$(sed -n 2p order.csv | tr -d '\r')" = '"Buenos Aires";"Argentina";"South America"' ] ||
        fail "first record: $(sed -n 2p order.csv)"
    [ "$(wc -l <order.csv)" -eq 27 ] || fail "$(wc -l <order.csv) lines of 27"
fi
# A query's fields too, in a format of its own kind (TXT), with a field named twice.
if run 0 export --db sample.db --query "select Name, Area, Capital from country where Name = 'Chile'" \
    --format txt --fields capital,area,Capital -o order.txt; then
    [ "$(head -1 order.txt | tr -s ' ' | sed 's/^ //' | tr -d '\r')" = "Capital Area" ] ||
        fail "txt captions: $(head -1 order.txt)"
    [ "$(sed -n 4p order.txt | tr -s ' ' | sed 's/^ //' | tr -d '\r')" = "Santiago 756,102.00" ] ||
        fail "txt record: $(sed -n 4p order.txt)"
fi

# Misspelt table names: the closest name, or where to look; the status of a failed export.
case_() {
    if run "$1" export --db sample.db --table "$2" --format csv -o never.csv; then expect_in err.txt "$3"; fi
}
case_ 1 contry "Table 'contry' does not exist in database 'sample.db'; did you mean \"country\"?"
case_ 1 ORDRES "Table 'ORDRES' does not exist in database 'sample.db'; did you mean \"orders\"?"
case_ 1 zzzzzz "Table 'zzzzzz' does not exist in database 'sample.db' (see: tabulon tables)"
if grep -q "did you mean" err.txt; then fail "a suggestion for a name like no other: $(cat err.txt)"; fi
if run 1 export --table contry --format csv -o never.csv; then
    expect_in err.txt "Table 'contry' does not exist in the sample database; did you mean \"country\"?"
fi
[ ! -e never.csv ] || fail "a missing table left never.csv"
finish
