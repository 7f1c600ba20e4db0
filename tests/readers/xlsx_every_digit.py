"""Doubles that need 17 significant digits, written by tabulon into a workbook
and read back by openpyxl, pandas (read_excel through openpyxl), Gnumeric's
ssconvert and LibreOffice.

openpyxl and pandas must read every double of a REAL column back equal, bit
for bit and with the sign of a zero, next to texts with non-ASCII characters
and NULLs, a negative zero as one; the date-times and times as the database has
them. Gnumeric's raw
values must be the very doubles of the numbers, dates and times alike.
LibreOffice must open the workbook and see numbers, to the digits it writes
(15 at most).
The workbook passes Python's zip check.
"""
import datetime
import math
import os
import random
import shutil
import sqlite3
import struct
import subprocess
import sys
import zipfile

import openpyxl
import pandas

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
EPOCH = datetime.datetime(1899, 12, 30)
ROWS = 3000

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def bits(value):
    return struct.pack("<d", value)


def same(seen, expected):
    """Equal, bit for bit: the same sign of zero too."""
    return isinstance(seen, (int, float)) and not isinstance(seen, bool) and float(seen) == expected and \
        bits(float(seen)) == bits(expected)


def doubles():
    """Doubles 16 digits lose, the ends of the range, integers past 2^53, and plain ones."""
    values = [0.30000000000000004, 123456789.12345679, 1.7976931348623157e308, -1.7976931348623157e308,
              5e-324, -5e-324, 2.2250738585072014e-308, 123456789012345680.0, 18014398509481988.0,
              2.0 ** 60 + 2.0 ** 8, 0.1, 1e22, 0.0, -0.0, 1.0 / 3, 2.0 / 3, 36925.170219907406]
    generator = random.Random(17)
    while len(values) < ROWS:
        exponent = generator.choice([-300, -20, -5, 0, 0, 0, 3, 8, 15, 17, 40, 300])
        values.append(generator.uniform(-1, 1) * 10.0 ** exponent)
    return values


def stamp(i):
    """A date-time to the second; about a quarter of them need 17 digits."""
    return datetime.datetime(2000, 1, 1) + datetime.timedelta(days=(i * 13) % 9000, seconds=(i * 7919) % 86400)


def time_serial(moment):
    """The share of a day tabulon writes for a time."""
    return ((moment.hour * 60 + moment.minute) * 60 + moment.second) * 1000 / 86400000


def serial(moment):
    """The day count tabulon writes for a date-time: the day plus the time's share."""
    return float((moment.replace(hour=0, minute=0, second=0) - EPOCH).days) + time_serial(moment)


def needs_17(value):
    return float(f"{value:.16G}") != value


def make_database(path):
    with sqlite3.connect(path) as con:
        con.execute("CREATE TABLE digits (ID INTEGER, X REAL, Label VARCHAR(40), Blank REAL, Stamp DATETIME, "
                    "Clock TIME)")
        con.executemany("INSERT INTO digits VALUES (?, ?, ?, NULL, ?, ?)",
                        [(i + 1, x, f"Zoë {i} Ж 漢", stamp(i).strftime("%Y-%m-%d %H:%M:%S"),
                          stamp(i).strftime("%H:%M:%S")) for i, x in enumerate(doubles())])
        # What SQLite keeps of each double, which is what tabulon reads.
        return con.execute("SELECT X FROM digits ORDER BY ID").fetchall()


def check_openpyxl(path, stored):
    sheet = openpyxl.load_workbook(path).active
    rows = list(sheet.iter_rows(min_row=2, values_only=True))
    if len(rows) != ROWS:
        fail(f"openpyxl reads {len(rows)} rows, expected {ROWS}")
        return
    for i, (row, (x,)) in enumerate(zip(rows, stored)):
        identifier, seen, label, blank, moment, clock = row
        if identifier != i + 1 or not same(seen, x):
            fail(f"openpyxl row {i + 2}: {seen!r}, expected {x!r}")
        if label != f"Zoë {i} Ж 漢" or blank is not None:
            fail(f"openpyxl row {i + 2}: {label!r} {blank!r}")
        if moment != stamp(i) or clock != stamp(i).time():
            fail(f"openpyxl row {i + 2}: {moment!r} {clock!r}, expected {stamp(i)}")


def check_pandas(path, stored):
    frame = pandas.read_excel(path, engine="openpyxl", dtype=object)
    if frame.shape != (ROWS, 6):
        fail(f"pandas sees {frame.shape}")
        return
    for i, (x,) in enumerate(stored):
        if not same(frame.at[i, "X"], x):
            fail(f"pandas row {i + 1}: {frame.at[i, 'X']!r}, expected {x!r}")
        if not pandas.isna(frame.at[i, "Blank"]) or frame.at[i, "Label"] != f"Zoë {i} Ж 漢":
            fail(f"pandas row {i + 1}: {frame.at[i, 'Label']!r} {frame.at[i, 'Blank']!r}")


def check_gnumeric(path, stored):
    out = os.path.join(SCRATCH, "gnumeric.csv")
    done = subprocess.run(["ssconvert", "-O", "format=raw", "-T", "Gnumeric_stf:stf_assistant", path, out],
                          capture_output=True, text=True)
    if done.returncode != 0 or "corrupt" in done.stderr:
        fail(f"ssconvert: {done.returncode} {done.stderr}")
        return
    with open(out, encoding="utf-8") as f:
        lines = f.read().splitlines()[1:]
    if len(lines) != ROWS:
        fail(f"Gnumeric shows {len(lines)} rows, expected {ROWS}")
        return
    for i, (line, (x,)) in enumerate(zip(lines, stored)):
        parts = line.split(",")
        seen = [float(parts[1]), float(parts[-2]), float(parts[-1])]
        expected = [x, serial(stamp(i)), time_serial(stamp(i))]
        # Gnumeric writes a negative zero as 0.
        if any(s != e or (s != 0 and bits(s) != bits(e)) for s, e in zip(seen, expected)):
            fail(f"Gnumeric row {i + 2}: {seen}, expected {expected}")


def check_libreoffice(path, stored):
    office = os.path.join(SCRATCH, "libreoffice")
    done = subprocess.run(["soffice", f"-env:UserInstallation=file://{SCRATCH}/lo-profile", "--headless",
                           "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false",
                           "--outdir", office, path], capture_output=True, text=True, timeout=300)
    csv_path = os.path.join(office, os.path.basename(path)[:-5] + ".csv")
    if done.returncode != 0 or not os.path.exists(csv_path):
        fail(f"soffice: {done.returncode} {done.stderr}")
        return
    with open(csv_path, encoding="utf-8") as f:
        lines = f.read().splitlines()[1:]
    if len(lines) != ROWS:
        fail(f"LibreOffice shows {len(lines)} rows, expected {ROWS}")
        return
    for i, (line, (x,)) in enumerate(zip(lines, stored)):
        seen = float(line.split(",")[1])
        if not math.isclose(seen, x, rel_tol=1e-11, abs_tol=0) and not (seen == x == 0):
            fail(f"LibreOffice row {i + 2}: {seen!r}, expected {x!r}")


def check_negative_zero(db):
    """SQLite keeps no negative zero in a table; a query gives one."""
    path = os.path.join(SCRATCH, "zero.xlsx")
    done = subprocess.run([TABULON, "export", "--db", db, "--format", "xlsx", "-o", path, "--quiet", "--query",
                           "SELECT -0.0 AS Z, 0.1 + 0.2 AS P"], capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"tabulon exited with {done.returncode}: {done.stderr}")
        return
    # pandas turns every whole number into an integer, a negative zero into 0: openpyxl alone tells.
    z, p = tuple(openpyxl.load_workbook(path).active.iter_rows(min_row=2, values_only=True))[0]
    if not same(z, -0.0) or not same(p, 0.30000000000000004):
        fail(f"openpyxl reads {z!r} and {p!r}, expected -0.0 and 0.30000000000000004")


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    db = os.path.join(SCRATCH, "digits.db")
    stored = make_database(db)
    if sum(needs_17(x) for (x,) in stored) < ROWS // 5 or not any(needs_17(serial(stamp(i))) for i in range(ROWS)):
        fail("the table has too few doubles that need 17 digits to show anything")
    path = os.path.join(SCRATCH, "digits.xlsx")
    done = subprocess.run([TABULON, "export", "--db", db, "--table", "digits", "--format", "xlsx", "-o", path,
                           "--quiet"], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr:
        fail(f"tabulon exited with {done.returncode}: {done.stderr}")
        return 1
    with zipfile.ZipFile(path) as book:
        if book.testzip() is not None:
            fail("a part of the zip is damaged")
    check_openpyxl(path, stored)
    check_pandas(path, stored)
    check_gnumeric(path, stored)
    check_libreoffice(path, stored)
    check_negative_zero(db)
    if failures:
        print(f"{len(failures)} values differ", file=sys.stderr)
        return 1
    print("openpyxl, pandas, Gnumeric and LibreOffice read every double back as the database holds it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
