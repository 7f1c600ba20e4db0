#!/bin/sh
# Runs a command against throwaway database servers, torn down however it ends:
# a PostgreSQL 15 cluster listening only on a Unix socket in a temporary
# directory, and ODBC data sources for it (psqlODBC) and for SQLite files
# (the SQLite ODBC driver) in a temporary odbcinst.ini/odbc.ini.
# Usage: with_servers.sh COMMAND [ARG...]
# The command gets PGHOST, PGPORT, PGUSER, PGDATABASE and PGPASSWORD for the
# cluster (user tabulon, database tabulon), TABULON_PG_DIR (the socket
# directory), TABULON_PG_PASSWORD, ODBCSYSINI/ODBCINI with the data source
# "tabulon_pg" (user and password left to the connection string) and the
# drivers "PostgreSQL Unicode" and "SQLite3".
set -eu

PGBIN=${TABULON_PGBIN:-/usr/lib/postgresql/15/bin}
ODBCLIB=${TABULON_ODBCLIB:-/usr/lib/x86_64-linux-gnu/odbc}
for program in "$PGBIN/initdb" "$PGBIN/pg_ctl" "$ODBCLIB/psqlodbcw.so" "$ODBCLIB/libsqlite3odbc.so"; do
    [ -e "$program" ] || { echo "$0: $program is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

dir=$(mktemp -d /tmp/tabulon-servers.XXXXXX)
chmod 755 "$dir"
# PostgreSQL refuses to run as root: the cluster belongs to an unprivileged user.
as_owner() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
    owner=nobody
    chown "$owner" "$dir"
    as_owner() { runuser -u "$owner" -- "$@"; }
fi

cleanup() {
    status=$?
    trap - EXIT INT TERM
    if [ -e "$dir/data/postmaster.pid" ]; then
        as_owner "$PGBIN/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

password="pw-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$password" >"$dir/pwfile"
chmod 644 "$dir/pwfile"
as_owner "$PGBIN/initdb" -D "$dir/data" -U tabulon --pwfile="$dir/pwfile" --auth=scram-sha-256 -N \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
rm -f "$dir/pwfile"
# Any port will do: the socket lives in our own directory and TCP is off.
port=$((40000 + $$ % 20000))
as_owner "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -p $port -c listen_addresses= -c fsync=off -c full_page_writes=off -c TimeZone=UTC" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }

export PGHOST="$dir" PGPORT="$port" PGUSER=tabulon PGPASSWORD="$password" PGDATABASE=tabulon
export TABULON_PG_DIR="$dir" TABULON_PG_PASSWORD="$password"
unset PGSERVICE PGPASSFILE PGOPTIONS PGTZ 2>/dev/null || true
"$PGBIN/psql" -X -q -d postgres -c "CREATE DATABASE tabulon" >/dev/null

cat >"$dir/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Driver=$ODBCLIB/psqlodbcw.so

[SQLite3]
Driver=$ODBCLIB/libsqlite3odbc.so
INI
# UseDeclareFetch: psqlODBC reads through a cursor, Fetch rows at a time,
# instead of the whole result at once. BoolsAsChar=0: booleans are SQL_BIT.
cat >"$dir/odbc.ini" <<INI
[tabulon_pg]
Driver=PostgreSQL Unicode
Servername=$dir
Port=$port
Database=tabulon
UseDeclareFetch=1
Fetch=1000
BoolsAsChar=0
INI
export ODBCSYSINI="$dir" ODBCINI="$dir/odbc.ini"

status=0
"$@" || status=$?
exit "$status"
