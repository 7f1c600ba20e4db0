#!/bin/sh
# Habits of other tools and slips of the keyboard get a clear answer: names
# matched without regard to case, the closest name offered, the fields there
# are, the sample database named so, and why a database cannot be opened.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# case STATUS 'TEXT IN STDERR' ARGS...
case_() {
    status=$1
    text=$2
    shift 2
    if run "$status" "$@"; then
        expect_in err.txt "$text"
    fi
}

# Format and property names in any case.
if run 0 export --table country --format CSV -o upper.csv --set csvcomma=, --quiet; then
    head -1 upper.csv | grep -q '^Name,Capital,' || fail "CSV with csvcomma=,: $(head -1 upper.csv)"
fi
if run 0 props Csv; then expect_in out.txt "CSVComma"; fi

# Misspelt names: the closest one is offered, with what there is.
case_ 2 "unknown format 'cvs'; did you mean \"csv\"?" export --table country --format cvs
case_ 2 "unknown format 'htlm'; did you mean \"html\"?" props htlm
case_ 2 "unknown property \"CSVComa\" of the csv exporter; did you mean \"CSVComma\"?" \
    export --table country --format csv --set CSVComa=,
case_ 2 "unknown property \"Spaceing\" of TxtOptions; did you mean \"Spacing\"?" \
    export --table country --format txt --set TxtOptions.Spaceing=2
case_ 2 "unknown property \"Zzzzzz\" of the sql exporter (see: tabulon props)" \
    export --table country --format sql --set Zzzzzz=1
if grep -q "did you mean" err.txt; then fail "a suggestion for a name like no other: $(cat err.txt)"; fi

# Messages name the exporter by its format, never by its class.
case_ 2 "\"Spacing\" of TxtOptions (integer)" export --table country --format txt --set TxtOptions.Spacing=x
if grep -q "TTb" err.txt; then fail "a class name reaches the user: $(cat err.txt)"; fi

# --fields naming a field the source lacks: a usage error with the fields there are.
case_ 2 "--fields: there is no field \"Captial\"; did you mean \"Capital\"? (fields: Name, Capital, Continent, Area, Population)" \
    export --table country --format csv --fields Name,Captial -o never.csv
case_ 2 "there is no field \"Nope\"" export --query "select 1 as A, 2 as B" --format csv --fields a,Nope -o never.csv
[ ! -e never.csv ] || fail "a usage error left never.csv"
if run 0 export --table country --format csv --fields "name, CAPITAL" -o fields.csv --quiet; then
    [ "$(head -1 fields.csv | tr -d '\r')" = "Name;Capital" ] || fail "fields in another case: $(head -1 fields.csv)"
fi

# The built-in sample database: announced on stderr unless --quiet, named so in messages.
if run 0 export --table country --format csv -o sample.csv; then
    expect_in err.txt "reading the built-in sample database"
fi
if run 0 export --table country --format csv -o sample.csv --quiet; then
    [ ! -s err.txt ] || fail "--quiet still said: $(cat err.txt)"
fi
case_ 1 "Table 'nosuchtable' does not exist in the sample database" export --table nosuchtable --format csv --quiet
if grep -q "$TABULON_SCRATCH/cache" err.txt; then fail "the sample database named by its cache path: $(cat err.txt)"; fi

# A database file that cannot be opened says why.
mkdir adir
printf 'name,value\nx,1\n' >text.csv
: >empty.db
"$TABULON" sample sample.db
case_ 1 "cannot open the database 'missing.db': No such file or directory" export --db missing.db --table country --format csv
case_ 1 "cannot open the database 'adir': it is a directory" export --db adir --table country --format csv
case_ 1 "cannot open the database 'text.csv': it is not an SQLite database" export --db text.csv --table country --format csv
case_ 1 "Table 'country' does not exist" export --db empty.db --table country --format csv
if [ "$(id -u)" -ne 0 ]; then
    cp sample.db locked.db
    chmod 000 locked.db
    case_ 1 "cannot open the database 'locked.db': Permission denied" export --db locked.db --table country --format csv
fi
[ ! -e country.csv ] || fail "a database that cannot be opened left country.csv"
finish
