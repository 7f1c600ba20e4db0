#!/bin/sh
# The formats programs read take every value exactly as stored; --values
# display gives the display formats, --values exact gives exact values to any
# format.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

sqlite3 values.db "create table t(id integer, area real, day date, stamp datetime, flag boolean);
  insert into t values (601344, 652230.0, '1899-12-31', '2024-02-29 18:30:05', 1);
  insert into t values (-5, 0.30000000000000004, NULL, '2001-02-03 04:05:06.250', 0);"

# Each format's default, then each choice given on the command line.
check() {
    format=$1 values=$2 expected=$3
    shift 3
    if run 0 export --db values.db --table t --format "$format" -o "out.$format" "$@"; then
        grep -qF -- "$expected" "out.$format" || fail "$format ($values) lacks '$expected': $(cat "out.$format")"
    fi
}
check csv exact '601344;652230;1899-12-31;2024-02-29 18:30:05;True'
check csv exact '-5;0.30000000000000004;;2001-02-03 04:05:06.250;False'
check csv display '601,344;652,230.00;12/31/1899;2/29/2024 6:30 PM;True' --values display
check txt display '601,344' 
check txt exact '0.30000000000000004' --values exact
check xml exact '652230'
check dif exact '0,601344'
check slk exact 'C;X2;Y2;K652230'
check slk display 'C;X2;Y2;K"652,230.00"' --values display
check sql exact "(601344,652230,'1899-12-31','2024-02-29 18:30:05',True)"
check sql exact '  stamp  TIMESTAMP,' --set CreateTableStatement=true
check sql display "'12/31/1899'" --values display

# --set ExactValues reaches the same property, after --values.
check csv display '601,344' --set ExactValues=false

if run 2 export --db values.db --table t --format csv --values raw; then
    expect_in err.txt "--values"
fi
finish
