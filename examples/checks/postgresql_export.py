"""postgresql_export, against the throwaway server of with_servers.sh: the
JSON Lines that Python's json module reads hold the rows that the server
itself writes as JSON (json_agg), non-ASCII text, NULLs and every digit
included; timestamps are compared as the times they name."""
import datetime
import decimal
import json
import os
import subprocess

from support import expect, finish, run, scratch

PSQL = os.path.join(os.environ.get("TABULON_PGBIN", "/usr/lib/postgresql/15/bin"), "psql")
TABLE = """
CREATE TABLE shipment (id int PRIMARY KEY, customer text, city varchar(30), weight numeric(8,3),
  price float8, shipped date, delivered timestamp, paid bool);
INSERT INTO shipment VALUES
  (1, 'Ann', 'Zürich', 12.5, 0.1, '2024-02-29', '2024-03-01 18:30:05.25', true),
  (2, 'Bő', '東京', NULL, 1e-300, NULL, NULL, false),
  (3, NULL, '', 0.001, -69.97, '1999-12-31', '2000-01-01 00:00:00', NULL),
  (4, 'Zoë "Z" O''Neil', 'Montréal', 99999.999, 0.30000000000000004, '0001-01-01', '9999-12-31 23:59:59.999', true);
"""


def psql(*args, stdin=None):
    return subprocess.run([PSQL, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", *args], input=stdin,
                          capture_output=True, text=True, check=True).stdout


def comparable(row):
    """A row with its timestamp as a datetime: the server writes "05.25", we "05.250"."""
    if row["delivered"] is not None:
        row["delivered"] = datetime.datetime.fromisoformat(row["delivered"])
    return row


scratch()
psql(stdin=TABLE)
server = json.loads(psql("-c", "SELECT json_agg(s ORDER BY id) FROM shipment s"), parse_float=decimal.Decimal)
connection = f"postgresql:///{os.environ['PGDATABASE']}?host={os.environ['PGHOST']}&port={os.environ['PGPORT']}"
output = run(connection, "shipments.jsonl")
expect(output == f"{len(server)} shipments\n", f"the example said {output!r}")
with open("shipments.jsonl", encoding="utf-8") as lines:
    seen = [json.loads(line, parse_float=decimal.Decimal) for line in lines]
expect(len(seen) == len(server), f"{len(seen)} lines, expected {len(server)}")
for got, row in zip(seen, server):
    expect(list(got) == list(row), f"keys {list(got)}, expected {list(row)}")
    expect(comparable(got) == comparable(row), f"id {row['id']}: {got!r}, expected {row!r}")
finish()
