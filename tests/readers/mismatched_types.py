"""Values that do not read as their column's declared type ('' in an INTEGER
column, '0000-00-00' in a DATE one, 'yes' in a BOOLEAN one: SQLite keeps
them) reach the readers as the text stored, in a text cell, next to the
typed cells of the values that fit: xlrd (xls), openpyxl (xlsx), sqlite3
(the SQL script), Python's json and csv. DBF fields of those types hold no
text, and the dbf module reads them blank. The run warns once with the count
and the first column and record.
"""
import csv
import datetime
import json
import os
import sqlite3
import subprocess
import sys

import dbf
import openpyxl
import xlrd

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
COLUMNS = ["id", "n", "d", "b", "f", "ts", "name"]
# Record 2 holds a stranger in every typed column; record 3 NULLs.
ROWS = [
    (1, 5, "2020-01-02", 1, 1.5, "2020-01-02 03:04:05", "Zoë"),
    (2, "", "0000-00-00", "yes", "n/a", "never", "naïve"),
    (3, None, None, None, None, None, None),
]
STRANGERS = {"n": "", "d": "0000-00-00", "b": "yes", "f": "n/a", "ts": "never"}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def check(what, actual, expected):
    if actual != expected:
        fail(f"{what}: {actual!r}, expected {expected!r}")


def export(fmt, *settings):
    out = f"m.{fmt}"
    done = subprocess.run([TABULON, "export", "--db", "m.db", "--table", "t", "--format", fmt, "-o", out, *settings],
                          capture_output=True, text=True)
    check(f"{fmt}: exit status", done.returncode, 0)
    reason = "left blank, as the field holds no text" if fmt == "dbf" else "written as the text stored"
    # A dBase date field holds no time of day: record 1's is left out, and said so.
    lossy = (f"tabulon: warning: 1 cell of {out} could not be stored whole, first in column ts: time of day in a "
             f"dBase date field, which holds the date alone: left out (record 1)\n") if fmt == "dbf" else ""
    check(f"{fmt}: warning", done.stderr,
          f"{lossy}tabulon: warning: 5 values of {out} did not read as their column's type, first in column n of "
          f"record 2: {reason}\n")
    return out


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    os.chdir(SCRATCH)
    if os.path.exists("m.db"):
        os.remove("m.db")
    db = sqlite3.connect("m.db")
    db.execute("create table t(id INTEGER, n INTEGER, d DATE, b BOOLEAN, f REAL, ts DATETIME, name TEXT)")
    db.executemany("insert into t values (?, ?, ?, ?, ?, ?, ?)", ROWS)
    db.commit()
    db.close()

    sheet = xlrd.open_workbook(export("xls")).sheet_by_index(0)
    check("xls: n of record 1 is a number", sheet.cell_type(1, 1), xlrd.XL_CELL_NUMBER)
    for col, name in enumerate(COLUMNS):
        if name in STRANGERS:
            stored = STRANGERS[name]
            check(f"xls: {name} of record 2", (sheet.cell_type(2, col), sheet.cell_value(2, col)),
                  (xlrd.XL_CELL_TEXT, stored))
    check("xls: name of record 2", sheet.cell_value(2, 6), "naïve")

    book = openpyxl.load_workbook(export("xlsx"))
    ws = book.worksheets[0]
    check("xlsx: record 1", [c.value for c in ws[2]],
          [1, 5, datetime.datetime(2020, 1, 2), True, 1.5, datetime.datetime(2020, 1, 2, 3, 4, 5), "Zoë"])
    check("xlsx: record 2", [c.value for c in ws[3]], [2, None, "0000-00-00", "yes", "n/a", "never", "naïve"])
    check("xlsx: record 3", [c.value for c in ws[4]], [3] + [None] * 6)

    loaded = sqlite3.connect(":memory:")
    with open(export("sql", "--set", "CreateTableStatement=true"), encoding="utf-8") as f:
        loaded.executescript(f.read())
    got = loaded.execute("select n, typeof(n), d, b, typeof(b), f, ts from t where id = 2").fetchone()
    check("sql: record 2", got, ("", "text", "0000-00-00", "yes", "text", "n/a", "never"))
    check("sql: record 1 n", loaded.execute("select typeof(n) from t where id = 1").fetchone(), ("integer",))

    with open(export("json"), encoding="utf-8") as f:
        records = json.load(f)
    check("json: record 2", records[1], {"id": 2, **STRANGERS, "name": "naïve"})
    check("json: record 1 n", records[0]["n"], 5)

    with open(export("csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    check("csv: record 2", rows[2], ["2", "", "0000-00-00", "yes", "n/a", "never", "naïve"])

    table = dbf.Table(export("dbf"))
    table.open()
    try:
        record = table[1]
        check("dbf: record 2", [record[i] for i in range(6)] + [record[6].rstrip()], [2, None, None, None, None, None, "naïve"])
        check("dbf: record 1 n", table[0][1], 5)
    finally:
        table.close()

    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        sys.exit(1)


main()
