#!/bin/sh
# tabulon export --format sql writes what the library writes, byte for byte.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# The same golden files are written by TTbSQLExport itself in the unit tests.
if run 0 export --table country --format sql -o country.sql; then
    cmp -s country.sql "$GOLDEN/sql/country.sql" || fail "country.sql differs from the library's script"
    # Without --db the sample database is announced; no progress line when stderr is no terminal.
    [ "$(cat err.txt)" = "tabulon: no --db given, reading the built-in sample database" ] ||
        fail "stderr when it is no terminal: $(cat err.txt)"
    [ ! -s out.txt ] || fail "stdout is not empty: $(cat out.txt)"
fi

if run 0 export --table country --format sql --values display -o options.sql --set CreateTableStatement=true \
    --set CommitRecCount=10 --set CommitAfterScript=true --set 'CommitStatement=COMMIT;' \
    --set 'Header=BEGIN;' --set 'Header+=-- the Americas' --set 'Footer=-- end' --set NullString=null \
    --set StatementTerm=! --fields 'Name, Capital,Area' --set 'ExportedFields+=Population'; then
    cmp -s options.sql "$GOLDEN/sql/country_options.sql" || fail "options.sql differs from the library's script"
fi

# Without -o: the table name (or "query") and the extension; the script's table follows.
if run 0 export --table country --format sql; then
    cmp -s country.sql "$GOLDEN/sql/country.sql" || fail "default output differs"
fi
if run 0 export --query "select 'It''s' as Said, 2 as N" --format sql --set Footer=; then
    printf "INSERT INTO query\r\n  (Said,N)\r\nVALUES\r\n  ('It''s',2);\r\n\r\n" >expected.sql
    cmp -s query.sql expected.sql || fail "query.sql: $(cat query.sql)"
fi

# A string list emptied, a property set by its path, --quiet and --progress.
if run 0 export --query "select 1 as N" --format sql -o empty.sql --set Header=x --set Header= --quiet; then
    printf "INSERT INTO query\r\n  (N)\r\nVALUES\r\n  (1);\r\n\r\n" >expected.sql
    cmp -s empty.sql expected.sql || fail "Header= did not empty the header: $(cat empty.sql)"
    [ ! -s err.txt ] || fail "--quiet wrote to stderr"
fi
if run 0 export --query "select 1 as N" --format sql -o progress.sql --progress; then
    expect_in err.txt "progress.sql: 1 records"
fi

# Format settings reach the value texts; the decimal separator stays ".".
if run 0 export --query "select 1.5 as F, '2024-02-29' as D" --format sql -o fs.sql \
    --format-setting DecimalSeparator=, --format-setting ShortDateFormat=yyyy-mm-dd; then
    expect_in fs.sql "  (1.5,'2024-02-29');"
fi

# The exported table's name is quoted in the script when it is no plain
# identifier; a TableName given with --set is written as given.
sqlite3 odd.db 'create table "Order Details"(N INTEGER); insert into "Order Details" values (9223372036854775807);'
if run 0 export --db odd.db --table 'Order Details' --format sql -o odd.sql; then
    printf "INSERT INTO \"Order Details\"\r\n  (N)\r\nVALUES\r\n  (9223372036854775807);\r\n\r\n" >expected.sql
    cmp -s odd.sql expected.sql || fail "odd.sql: $(cat odd.sql)"
fi
if run 0 export --db odd.db --table 'Order Details' --format sql -o odd_set.sql --set 'TableName=dbo.[Order Details]'; then
    expect_in odd_set.sql "INSERT INTO dbo.[Order Details]"
fi
finish
