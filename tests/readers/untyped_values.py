"""Columns without a declared type keep every value as stored: SQLite types
values, not columns, so a column whose first value is an integer may hold
reals after it, and a column may mix numbers and text. Exported to CSV (read
by Python's csv module and by pandas) and to JSON (Python's json), each value
equals the one sqlite3 reads from the database: 12.5 stays 12.5 (never 13),
and a number among text is its own exact text. Tables, CREATE TABLE ... AS
SELECT copies (columns of type NUM) and query expressions (CASE,
json_extract) alike. The run gives no warning: every value reads as its field.
"""
import csv
import json
import os
import shutil
import sqlite3
import subprocess
import sys

import pandas

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


db = sqlite3.connect("u.db")
db.executescript("""
    CREATE TABLE t(v);
    INSERT INTO t VALUES (10), (12.5), (9.99);
    CREATE TABLE mixed(id INTEGER, x);
    INSERT INTO mixed VALUES (1, 3.25), (2, 'abc'), (3, 7), (4, 0.30000000000000004), (5, NULL), (6, 'Zoë');
    CREATE TABLE copy AS SELECT v * 2 AS w FROM t;
""")
db.commit()

SOURCES = [
    ("table t", ["--table", "t"], "SELECT v FROM t"),
    ("table mixed", ["--table", "mixed"], "SELECT id, x FROM mixed"),
    ("copy (NUM)", ["--table", "copy"], "SELECT w FROM copy"),
    ("CASE", ["--query", "SELECT CASE WHEN v > 10 THEN v ELSE 10 END AS c FROM t ORDER BY rowid"],
     "SELECT CASE WHEN v > 10 THEN v ELSE 10 END AS c FROM t ORDER BY rowid"),
    ("json_extract", ["--query", "SELECT json_extract('[10, 12.5, 3.25]', '$[' || (rowid - 1) || ']') AS j FROM t"],
     "SELECT json_extract('[10, 12.5, 3.25]', '$[' || (rowid - 1) || ']') AS j FROM t"),
]


def export(args, fmt, out):
    dialect = ["--delimiter", ","] if fmt == "csv" else []
    done = subprocess.run([TABULON, "export", "--db", "u.db", *args, "--format", fmt, "-o", out, "--quiet", *dialect],
                          capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"{args} {fmt}: exit status {done.returncode}: {done.stderr}")
    elif done.stderr:
        fail(f"{args} {fmt}: a warning: {done.stderr}")
    return done.returncode == 0


def same(seen, stored):
    """A value read back equals the stored one: numbers as numbers, whatever
    their text (CSV writes floats with two decimals by default), text as text.
    A number in a text column is its own shortest exact text."""
    if stored is None:
        return seen in (None, "")
    if isinstance(seen, str) and isinstance(stored, (int, float)):
        try:
            return float(seen.replace(",", "")) == stored
        except ValueError:
            return False
    if isinstance(seen, float) and isinstance(stored, (int, float)) and not isinstance(seen, bool):
        return seen == stored
    return seen == stored


for name, args, sql in SOURCES:
    stored = db.execute(sql).fetchall()
    columns = [d[0] for d in db.execute(sql).description]
    if export(args, "csv", "out.csv"):
        with open("out.csv", newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        if rows[0] != columns:
            fail(f"{name}, csv: header {rows[0]}, expected {columns}")
        if len(rows) - 1 != len(stored):
            fail(f"{name}, csv: {len(rows) - 1} records of {len(stored)}")
        for seen, row in zip(rows[1:], stored):
            for value, expected in zip(seen, row):
                if not same(value, expected):
                    fail(f"{name}, csv: {value!r} for the stored {expected!r}")
        frame = pandas.read_csv("out.csv", dtype=str, keep_default_na=False)
        for column in columns:
            values = list(frame[column])
            expected = [row[columns.index(column)] for row in stored]
            if not all(same(v, e) for v, e in zip(values, expected)):
                fail(f"{name}, pandas: {values} for the stored {expected}")
    if export(args, "json", "out.json"):
        with open("out.json", encoding="utf-8") as f:
            records = json.load(f)
        if len(records) != len(stored):
            fail(f"{name}, json: {len(records)} records of {len(stored)}")
        for record, row in zip(records, stored):
            for column, expected in zip(columns, row):
                value = record.get(column)
                if not same(value, expected):
                    fail(f"{name}, json: {value!r} for the stored {expected!r}")

# The mixed column's numbers are texts of their exact value in JSON: what
# sqlite3 stores, not a rounding of it.
if export(["--table", "mixed"], "json", "mixed.json"):
    with open("mixed.json", encoding="utf-8") as f:
        xs = [record["x"] for record in json.load(f)]
    if xs != ["3.25", "abc", "7", "0.30000000000000004", None, "Zoë"]:
        fail(f"mixed column in JSON: {xs}")

if failures:
    print(f"{len(failures)} failure(s)", file=sys.stderr)
    sys.exit(1)
print("untyped columns: every value read back as stored")
