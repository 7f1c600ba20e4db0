#!/bin/sh
# The PostgreSQL and ODBC routes of tabulon export and tabulon tables against
# the throwaway cluster of lib/with_servers.sh: the sample tables give the
# same files as the SQLite route in every format, errors exit 1 without the
# password and without an output file, a connection lost mid-export leaves no
# file behind.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
: "${PGHOST:?run under tests/servers/lib/with_servers.sh}"

"$TABULON" sample sample.db
psql -X -q -v ON_ERROR_STOP=1 -f "$TABULON_SOURCE_DIR/tests/servers/lib/sample_postgresql.sql" >/dev/null
for table in country texts orders; do
    columns=$(sqlite3 sample.db "SELECT group_concat('\"' || name || '\"', ', ') FROM pragma_table_info('$table')")
    # NULL as \N, so that empty text stays empty text; booleans as t/f.
    select="SELECT * FROM $table"
    [ "$table" = orders ] && select="SELECT OrderNo, CustNo, SaleDate, ShipDate, ItemsTotal, TaxRate,
        CASE Paid WHEN 1 THEN 't' WHEN 0 THEN 'f' END, ShipVia FROM orders"
    sqlite3 -csv -nullvalue '\N' sample.db "$select" >"$table.csv"
    psql -X -q -v ON_ERROR_STOP=1 -c "\\copy $table ($columns) FROM '$table.csv' WITH (FORMAT csv, NULL '\\N')"
done

uri="postgresql://$PGUSER@/$PGDATABASE?host=$PGHOST&port=$PGPORT"
secret_uri="postgresql://$PGUSER:$PGPASSWORD@/$PGDATABASE?host=$PGHOST&port=$PGPORT"

# Every format, every table: the same bytes as the SQLite route. The texts
# table without Note, a MEMO in SQLite and plain text here.
texts='SELECT "ID", "Label", "Body" FROM texts ORDER BY "ID"'
for format in xls doc rtf html txt csv dif slk tex sql xml dbf; do
    for table in country orders texts; do
        if [ "$table" = texts ]; then
            set -- --query "$texts"
        else
            set -- --table "$table"
        fi
        run 0 export --db sample.db "$@" --format "$format" -o "lite.$format" || continue
        run 0 export --db "$uri" "$@" --format "$format" -o "pg.$format" || continue
        cmp -s "lite.$format" "pg.$format" || fail "$format of $table: PostgreSQL's file differs from SQLite's"
    done
done
# The password may stand in the URI, and then shows nowhere.
unset PGPASSWORD
if run 0 export --db "$secret_uri" --table orders --format csv -o secret.csv --progress; then
    cmp -s secret.csv pg.csv 2>/dev/null || run 0 export --db sample.db --table orders --format csv -o lite-orders.csv
    grep -qF "$TABULON_PG_PASSWORD" err.txt && fail "the progress line shows the password"
fi
export PGPASSWORD="$TABULON_PG_PASSWORD"
run 0 export --db sample.db --table orders --format csv -o lite-orders.csv
cmp -s lite-orders.csv secret.csv || fail "the export with the password in the URI differs from SQLite's"

# ODBC: psqlODBC on the cluster and the SQLite driver on the file. psqlODBC
# gives money the code of a float, so ItemsTotal is left out.
fields=OrderNo,CustNo,SaleDate,ShipDate,TaxRate,Paid,ShipVia
run 0 export --db sample.db --table orders --format csv --fields "$fields" -o lite-fields.csv
if run 0 export --db "odbc:DSN=tabulon_pg;UID=$PGUSER;PWD=$PGPASSWORD" --table orders --format csv --fields "$fields" -o odbc-pg.csv; then
    cmp -s lite-fields.csv odbc-pg.csv || fail "psqlODBC's orders differ from SQLite's"
fi
for format in csv xls dbf; do
    run 0 export --db sample.db --table country --format "$format" -o "lite-country.$format"
    if run 0 export --db "odbc:Driver=SQLite3;Database=sample.db" --table country --format "$format" -o "odbc-lite.$format"; then
        cmp -s "lite-country.$format" "odbc-lite.$format" || fail "$format: the SQLite ODBC driver's country differs"
    fi
done

# tables lists the tables of each kind of database.
for db in sample.db "$uri" "odbc:Driver=SQLite3;Database=sample.db"; do
    if run 0 tables --db "$db"; then
        for table in country orders texts; do
            grep -qx "$table" out.txt || fail "tables --db $db lacks $table: $(cat out.txt)"
        done
    fi
done
if run 0 tables --db "odbc:DSN=tabulon_pg;UID=$PGUSER;PWD=$PGPASSWORD"; then
    grep -qx "public.orders" out.txt || fail "tables through psqlODBC lacks public.orders: $(cat out.txt)"
fi

# Errors: status 1, the server's message, no password, no output file.
check_error() {
    message=$1
    shift
    rm -f failed.csv
    if run 1 export "$@" --format csv -o failed.csv; then
        expect_in err.txt "$message"
        grep -qF "$TABULON_PG_PASSWORD" err.txt && fail "$*: the message shows the password"
        grep -qF "not-the-password" err.txt && fail "$*: the message shows the wrong password"
        [ ! -e failed.csv ] || fail "$*: a failed export left its file"
    fi
}
check_error "Cannot connect to 'postgresql:///tabulon?host=/nonexistent'" --db "postgresql:///tabulon?host=/nonexistent" --table orders
check_error "password authentication failed" --db "postgresql://$PGUSER:not-the-password@/$PGDATABASE?host=$PGHOST&port=$PGPORT" --table orders
check_error "Table 'missing' does not exist" --db "$secret_uri" --table missing
check_error 'column "nope" does not exist' --db "$secret_uri" --query 'SELECT nope FROM orders'
check_error "Data source name not found" --db "odbc:DSN=missing;PWD=$PGPASSWORD" --table orders

# A connection ended from the server in the middle of an export: the file
# there was stays as it was.
echo old >killed.xml
"$TABULON" export --db "$uri" --format xml -o killed.xml \
    --query "SELECT a, b, repeat('x', 60)::varchar(60) AS filler
             FROM generate_series(1, 10000) a CROSS JOIN generate_series(1, 10000) b" \
    >killed.out 2>killed.err &
pid=$!
i=0
while [ "$i" -lt 200 ] && [ "$(stat -c %s "$(temporary_of killed.xml)" 2>/dev/null || echo 0)" -lt 100000 ]; do
    sleep 0.05
    i=$((i + 1))
done
psql -X -q -c "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'tabulon'" >/dev/null
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "the killed export exited with $status, not 1: $(cat killed.err)"
expect_in killed.err "Lost the connection to 'postgresql://$PGUSER@/$PGDATABASE"
[ "$(wc -l <killed.err)" -eq 1 ] || fail "the killed export printed more than its message: $(cat killed.err)"
[ "$(cat killed.xml)" = old ] || fail "the killed export changed killed.xml"
[ -z "$(temporary_of killed.xml)" ] || fail "the killed export left its temporary file"

# A form file with a PostgreSQL dataset runs like one with an SQLite dataset.
cat >form.json <<JSON
{"class": "TDataModule", "name": "Exports", "properties": {}, "components": [
  {"class": "TPostgreSQLDataset", "name": "Orders",
   "properties": {"ConnectionString": "$uri", "TableName": "orders", "Active": true}},
  {"class": "TTbSQLExport", "name": "OrdersSQL",
   "properties": {"FileName": "form-orders.sql", "Dataset": "Orders", "TableName": "orders"}}
]}
JSON
if run 0 run form.json; then
    run 0 export --db sample.db --table orders --format sql --values display -o lite-form.sql
    cmp -s lite-form.sql form-orders.sql || fail "run: the form's PostgreSQL export differs from SQLite's"
fi
finish
