#!/bin/sh
# SQL scripts from hostile data, loaded by psql into the throwaway cluster of
# lib/with_servers.sh: no byte of a value ends its literal early (the table
# next to the target survives), the text PostgreSQL can hold loads back byte
# for byte, the text it cannot hold (a NUL, bytes that are no UTF-8) and text
# with a SUB byte (written as SQLite's char(26)) fail their own statement only,
# and names that are keywords load as the names they are.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
: "${PGHOST:?run under tests/servers/lib/with_servers.sh}"

# Row 1 holds a NUL; row 2 then tries to run as SQL, as do the others.
sqlite3 hostile.db <<'SQL'
CREATE TABLE hostile (n INTEGER, v VARCHAR(60));
INSERT INTO hostile VALUES (1, CAST(x'7800' AS TEXT));
INSERT INTO hostile VALUES (2, '''); DROP TABLE victim; --');
INSERT INTO hostile VALUES (3, CAST(x'00273b2044524f50205441424c452076696374696d3b202d2d' AS TEXT));
INSERT INTO hostile VALUES (4, CAST(x'636166e927293b2044524f50205441424c452076696374696d3b202d2d' AS TEXT));
INSERT INTO hostile VALUES (5, CAST(x'1a27293b2044524f50205441424c452076696374696d3b202d2d' AS TEXT));
INSERT INTO hostile VALUES (6, 'back\slash ''quote'' $$dollar$$ :var \\');
INSERT INTO hostile VALUES (7, CAST(x'e280a8e280a9207f01' AS TEXT));
CREATE TABLE "group" ("order" INTEGER, "select" VARCHAR(10), "user" VARCHAR(10));
INSERT INTO "group" VALUES (1, 'a', 'b');
SQL
[ "$(sqlite3 hostile.db 'SELECT count(*) FROM hostile')" -eq 7 ] || fail "the hostile database was not made"

psql -X -q -v ON_ERROR_STOP=1 -c "CREATE TABLE victim (v integer); INSERT INTO victim VALUES (1);
    CREATE TABLE hostile (n integer, v text);"
if run 0 export --db hostile.db --table hostile --format sql -o hostile.sql --set TableName=hostile; then
    # Without ON_ERROR_STOP: a statement PostgreSQL refuses must not change how the next ones are read.
    psql -X -q -f hostile.sql >psql.out 2>psql.err || true
    [ "$(psql -X -At -c "SELECT count(*) FROM victim")" = 1 ] || fail "the victim table did not survive: $(cat psql.err)"
    loaded=$(psql -X -At -c "SELECT string_agg(n::text, ',' ORDER BY n) FROM hostile")
    [ "$loaded" = "2,6,7" ] || fail "rows $loaded loaded, expected 2,6,7: $(cat psql.err)"
    [ "$(grep -c ERROR psql.err)" -eq 4 ] || fail "psql reported other errors than the four refused rows: $(cat psql.err)"
    for n in 2 6 7; do
        want=$(sqlite3 hostile.db "SELECT hex(v) FROM hostile WHERE n = $n")
        got=$(psql -X -At -c "SELECT upper(encode(convert_to(v, 'UTF8'), 'hex')) FROM hostile WHERE n = $n")
        [ "$want" = "$got" ] || fail "row $n: psql loaded $got, the source holds $want"
    done
fi

# Exact values (the command line's default for sql): the script with its
# CREATE TABLE reloads into PostgreSQL with every value as stored.
sqlite3 exact.db <<'SQL'
CREATE TABLE exact (i INTEGER, f REAL, d DATE, ts DATETIME, t TIME, b BOOLEAN, s VARCHAR(20));
INSERT INTO exact VALUES (9223372036854775807, 0.30000000000000004, '1899-12-31', '2024-02-29 18:30:05.250',
    '23:59:59', 1, 'Zoë''s  ');
INSERT INTO exact VALUES (-1, 5e-324, NULL, NULL, NULL, 0, NULL);
SQL
if run 0 export --db exact.db --table exact --format sql -o exact.sql --set CreateTableStatement=true; then
    if psql -X -q -v ON_ERROR_STOP=1 -f exact.sql >psql.out 2>psql.err; then
        got=$(psql -X -At -c "SELECT i, f = 0.30000000000000004, d, ts, t, b, s = 'Zoë''s  ' FROM exact WHERE i > 0
            UNION ALL SELECT i, f = 5e-324, d, ts, t, b, s IS NULL FROM exact WHERE i < 0")
        want=$(printf '9223372036854775807|t|1899-12-31|2024-02-29 18:30:05.25|23:59:59|t|t\n-1|t||||f|t')
        [ "$got" = "$want" ] || fail "the exact script reloads as $got"
    else
        fail "psql could not load exact.sql: $(cat psql.err)"
    fi
fi

# Names that are keywords of SQL or PostgreSQL: the script's CREATE TABLE and INSERT load as they are.
if run 0 export --db hostile.db --table group --format sql -o group.sql --set CreateTableStatement=true; then
    if psql -X -q -v ON_ERROR_STOP=1 -f group.sql >psql.out 2>psql.err; then
        got=$(psql -X -At -c 'SELECT "order", trim("select"), trim("user") FROM "group"')
        [ "$got" = "1|a|b" ] || fail "the keyword-named table holds $got"
    else
        fail "psql could not load group.sql: $(cat psql.err)"
    fi
fi
finish
