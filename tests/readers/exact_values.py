"""The command line's files for programs hold every value exactly as stored.

A table of the values that display formats change (large integers, reals of
17 significant digits, the smallest double, negative zero, dates with and
without times, text with commas and non-ASCII letters, NULLs) is exported with
the defaults. pandas and Python's csv module read the CSV's numbers as numbers
equal to the source; sqlite3 reloads the SQL script (with its CREATE TABLE) and
every value equals the source, type included; LibreOffice and Gnumeric read
the SYLK and DIF files' numbers as numbers; `--values display` still gives the
display form."""
import csv
import io
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import zipfile

import pandas

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)
os.environ["XDG_CACHE_HOME"] = os.path.join(SCRATCH, "cache")
failures = []

ROWS = [
    (1, 601344, 652230.0, -69.97, "2024-02-29", "2024-02-29 18:30:00", "10:30:00", "Zoë's café, \"Ж\""),
    (2, -9223372036854775808, 0.30000000000000004, 5e-324, "1899-12-31", "2001-02-03 04:05:06.250", "23:59:59",
     "plain"),
    (3, 9223372036854775807, 123456789.12345679, -0.0, None, None, None, None),
    (4, None, None, 1e300, "9999-12-31", "1900-03-01 00:00:00", "00:00:00", ""),
]
COLUMNS = ["id", "big", "area", "lat", "day", "stamp", "clock", "name"]

db = sqlite3.connect("source.db")
db.execute("create table t(id integer primary key, big integer, area real, lat double, day date, "
           "stamp datetime, clock time, name text)")
db.executemany("insert into t values (?,?,?,?,?,?,?,?)", ROWS)
db.commit()
# What the database holds (SQLite keeps an integral real as an integer on disk,
# so -0.0 comes back as 0.0): the values every file is compared with.
ROWS = db.execute("select * from t order by id").fetchall()
db.close()


def tabulon(*args):
    done = subprocess.run([TABULON, "export", "--db", "source.db", "--table", "t", *args], capture_output=True)
    if done.returncode != 0 or done.stderr:
        failures.append(f"tabulon {' '.join(args)}: exit {done.returncode}, said {done.stderr.decode()!r}")


def same(a, b):
    """Equal values, floats bit for bit (the sign of zero included)."""
    if isinstance(a, float) and isinstance(b, float):
        return a == b and math.copysign(1, a) == math.copysign(1, b) or (math.isnan(a) and math.isnan(b))
    return a == b


# CSV: pandas sees numeric columns whose values equal the source; Python's csv the very texts.
tabulon("--format", "csv", "--delimiter", ",", "-o", "t.csv")
# pandas' default float parser is not correctly rounded; round_trip is.
frame = pandas.read_csv("t.csv", keep_default_na=False, na_values=[""], float_precision="round_trip")
for column in ("area", "lat"):
    if frame[column].dtype.kind != "f":
        failures.append(f"csv: pandas reads {column} as {frame[column].dtype}, not as numbers")
for row, source in zip(frame.itertuples(index=False), ROWS):
    for name, got, want in zip(COLUMNS, row, source):
        if want is None:
            if not (isinstance(got, float) and math.isnan(got)) and got != "":
                failures.append(f"csv: {name} of row {source[0]} is {got!r}, not empty for NULL")
        elif name in ("area", "lat") and not same(float(got), want):
            failures.append(f"csv: pandas reads {name} {got!r}, the source holds {want!r}")
with open("t.csv", newline="", encoding="utf-8") as f:
    records = list(csv.reader(f))
if records[0] != COLUMNS:
    failures.append(f"csv: header {records[0]}")
for record, source in zip(records[1:], ROWS):
    for name, got, want in zip(COLUMNS, record, source):
        if want is None:
            ok = got == ""
        elif isinstance(want, int):
            ok = int(got) == want
        elif isinstance(want, float):
            ok = same(float(got), want)
        else:
            ok = got == want
        if not ok:
            failures.append(f"csv: {name} of row {source[0]} is {got!r}, the source holds {want!r}")

# SQL: the script reloads into sqlite3 with every value and its type as in the source.
tabulon("--format", "sql", "--set", "CreateTableStatement=true", "--set", "TableName=t", "-o", "t.sql")
if os.path.exists("reloaded.db"):
    os.remove("reloaded.db")
with open("t.sql", "rb") as f:
    done = subprocess.run(["sqlite3", "-bail", "reloaded.db"], stdin=f, capture_output=True)
if done.returncode != 0 or done.stderr:
    failures.append(f"sql: sqlite3 said {done.stderr.decode(errors='replace')!r}")
else:
    query = "select " + ",".join(f"{c}, typeof({c})" for c in COLUMNS) + " from t order by id"
    source = sqlite3.connect("source.db").execute(query).fetchall()
    reloaded = sqlite3.connect("reloaded.db").execute(query).fetchall()
    for want, got in zip(source, reloaded):
        for i, name in enumerate(c for c in COLUMNS for _ in (0, 1)):
            if not same(got[i], want[i]):
                failures.append(f"sql: {name} of row {want[0]} reloads as {got[i]!r}, the source holds {want[i]!r}")
    if len(reloaded) != len(source):
        failures.append(f"sql: {len(reloaded)} rows reloaded of {len(source)}")


def xlsx_numbers(path):
    """The number cells of the first sheet of a workbook, by cell reference."""
    import openpyxl
    sheet = openpyxl.load_workbook(path, data_only=True).active
    return {cell.coordinate: cell.value for row in sheet.iter_rows() for cell in row
            if isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool)}


# SYLK and DIF: both spreadsheet programs read the numbers as numbers.
for fmt in ("slk", "dif"):
    tabulon("--format", fmt, "-o", f"t.{fmt}")
    converted = {
        "gnumeric": lambda: subprocess.run(["ssconvert", f"t.{fmt}", f"gnumeric-{fmt}.xlsx"], capture_output=True),
        "libreoffice": lambda: subprocess.run(
            ["libreoffice", "--headless", "--convert-to", f"xlsx", "--outdir", f"lo-{fmt}", f"t.{fmt}"],
            capture_output=True),
    }
    for reader, convert in converted.items():
        convert()
        path = f"gnumeric-{fmt}.xlsx" if reader == "gnumeric" else f"lo-{fmt}/t.xlsx"
        if not os.path.exists(path):
            failures.append(f"{fmt}: {reader} did not read the file")
            continue
        numbers = xlsx_numbers(path)
        # Column C holds area, D lat; row 1 the captions.
        for r, source in enumerate(ROWS, start=2):
            for column, want in (("B", source[1]), ("C", source[2]), ("D", source[3])):
                if want is None:
                    continue
                got = numbers.get(f"{column}{r}")
                # Spreadsheets hold doubles: a 64-bit integer beyond 2^53 is near, not
                # exact. LibreOffice reads numbers to 15 significant digits, and a
                # subnormal one as 0: it is held to seeing a number that near.
                near = (isinstance(want, int) and abs(want) > 2**53) or reader == "libreoffice"
                if got is None or not (math.isclose(got, want, rel_tol=1e-14, abs_tol=1e-300) if near else got == want):
                    failures.append(f"{fmt}: {reader} reads {column}{r} as {got!r}, not the number {want!r}")

# --values display keeps the display formats on the command line.
tabulon("--format", "csv", "--delimiter", ",", "--values", "display", "-o", "display.csv")
with open("display.csv", newline="", encoding="utf-8") as f:
    display = list(csv.reader(f))
if display[1][1] != "601,344" or display[1][2] != "652,230.00":
    failures.append(f"--values display: {display[1]}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
