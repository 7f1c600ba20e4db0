"""Workbooks written by tabulon from every sample table, read back by pandas
(read_excel through openpyxl), Gnumeric's ssconvert and LibreOffice.

pandas must see numbers as numbers, dates as dates, times as times and
Booleans as Booleans with the values of the database, texts with every
character (line breaks as a cell's LF), NULLs as empty cells; openpyxl the number formats the Formats
translate to. The two spreadsheets must show each number and date as tabulon
shows it (its CSV export of the same table, which writes the Formats' text),
Booleans as their TRUE and FALSE. Integers and floats read back with every
digit. What a worksheet cannot hold as a number is text with every digit:
integers beyond 2^53, dates before 1900. A workbook of 100,000 rows reads back whole; one of more rows than a
worksheet has ends with an error and a workbook of the rows that fit.
"""
import csv
import datetime
import decimal
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import zipfile

import openpyxl
import pandas

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
TABLES = ["country", "alltypes", "texts", "orders"]
# The number formats the C/POSIX Formats translate to, by kind.
FORMATS = {"int": "#,##0", "float": "#,##0.00", "currency": "00.00$", "date": "m/d/yyyy",
           "time": "h:mm AM/PM", "datetime": "m/d/yyyy h:mm AM/PM", "bool": "General", "text": "General"}
# Pictures with sections, literals, exponents, names and other separators; the
# spreadsheets must show what tabulon shows under them.
PICTURES = ["--set", "Formats.FloatFormat=0.000E+00 'u'", "--set", "Formats.IntegerFormat=#,##0;(#,##0);'none'",
            "--set", "Formats.CurrencyFormat=0.00 'EUR';-0.00 'EUR'", "--set", "Formats.DateFormat=dddd, mmmm d, yyyy",
            "--set", "Formats.TimeFormat=hh:nn:ss", "--set", "Formats.DateTimeFormat=dd.mm.yy hh:nn"]
EPOCH = datetime.datetime(1899, 12, 30)
EXACT = 2 ** 53

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def tabulon(*args, status=0):
    done = subprocess.run([TABULON, *args], capture_output=True, text=True)
    if done.returncode != status:
        fail(f"tabulon {' '.join(args)} exited with {done.returncode}, expected {status}: {done.stderr}")
    return done


def kind_of(declared):
    """The kind of a column's cells, after the dataset's mapping of declared types."""
    d = (declared or "").upper()
    if "BOOL" in d:
        return "bool"
    if "INT" in d:
        return "int"
    if "DATETIME" in d or "TIMESTAMP" in d:
        return "datetime"
    if "DATE" in d:
        return "date"
    if "TIME" in d:
        return "time"
    if "MONEY" in d or "CURRENCY" in d:
        return "currency"
    if any(k in d for k in ("DECIMAL", "NUMERIC", "REAL", "FLOA", "DOUB")):
        return "float"
    if any(k in d for k in ("BLOB", "GRAPHIC", "IMAGE")):
        return "blob"
    return "text"


def moment(value, kind):
    """The database's date or time as a datetime (a time on 30 December 1899)."""
    if isinstance(value, (int, float)):  # a Julian day number
        return datetime.datetime(1858, 11, 17) + datetime.timedelta(days=value - 2400000.5)
    for pattern in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S", "%H:%M"):
        try:
            m = datetime.datetime.strptime(value, pattern)
            break
        except ValueError:
            continue
    else:
        raise ValueError(f"no date: {value!r}")
    return m.replace(year=1899, month=12, day=30) if pattern.startswith("%H") else m


def is_sheet_date(m):
    return m >= datetime.datetime(1900, 1, 1)


def lines(text):
    """A text with the line breaks of a worksheet cell."""
    return text.replace("\r\n", "\n").replace("\r", "\n")


def boolean(value):
    return str(value).lower() in ("1", "true")


def columns_of(db, table):
    with sqlite3.connect(db) as con:
        info = con.execute(f'PRAGMA table_info("{table}")').fetchall()
        columns = [(name, kind_of(declared)) for _, name, declared, _, _, _ in info]
        columns = [c for c in columns if c[1] != "blob"]
        names = ", ".join(f'"{name}"' for name, _ in columns)
        rows = con.execute(f'SELECT {names} FROM "{table}"').fetchall()
    return columns, rows


def read_csv(path, delimiter=","):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f, delimiter=delimiter))


def not_number(value, kind):
    """Whether the worksheet holds the value as text: digits a double loses, dates it lacks."""
    if kind == "int":
        return abs(value) > EXACT
    if kind in ("date", "datetime"):
        return not is_sheet_date(moment(value, kind))
    return False


def check_pandas(table, path, columns, rows, display):
    frame = pandas.read_excel(path, engine="openpyxl", dtype=object)
    if frame.shape != (len(rows), len(columns)) or list(frame.columns) != [n for n, _ in columns]:
        fail(f"{table}: pandas sees {frame.shape} {list(frame.columns)}, expected {len(rows)}x{len(columns)}")
        return
    for r, row in enumerate(rows):
        for c, ((name, kind), value) in enumerate(zip(columns, row)):
            cell = frame.iat[r, c]
            where = f"{table} row {r + 1} {name}"
            if value is None:
                if not pandas.isna(cell):
                    fail(f"{where}: NULL read as {cell!r}")
                continue
            if kind == "text":
                value = lines(value)
                if not (cell == value or (value == "" and pandas.isna(cell))):
                    fail(f"{where}: {cell!r}, expected {value!r}")
            elif not_number(value, kind):
                expected = display[r + 1][c] if kind in ("date", "datetime") else str(value) if kind == "int" \
                    else repr(float(value))
                if cell != expected:
                    fail(f"{where}: {cell!r}, expected the text {expected!r}")
            elif kind == "bool":
                if cell is not boolean(value) and cell != boolean(value):
                    fail(f"{where}: {cell!r}, expected {boolean(value)}")
            elif kind in ("int", "float"):
                if isinstance(cell, str) or float(cell) != float(value):
                    fail(f"{where}: {cell!r}, expected the number {value!r} with every digit")
            elif kind == "currency":
                if isinstance(cell, str) or cell != float(value) and abs(cell - float(value)) > abs(float(value)) * 1e-15:
                    fail(f"{where}: {cell!r}, expected the number {value!r}")
            elif kind == "time":
                m = moment(value, kind)
                if not isinstance(cell, datetime.time) or (cell.hour, cell.minute, cell.second) != (m.hour, m.minute, m.second):
                    fail(f"{where}: {cell!r}, expected the time {m.time()}")
            else:
                m = moment(value, kind)
                if not isinstance(cell, datetime.datetime) or abs((cell - m).total_seconds()) > 0.001:
                    fail(f"{where}: {cell!r}, expected the date {m}")


def check_formats(table, path, columns, rows):
    sheet = openpyxl.load_workbook(path).active
    for r, row in enumerate(rows, start=2):
        for c, ((name, kind), value) in enumerate(zip(columns, row), start=1):
            if value is None or not_number(value, kind):
                continue
            code = sheet.cell(r, c).number_format
            if code != FORMATS[kind]:
                fail(f"{table} row {r} {name}: number format {code!r}, expected {FORMATS[kind]!r}")


def check_shown(reader, table, path, columns, rows, display):
    grid = read_csv(path)
    if len(grid) < len(rows) + 1:
        fail(f"{table}: {reader} shows {len(grid)} rows, expected {len(rows) + 1}")
        return
    for r, row in enumerate([[name for name, _ in columns]] + rows):
        for c, value in enumerate(row):
            kind = "text" if r == 0 else columns[c][1]
            seen = grid[r][c] if c < len(grid[r]) else ""
            seen = seen.replace("\u2212", "-")  # Gnumeric's minus sign
            if value is None:
                expected = ""
            elif kind == "text":
                expected = lines(value)
            elif kind == "bool":
                expected = "TRUE" if boolean(value) else "FALSE"
            elif kind == "int" and abs(value) > EXACT:
                expected = str(value)
            elif kind == "float" and abs(float(value)) >= 1e18 and "E" in display[r][c] and "E" not in seen:
                # A picture without exponent shows a number of more than 18 integer
                # digits in general form in tabulon, with its integer digits in the spreadsheets.
                # LibreOffice's 15 digits of the largest double lie past it: compared as decimals.
                shown, exact = decimal.Decimal(seen.replace(",", "")), decimal.Decimal(float(value))
                if abs(shown - exact) > abs(exact) * decimal.Decimal("1e-14"):
                    fail(f"{table} row {r} col {c}: {reader} shows {seen!r}, expected {value!r}")
                continue
            else:
                expected = display[r][c]
            if seen != expected:
                fail(f"{table} row {r} col {c}: {reader} shows {seen!r}, expected {expected!r}")


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    os.environ["XDG_CACHE_HOME"] = os.path.join(SCRATCH, "cache")
    db = os.path.join(SCRATCH, "sample.db")
    tabulon("sample", db)

    tables = {}
    for table in TABLES:
        columns, rows = columns_of(db, table)
        fields = ",".join(name for name, _ in columns)
        for variant, settings in (("", []), ("_pictures", PICTURES)):
            name = table + variant
            path = os.path.join(SCRATCH, name + ".xlsx")
            if tabulon("export", "--db", db, "--table", table, "--format", "xlsx", "-o", path,
                       "--fields", fields, *settings).returncode != 0:
                continue
            # What tabulon shows for each value under the same Formats.
            shown = os.path.join(SCRATCH, name + ".csv")
            tabulon("export", "--db", db, "--table", table, "--format", "csv", "--values", "display", "-o", shown,
                    "--fields", fields, *settings)
            display = read_csv(shown, ";")
            tables[name] = (path, columns, rows, display)
            if not settings:
                check_pandas(table, path, columns, rows, display)
                check_formats(table, path, columns, rows)

    gnumeric = os.path.join(SCRATCH, "gnumeric")
    os.makedirs(gnumeric)
    for table, (path, columns, rows, display) in tables.items():
        out = os.path.join(gnumeric, table + ".csv")
        done = subprocess.run(["ssconvert", "-O", "format=preserve", "-T", "Gnumeric_stf:stf_assistant", path, out],
                              capture_output=True, text=True)
        if done.returncode != 0 or "corrupt" in done.stderr:
            fail(f"{table}: ssconvert: {done.returncode} {done.stderr}")
            continue
        check_shown("Gnumeric", table, out, columns, rows, display)

    office = os.path.join(SCRATCH, "libreoffice")
    done = subprocess.run(["soffice", f"-env:UserInstallation=file://{SCRATCH}/lo-profile", "--headless",
                           "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                           "--outdir", office] + [t[0] for t in tables.values()],
                          capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        fail(f"soffice: {done.returncode} {done.stderr}")
    else:
        for table, (path, columns, rows, display) in tables.items():
            check_shown("LibreOffice", table, os.path.join(office, table + ".csv"), columns, rows, display)

    # 100,000 rows read back whole.
    path = os.path.join(SCRATCH, "many.xlsx")
    tabulon("export", "--db", db, "--format", "xlsx", "-o", path, "--query",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "SELECT i AS ID, 'row ' || i || ' ü' AS Label, i * 0.25 AS Quarter FROM n")
    sheet = openpyxl.load_workbook(path, read_only=True).active
    count, last = 0, None
    for last in sheet.iter_rows(values_only=True):
        count += 1
    if count != 100001 or last != (100000, "row 100000 ü", 25000.0):
        fail(f"many.xlsx: openpyxl reads {count} rows ending in {last!r}")
    done = subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_csv", path, path + ".csv"], capture_output=True,
                          text=True)
    if done.returncode != 0 or len(read_csv(path + ".csv")) != 100001:
        fail(f"many.xlsx: ssconvert: {done.returncode} {done.stderr}")

    # More rows than a worksheet holds: an error, and a workbook of the rows that fit.
    path = os.path.join(SCRATCH, "long.xlsx")
    done = tabulon("export", "--db", db, "--format", "xlsx", "-o", path, "--query",
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1048577) SELECT i FROM n",
                   status=1)
    if "at most 1048576 rows" not in done.stderr or not os.path.exists(path):
        fail(f"long.xlsx: the error does not name the limit: {done.stderr!r}")
    else:
        with zipfile.ZipFile(path) as book:
            if book.testzip() is not None:
                fail("long.xlsx: a part of the zip is damaged")
            xml = book.read("xl/worksheets/sheet1.xml").decode()
        if '<dimension ref="A1:A1048576"/>' not in xml or not re.search(r'<c r="A1048576"[^>]*><v>1048575</v>', xml):
            fail(f"long.xlsx: the last row is not the 1,048,575th record: {xml[-300:]!r}")

    if failures:
        print(f"{len(failures)} values differ", file=sys.stderr)
        return 1
    print("pandas, openpyxl, Gnumeric and LibreOffice read every workbook back as the database holds it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
