"""Worksheets written by tabulon from every sample table, read back by xlrd,
Gnumeric's ssconvert and LibreOffice.

xlrd must see numbers as numbers and dates as dates (its cell types and
xldate) with the values of the database, and the number formats written;
the two spreadsheets must show the values under those formats. Texts beyond
ASCII, quotes, tabs and line breaks come back as they are, NULLs as empty
cells. A text that no single code page holds (an emoji, Latin letters with
Cyrillic and CJK in one cell) cannot be stored in an Excel 2.x file: the
letters its code page lacks read as "?". A file with text beyond ASCII names
its code page before any text, so xlrd never guesses one. Gnumeric ignores the
code page records of these files and reads each text in the code page its font
names ("Arial CYR"), Western otherwise: its texts are compared where that
gives the bytes the sheet's code page gives. A sheet all in Cyrillic and one
mixing scripts are read alike by all three, but for Gnumeric's texts beyond
the sheet's code page. Gnumeric gives the cells of a number, a date, a date and
time and an integer column the number formats written.

An integer that a double cannot hold (9223372036854775807) is a text cell of
its digits; every other integer is a number cell of exactly its value.
"""
import gzip
import csv
import datetime
import io
import math
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from decimal import ROUND_HALF_UP, Decimal

import xlrd

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
TABLES = ["country", "alltypes", "texts", "orders"]
# Tables of city names: all in Cyrillic, and in four scripts, Cyrillic the most.
SCRIPTS = """
    CREATE TABLE cities_ru (ID INTEGER, Name TEXT, Region TEXT);
    INSERT INTO cities_ru VALUES (1, 'Москва', 'Центральный'), (2, 'Санкт-Петербург', 'Северо-Западный'),
                                 (3, 'Новосибирск', 'Сибирский'), (4, 'Екатеринбург', 'Уральский'),
                                 (5, 'Нижний Новгород', NULL), (6, 'Ёлкино', 'Приволжский');
    CREATE TABLE cities_mixed (ID INTEGER, Name TEXT);
    INSERT INTO cities_mixed VALUES (1, 'Москва'), (2, 'Zürich'), (3, 'Αθήνα'), (4, 'Тверь'), (5, 'Łódź'),
                                    (6, 'Київ'), (7, 'São Paulo'), (8, 'Ярославль');
"""
# The code page Gnumeric reads a text in, by the suffix of its font's face name.
GNUMERIC_SUFFIXES = {"CYR": "cp1251", "Greek": "cp1253", "Tur": "cp1254", "Baltic": "cp1257"}
# The code pages the exporter chooses from, in its order.
CODE_PAGES = ["cp1252", "cp1250", "cp1251", "cp1253", "cp1254", "cp1257", "cp1255", "cp1256", "cp874",
              "cp1258", "cp932", "cp936", "cp949", "cp950"]
# The number formats written under the C/POSIX settings, by kind.
FORMATS = {"int": "#,###,##0", "float": "#,###,##0.00", "date": "M/d/yyyy", "time": "h:mm AM/PM",
           "datetime": "M/d/yyyy h:mm AM/PM", "currency": "00.00$"}
EPOCH = datetime.datetime(1899, 12, 30)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def tabulon(*args, status=0):
    done = subprocess.run([TABULON, *args], capture_output=True, text=True)
    if done.returncode != status:
        fail(f"tabulon {' '.join(args)} exited with {done.returncode}, expected {status}: {done.stderr}")
    return done


# ---- what the database holds ----------------------------------------------------

def kind_of(declared, primary_key):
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


def serial(value, kind):
    """Days since 30 December 1899, the time as fraction (negative days count back)."""
    if isinstance(value, (int, float)):  # a Julian day number
        days = value - 2415018.5
    else:
        for pattern in ("%Y-%m-%d %H:%M:%S.%f", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S", "%H:%M"):
            try:
                moment = datetime.datetime.strptime(value, pattern)
                break
            except ValueError:
                continue
        else:
            raise ValueError(f"no date: {value!r}")
        fraction = (moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6) / 86400
        if pattern.startswith("%H"):
            return fraction
        whole = (moment.date() - EPOCH.date()).days
        days = whole - fraction if whole < 0 else whole + fraction
    if kind == "date":
        return float(math.trunc(days))
    if kind == "time":
        return abs(days - math.trunc(days))
    return days


def expected_text(value):
    """A text as stored: blanks and control characters trimmed, 255 characters at most."""
    text = value if isinstance(value, str) else str(value)
    i, j = 0, len(text)
    while i < j and ord(text[i]) <= 32:
        i += 1
    while j > i and ord(text[j - 1]) <= 32:
        j -= 1
    return text[i:j][:255]


def double_holds(value):
    return -2 ** 63 <= value < 2 ** 63 and int(float(value)) == value


def fits(text, codecs):
    for codec in codecs:
        try:
            text.encode(codec)
            return True
        except UnicodeEncodeError:
            continue
    return False


def same_text(seen, expected, codecs):
    """Equal where one of the code pages holds the text; else equal but for "?"."""
    seen = seen.replace("\r\n", "\n").replace("\r", "\n")
    expected = expected.replace("\r\n", "\n").replace("\r", "\n")
    if fits(expected, codecs):
        return seen == expected
    return len(seen) == len(expected) and all(s == e or s == "?" for s, e in zip(seen, expected))


# ---- what a spreadsheet shows under the formats -----------------------------------

def grouped(number, decimals):
    quantum = Decimal(1).scaleb(-decimals)
    text = f"{Decimal(repr(float(number))).quantize(quantum, rounding=ROUND_HALF_UP):,}"
    return text


def clock(fraction):
    seconds = int(round(fraction * 86400))
    hour, minute = seconds // 3600 % 24, seconds // 60 % 60
    return f"{(hour + 11) % 12 + 1}:{minute:02d} {'AM' if hour < 12 else 'PM'}"


def day(days):
    moment = EPOCH + datetime.timedelta(days=math.floor(days))
    return f"{moment.month}/{moment.day}/{moment.year}"


def shown(value, kind):
    """The text a spreadsheet shows for a value of the database, or None where
    spreadsheets differ among themselves (General's exponent form, minus zero,
    dates Excel does not have)."""
    if value is None:
        return ""
    if kind == "int":
        if 0 <= value <= 65535:
            return f"{value:,}"
        if not double_holds(value):
            return str(value)  # a text cell
        return str(value) if abs(value) < 1e10 else None  # General
    if kind == "float":
        v = float(value)
        return grouped(v, 2) if abs(v) < 1e15 and (v == 0 or abs(v) >= 0.005) else None
    if kind == "currency":
        v = float(value)
        if abs(v) >= 1e15:
            return None
        digits = f"{Decimal(repr(v)).copy_abs().quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)}"
        return ("-" if v < 0 else "") + digits.rjust(5, "0") + "$"
    if kind in ("date", "time", "datetime"):
        s = serial(value, kind)
        if kind == "time":
            return clock(s)
        if not 61 <= s < 2958466:  # before March 1900 the spreadsheets count days their own way
            return None
        return day(s) + (" " + clock(s - math.floor(s)) if kind == "datetime" else "")
    if kind == "bool":
        return "True" if value in (1, "true", "True") else "False"
    return expected_text(value)


# ---- the checks --------------------------------------------------------------------

def columns_of(db, table):
    with sqlite3.connect(db) as con:
        info = con.execute(f'PRAGMA table_info("{table}")').fetchall()
        columns = [(name, kind_of(declared, pk and declared.upper() == "INTEGER"))
                   for _, name, declared, _, _, pk in info]
        columns = [c for c in columns if c[1] != "blob"]
        names = ", ".join(f'"{name}"' for name, _ in columns)
        rows = con.execute(f'SELECT {names} FROM "{table}"').fetchall()
    return columns, rows


def biff_records(path):
    with open(path, "rb") as f:
        data = f.read()
    records, pos = [], 0
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        records.append((kind, data[pos + 4:pos + 4 + length]))
        pos += 4 + length
    return records


def gnumeric_reads(path):
    """Whether Gnumeric reads a text of the sheet as it is: it decodes every
    text in the code page its font names, and the text is written in the
    sheet's code page (the CODEPAGE record after the beginning of file)."""
    records = biff_records(path)
    sheet = f"cp{struct.unpack('<H', records[1][1])[0]}" if records[1][0] == 0x42 else "cp1252"
    fonts = [data[5:].decode("latin-1") for kind, data in records if kind == 0x31]
    suffix = fonts[1].rsplit(" ", 1)[-1] if " " in fonts[1] else ""
    gnumeric = GNUMERIC_SUFFIXES.get(suffix, "cp1252")

    def reads(text):
        try:
            return text.encode(sheet) == text.encode(gnumeric)
        except UnicodeEncodeError:
            return False
    return reads


def check_xlrd(table, path, columns, rows):
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log)
    texts = [name for name, _ in columns] + [v for row in rows for v in row if isinstance(v, str)]
    if "No CODEPAGE record" in log.getvalue() and not all(t.isascii() for t in texts):
        fail(f"{table}: xlrd finds no code page for text beyond ASCII: {log.getvalue()!r}")
    sheet = book.sheet_by_index(0)
    if sheet.nrows != len(rows) + 1 or sheet.ncols != len(columns):
        fail(f"{table}: xlrd sees {sheet.nrows}x{sheet.ncols} cells, expected {len(rows) + 1}x{len(columns)}")
        return
    for c, (name, _) in enumerate(columns):
        if sheet.cell_value(0, c) != name:
            fail(f"{table}: caption {c} is {sheet.cell_value(0, c)!r}, expected {name!r}")
    for r, row in enumerate(rows, start=1):
        for c, ((name, kind), value) in enumerate(zip(columns, row)):
            cell = sheet.cell(r, c)
            where = f"{table} row {r} {name}"
            if value is None:
                if cell.value != "" or cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_TEXT):
                    fail(f"{where}: NULL read as {cell!r}")
                continue
            if kind in ("text", "bool"):
                expected = shown(value, kind)
                if cell.ctype != xlrd.XL_CELL_TEXT or not same_text(cell.value, expected, CODE_PAGES):
                    fail(f"{where}: {cell!r}, expected text {expected!r}")
                continue
            fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            if kind in ("date", "time", "datetime"):
                expected = serial(value, kind)
                if cell.ctype != xlrd.XL_CELL_DATE or abs(cell.value - expected) > 1e-8:
                    fail(f"{where}: {cell!r}, expected a date {expected!r}")
                elif 61 <= expected < 2958466:
                    moment = xlrd.xldate.xldate_as_datetime(cell.value, book.datemode)
                    if abs((moment - (EPOCH + datetime.timedelta(days=expected))).total_seconds()) > 0.001:
                        fail(f"{where}: xldate {moment}, expected {value!r}")
            elif kind == "int" and not double_holds(value):
                if cell.ctype != xlrd.XL_CELL_TEXT or cell.value != str(value):
                    fail(f"{where}: {cell!r}, expected the digits {value}")
            elif kind == "int":
                if cell.ctype != xlrd.XL_CELL_NUMBER or int(cell.value) != value:
                    fail(f"{where}: {cell!r}, expected the number {value}")
            else:
                expected = float(value)
                if cell.ctype != xlrd.XL_CELL_NUMBER or cell.value != expected:
                    fail(f"{where}: {cell!r}, expected the number {expected!r}")
            general = kind == "int" and not 0 <= value <= 65535
            if fmt != ("General" if general else FORMATS[kind]):
                fail(f"{where}: number format {fmt!r}")


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def check_shown(reader, table, path, columns, rows, readable):
    """The texts the reader shows, where it can read them (readable), and every other value."""
    grid = read_csv(path)
    if len(grid) < len(rows) + 1:
        fail(f"{table}: {reader} shows {len(grid)} rows, expected {len(rows) + 1}")
        return
    for r, row in enumerate([[name for name, _ in columns]] + rows):
        for c, value in enumerate(row):
            kind = "text" if r == 0 else columns[c][1]
            expected = shown(value, kind)
            if expected is None:
                continue
            seen = grid[r][c] if c < len(grid[r]) else ""
            seen = seen.replace("\u2212", "-")  # Gnumeric's minus sign
            if kind == "text":
                if readable(expected) and not same_text(seen, expected, CODE_PAGES):
                    fail(f"{table} row {r} col {c}: {reader} shows {seen!r}, expected {expected!r}")
            elif seen != expected:
                fail(f"{table} row {r} col {c}: {reader} shows {seen!r}, expected {expected!r}")


def check_gnumeric_formats(path, columns, rows, scratch):
    """Gnumeric's own workbook gives the first record's numeric cells the formats written."""
    native = os.path.join(scratch, "orders.gnumeric")
    done = subprocess.run(["ssconvert", path, native], capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"orders: ssconvert to its own format: {done.returncode} {done.stderr}")
        return
    with gzip.open(native) as f:
        tree = ElementTree.parse(f)
    regions = [(int(r.get("startCol")), int(r.get("startRow")), int(r.get("endCol")), int(r.get("endRow")),
                r[0].get("Format")) for r in tree.iter("{http://www.gnumeric.org/v10.dtd}StyleRegion")]
    checked = 0
    for c, ((name, kind), value) in enumerate(zip(columns, rows[0])):
        if kind not in ("int", "float", "currency", "date", "datetime") or value is None:
            continue
        formats = [f for c0, r0, c1, r1, f in regions if c0 <= c <= c1 and r0 <= 1 <= r1]
        if formats != [FORMATS[kind]]:
            fail(f"orders row 1 {name}: Gnumeric's format {formats!r}, expected {FORMATS[kind]!r}")
        checked += 1
    if checked < 4:
        fail(f"orders: only {checked} numeric cells to look at")


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    os.environ["XDG_CACHE_HOME"] = os.path.join(SCRATCH, "cache")
    db = os.path.join(SCRATCH, "sample.db")
    tabulon("sample", db)
    scripts = os.path.join(SCRATCH, "scripts.db")
    with sqlite3.connect(scripts) as con:
        con.executescript(SCRIPTS)

    tables = {}
    for database, table in [(db, t) for t in TABLES] + [(scripts, "cities_ru"), (scripts, "cities_mixed")]:
        columns, rows = columns_of(database, table)
        path = os.path.join(SCRATCH, table + ".xls")
        done = tabulon("export", "--db", database, "--table", table, "--format", "xls", "-o", path,
                       "--fields", ",".join(name for name, _ in columns))
        if done.returncode != 0:
            continue
        tables[table] = (path, columns, rows)
        check_xlrd(table, path, columns, rows)

    gnumeric = os.path.join(SCRATCH, "gnumeric")
    os.makedirs(gnumeric)
    for table, (path, columns, rows) in tables.items():
        out = os.path.join(gnumeric, table + ".csv")
        done = subprocess.run(["ssconvert", "-O", "format=preserve", "-T", "Gnumeric_stf:stf_assistant", path, out],
                              capture_output=True, text=True)
        if done.returncode != 0 or "corrupt" in done.stderr:
            fail(f"{table}: ssconvert: {done.returncode} {done.stderr}")
            continue
        readable = gnumeric_reads(path)
        check_shown("Gnumeric", table, out, columns, rows, readable)
        # Every name of the Cyrillic sheet, and the four Cyrillic names of the mixed one.
        if table.startswith("cities"):
            names = [row[1] for row in rows if readable(row[1])]
            if len(names) < (len(rows) if table == "cities_ru" else 4):
                fail(f"{table}: Gnumeric reads only {names!r} as they are")
    if "orders" in tables:
        check_gnumeric_formats(*tables["orders"], gnumeric)

    office = os.path.join(SCRATCH, "libreoffice")
    done = subprocess.run(["soffice", f"-env:UserInstallation=file://{SCRATCH}/lo-profile", "--headless",
                           "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                           "--outdir", office] + [path for path, _, _ in tables.values()],
                          capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        fail(f"soffice: {done.returncode} {done.stderr}")
    else:
        for table, (path, columns, rows) in tables.items():
            check_shown("LibreOffice", table, os.path.join(office, table + ".csv"), columns, rows,
                        lambda text: fits(text, CODE_PAGES))

    # More rows than a worksheet holds: an error, and a worksheet every reader opens whole.
    path = os.path.join(SCRATCH, "long.xls")
    done = tabulon("export", "--db", db, "--format", "xls", "-o", path, "--query",
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) SELECT i FROM n",
                   status=1)
    if "at most 16384 rows" not in done.stderr or not os.path.exists(path):
        fail(f"long.xls: the error does not name the limit: {done.stderr!r}")
        return 1
    with open(os.devnull, "w") as quiet:
        sheet = xlrd.open_workbook(path, logfile=quiet).sheet_by_index(0)
    if sheet.nrows != 16384 or sheet.cell_value(16383, 0) != 16383:
        fail(f"long.xls: xlrd sees {sheet.nrows} rows ending in {sheet.cell_value(sheet.nrows - 1, 0)!r}")
    done = subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_csv", path, path + ".csv"], capture_output=True,
                          text=True)
    if done.returncode != 0 or "corrupt" in done.stderr or len(read_csv(path + ".csv")) != 16384:
        fail(f"long.xls: ssconvert: {done.returncode} {done.stderr}")

    if failures:
        print(f"{len(failures)} values differ", file=sys.stderr)
        return 1
    print("xlrd, Gnumeric and LibreOffice read every worksheet back as the database holds it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
