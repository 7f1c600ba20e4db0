"""Two things every reader sees the same way:

- --fields names the fields in the order they are written: Python's dbf
  module and xlrd read the columns of a dBase table and an Excel sheet in the
  order given (capital, name, continent), each with its own values.
- A query whose rows differ from run to run (ORDER BY random() LIMIT) runs
  once: the dBase table's measuring pass and its writing pass see the same
  rows, so the dbf module reads every text whole and in the right code page,
  a text file's columns are as wide as the rows it holds, and the run gives
  no warning.
"""
import os
import shutil
import sqlite3
import subprocess
import sys

import dbf
import xlrd

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def export(*args):
    done = subprocess.run([TABULON, "export", "--db", "sample.db", *args, "--quiet"], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr:
        fail(f"{args}: exit status {done.returncode}: {done.stderr}")
        return False
    return True


def read_dbf(path):
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    names = [name.upper() for name in table.field_names]
    records = [[value.rstrip(" ") if isinstance(value, str) else value for value in record] for record in table]
    table.close()
    return names, records


subprocess.run([TABULON, "sample", "sample.db"], check=True)
db = sqlite3.connect("sample.db")

# --fields: the order given.
expected = [list(row) for row in db.execute("SELECT Capital, Name, Continent FROM country ORDER BY rowid")]
if export("--table", "country", "--format", "dbf", "--fields", "capital,name,continent", "-o", "order.dbf"):
    names, records = read_dbf("order.dbf")
    if names != ["CAPITAL", "NAME", "CONTINENT"]:
        fail(f"dbf: fields {names}")
    if records != expected:
        fail(f"dbf: records {records[:2]}..., expected {expected[:2]}...")
if export("--table", "country", "--format", "xls", "--fields", "capital,name,continent", "-o", "order.xls"):
    sheet = xlrd.open_workbook("order.xls").sheet_by_index(0)
    rows = [sheet.row_values(r) for r in range(sheet.nrows)]
    if rows[0] != ["Capital", "Name", "Continent"]:
        fail(f"xls: captions {rows[0]}")
    if rows[1:] != expected:
        fail(f"xls: rows {rows[1:3]}..., expected {expected[:2]}...")

# A query of random rows: every pass of a run reads the same ones. Texts of
# Latin, Cyrillic and CJK script pick the table's code page in the measuring
# pass; a writing pass of other rows would find texts the code page lacks,
# and longer ones than the fields were made for.
stored = {label: body for label, body in db.execute("SELECT Label, Body FROM texts WHERE Label IS NOT NULL")}
query = "SELECT Label, Body FROM texts WHERE Label IS NOT NULL ORDER BY random() LIMIT 3"
for run in range(8):
    if not export("--query", query, "--format", "dbf", "-o", f"random{run}.dbf"):
        continue
    names, records = read_dbf(f"random{run}.dbf")
    if len(records) != 3:
        fail(f"dbf run {run}: {len(records)} records")
    for label, body in records:
        if label not in stored or body != stored[label].rstrip(" "):
            fail(f"dbf run {run}: {label!r}, {body!r} is no stored row")

labels = set(stored)
for run in range(8):
    query = "SELECT Label FROM texts WHERE Label IS NOT NULL ORDER BY random() LIMIT 2"
    if not export("--query", query, "--format", "txt", "-o", f"random{run}.txt"):
        continue
    with open(f"random{run}.txt", encoding="utf-8", newline="") as f:
        lines = f.read().split("\r\n")
    data = [line for line in lines[2:] if line]
    values = [line.strip(" ") for line in data]
    if len(values) != 2 or not all(value in labels for value in values):
        fail(f"txt run {run}: {values} are no stored labels")
        continue
    # The column is as wide as the longest value written, after one blank.
    width = 1 + max(len(value) for value in values + ["Label"])
    if any(len(line) != width for line in data + [lines[0]]):
        fail(f"txt run {run}: lines {[line for line in lines if line]} are not {width} characters wide")

if failures:
    print(f"{len(failures)} failure(s)", file=sys.stderr)
    sys.exit(1)
print("fields in the order given; a random query read once for every pass")
