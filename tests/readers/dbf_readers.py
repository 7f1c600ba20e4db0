"""The dBase tables written from every sample table open in three readers that
no one here wrote: Python's dbf module, GDAL (ogr2ogr to CSV) and LibreOffice
(headless, converted to a flat OpenDocument spreadsheet). The records each
reader sees equal the source rows: numbers, dates, logicals, text beyond
ASCII, and NULLs as blank fields.

Tables stopped by SIGINT, and killed by SIGKILL between two flushes of the
file buffer (the table a killed run leaves under its temporary name), read as
exactly the records whose bytes are wholly on disk.

Expectations follow the table format: N fields of floats hold the decimals
their numbers need (at least four), integers none and digit for digit (the dbf
module reads them as integers; GDAL and LibreOffice through floating point); a
number that no field holds is a blank field, read as NULL; D fields hold the
date part, and a time of day left out is reported; C fields
hold their whole text, without trailing blanks (GDAL drops leading blanks
too). Text is in the code page that the .cpg file names and the language
driver byte marks, or in UTF-8: tables of one script are checked besides the
sample tables. LibreOffice's dBase import asks the user for the character
set and defaults to IBM 850, so it is given the one the .cpg file names, as a
user picks it in its import dialog.

A table of coordinates, whose numbers need up to seventeen significant digits,
reads back in the dbf module as the very doubles the database holds; the same
table written by ogr2ogr is read alongside, and how many of its numbers
differ is shown."""
import csv
import datetime
import math
import os
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

import dbf

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)
os.environ["XDG_CACHE_HOME"] = os.path.join(SCRATCH, "cache")

failures = []

# Language driver byte, .cpg text, Python codec and LibreOffice character set
# of each encoding a table can have.
ENCODINGS = {
    0x00: ("UTF-8", "utf-8", 76),  # ASCII
    0xF0: ("UTF-8", "utf-8", 76),
    0x57: ("1252", "cp1252", 1),
    0xC8: ("1250", "cp1250", 33),
    0xC9: ("1251", "cp1251", 34),
    0xCB: ("1253", "cp1253", 35),
    0xCA: ("1254", "cp1254", 36),
    0x7E: ("1256", "cp1256", 38),
    0x7C: ("874", "cp874", 32),
}


def fail(message):
    failures.append(message)


def tabulon(*args):
    """Runs tabulon; its warnings on stderr."""
    return subprocess.run([TABULON, *args], check=True, stderr=subprocess.PIPE, text=True).stderr


# ------------------------------------------------------------------ the file

class Layout:
    """Header and field descriptors, read from the file's bytes."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.size = len(data)
        self.count, self.header_length, self.record_length = struct.unpack_from("<IHH", data, 4)
        self.language_driver = data[29]
        self.cpg, self.codec, self.charset = ENCODINGS[self.language_driver]
        self.fields = []
        for at in range(32, self.header_length - 1, 32):
            name = data[at:at + 11].split(b"\0")[0].decode(self.codec)
            self.fields.append((name, chr(data[at + 11]), data[at + 16], data[at + 17]))
        self.whole_records = (self.size - self.header_length) // self.record_length
        self.end_mark = data[self.header_length + self.count * self.record_length:]


# ------------------------------------------------------------- expectations

def julian_to_date(day):
    return datetime.date(1899, 12, 30) + datetime.timedelta(days=math.floor(day - 2415018.5))


def expected_value(value, field, declared):
    """What a reader sees of a source value in a field (name, type, length, decimals)."""
    _, kind, length, decimals = field
    blob = any(word in declared.upper() for word in ("MEMO", "CLOB", "BLOB", "GRAPHIC", "IMAGE"))
    if kind == "C":
        if value is None or blob:
            return ""
        return str(value).rstrip(" ")
    if value is None:
        return None
    if kind == "N":
        if decimals == 0:
            return int(value)
        text = f"{value:.{decimals}f}"
        return None if len(text) > length else float(text)
    if kind == "L":
        return value in (1, "1") or str(value).lower() == "true"
    if kind == "D":
        if isinstance(value, (int, float)):
            return julian_to_date(value)
        if len(value) >= 10 and value[4] == "-":
            return datetime.date.fromisoformat(value[:10])
        return datetime.date(1899, 12, 30)  # a time of day
    raise AssertionError(f"type {kind}")


def source_rows(database, sql):
    connection = sqlite3.connect(database)
    cursor = connection.execute(sql)
    rows = cursor.fetchall()
    connection.close()
    return rows


def declared_types(database, table):
    connection = sqlite3.connect(database)
    types = {row[1]: row[2] for row in connection.execute(f'PRAGMA table_info("{table}")')}
    connection.close()
    return types


def expected_records(layout, rows, declared):
    return [[expected_value(v, f, d) for v, f, d in zip(row, layout.fields, declared)] for row in rows]


# ------------------------------------------------------------------ readers

def normal_text(text):
    return text.replace("\r\n", "\n").replace("\r", "\n")


def same(seen, expected, reader):
    """Compares one value as the reader shows it."""
    if isinstance(expected, int) and not isinstance(expected, bool):
        if reader == "dbf":  # an N field without decimals is a Python int: digit for digit
            return type(seen) is int and seen == expected
        expected = float(expected)
    if isinstance(expected, float):
        return seen is not None and abs(float(seen) - expected) <= 1e-9 * max(1.0, abs(expected))
    if isinstance(expected, str):
        if reader == "gdal":  # GDAL drops the blanks that begin a text, too
            seen, expected = (seen or "").lstrip(" "), expected.lstrip(" ")
        return normal_text(seen or "") == normal_text(expected)
    return seen == expected


def read_with_dbf(path):
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    names = [n.upper() for n in table.field_names]
    records = []
    for record in table:
        values = []
        for name in table.field_names:
            value = record[name]
            values.append(value.rstrip(" ") if isinstance(value, str) else value)
        records.append(values)
    table.close()
    return names, records


def read_with_gdal(path, layout):
    out = path[:-4] + "_gdal.csv"
    subprocess.run(["ogr2ogr", "-f", "CSV", out, path], check=True, capture_output=True)
    with open(out, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    names, records = rows[0], []
    for row in rows[1:]:
        values = []
        for text, (_, kind, _, _) in zip(row, layout.fields):
            if kind == "C":
                values.append(text)
            elif text == "":
                values.append(None)
            elif kind == "N":
                values.append(float(text))
            elif kind == "L":
                values.append(text == "T")
            else:
                values.append(datetime.date(*map(int, text.split("/"))))
        records.append(values)
    return names, records


OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


def paragraph_text(element):
    parts = [element.text or ""]
    for child in element:
        if child.tag == f"{{{TEXT}}}s":
            parts.append(" " * int(child.get(f"{{{TEXT}}}c", "1")))
        elif child.tag == f"{{{TEXT}}}tab":
            parts.append("\t")
        elif child.tag == f"{{{TEXT}}}line-break":
            parts.append("\n")
        else:
            parts.append(paragraph_text(child))
        parts.append(child.tail or "")
    return "".join(parts)


def cell_value(cell):
    kind = cell.get(f"{{{OFFICE}}}value-type")
    if kind == "float":
        return float(cell.get(f"{{{OFFICE}}}value"))
    if kind == "date":
        return datetime.date.fromisoformat(cell.get(f"{{{OFFICE}}}date-value")[:10])
    if kind == "boolean":
        return cell.get(f"{{{OFFICE}}}boolean-value") == "true"
    if kind == "string":
        return "\n".join(paragraph_text(p) for p in cell.findall(f"{{{TEXT}}}p"))
    return None


def convert_with_libreoffice(paths, charset):
    """One LibreOffice run converts the tables of one character set to flat spreadsheets."""
    profile = "file://" + os.path.join(SCRATCH, "lo-profile")
    subprocess.run(["soffice", "--headless", f"-env:UserInstallation={profile}", f"--infilter=dBase:{charset}",
                    "--convert-to", "fods", "--outdir", "lo", *paths],
                   check=True, capture_output=True, timeout=540)


def read_with_libreoffice(path, layout):
    fods = os.path.join("lo", os.path.basename(path)[:-4] + ".fods")
    root = ET.parse(fods).getroot()
    rows = []
    width = len(layout.fields)
    for row in root.iter(f"{{{TABLE}}}table-row"):
        repeated_rows = int(row.get(f"{{{TABLE}}}number-rows-repeated", "1"))
        values = []
        for cell in row.findall(f"{{{TABLE}}}table-cell"):
            repeat = min(int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1")), width)
            values += [cell_value(cell)] * repeat
            if len(values) >= width:
                break
        values = (values + [None] * width)[:width]
        if all(v is None for v in values):
            continue
        rows += [values] * repeated_rows
    names = [heading.split(",")[0] for heading in rows[0]]
    return names, rows[1:]


def compare(label, reader, names, records, layout, expected):
    want_names = [f[0] for f in layout.fields]
    if [n.upper() for n in names] != want_names:
        fail(f"{label} [{reader}]: field names {names}, expected {want_names}")
    if len(records) != len(expected):
        fail(f"{label} [{reader}]: {len(records)} records, expected {len(expected)}")
    for number, (seen, want) in enumerate(zip(records, expected), start=1):
        for name, s, w in zip(want_names, seen, want):
            if not same(s, w, reader):
                fail(f"{label} [{reader}]: record {number} field {name}: read {s!r}, expected {w!r}")


def check_encoding(label, path, layout, scripts=None):
    """The .cpg file names the encoding the language driver byte marks; a table
    of one script is in that script's code page."""
    with open(path[:-4] + ".cpg") as f:
        cpg = f.read()
    if cpg != layout.cpg:
        fail(f"{label}: the .cpg file names {cpg!r}, the language driver byte {layout.language_driver:#x} {layout.cpg!r}")
    if scripts and layout.cpg != scripts:
        fail(f"{label}: written in {layout.cpg}, expected code page {scripts}")


def check_layout(label, layout, complete, killed=False):
    # A kill can land between writing a buffer and bringing the count up to date:
    # the count may then lag by the records of that one buffer, never lead.
    lag = layout.whole_records - layout.count
    allowed = 65536 // layout.record_length + 1 if killed else 0
    if not 0 <= lag <= allowed:
        fail(f"{label}: header counts {layout.count} records, {layout.whole_records} lie wholly on disk")
    if complete and layout.end_mark != b"\x1a":
        fail(f"{label}: the table ends in {layout.end_mark!r}, expected the end mark 0x1A")


# -------------------------------------------------------------------- tables

tabulon("sample", "sample.db")
# Tables of one script each, in columns of a declared size and in plain TEXT
# columns (sized to their longest value in characters).
sqlite3.connect("scripts.db").executescript("""
    CREATE TABLE cyrillic (ID INTEGER, City VARCHAR(6), Line TEXT);
    INSERT INTO cyrillic VALUES (1, 'Москва', 'Съешь же ещё этих мягких французских булок'),
                                (2, 'Тверь', 'да выпей чаю'), (3, NULL, 'Москва');
    CREATE TABLE western (ID INTEGER, City VARCHAR(6), Line TEXT);
    INSERT INTO western VALUES (1, 'Zürich', 'Crème brûlée, Ñandú, Øresund, 5 €'), (2, 'Köln', 'naïve');
    CREATE TABLE central (ID INTEGER, City VARCHAR(6), Line TEXT);
    INSERT INTO central VALUES (1, 'Łódź', 'Příliš žluťoučký kůň úpěl ďábelské ódy');
    CREATE TABLE greek (ID INTEGER, City VARCHAR(6), Line TEXT);
    INSERT INTO greek VALUES (1, 'Αθήνα', 'Ξεσκεπάζω την ψυχοφθόρα βδελυγμία');
    CREATE TABLE names ("" INTEGER, "a b" VARCHAR(5), "x""y" INTEGER, "line
break" VARCHAR(5), "1st" INTEGER, "_id" INTEGER, "Customer_Number" INTEGER, "customer_name" VARCHAR(5));
    INSERT INTO names VALUES (1, 'one', 2, 'two', 3, 4, 5, 'six'), (NULL, 'b', NULL, NULL, NULL, NULL, 7, NULL);
""")
TABLES = {  # label: (database, table, fields, code page of a table of one script)
    "country": ("sample.db", "country", None, None),
    "alltypes": ("sample.db", "alltypes", None, None),
    # Cyrillic, CJK and emoji together: UTF-8, every text whole.
    "texts": ("sample.db", "texts", None, "UTF-8"),
    "orders": ("sample.db", "orders", None, None),
    # Every column, memos and blobs too: they are C 10 fields left blank.
    "alltypes_all": ("sample.db", "alltypes", "ID,SmallVal,IntVal,BoolVal,FloatVal,MoneyVal,DecimalVal,DateVal,"
                                              "TimeVal,DateTimeVal,StrVal,TextVal,MemoVal,BlobVal,GraphicVal", None),
    "cyrillic": ("scripts.db", "cyrillic", None, "1251"),
    "western": ("scripts.db", "western", None, "1252"),
    "central": ("scripts.db", "central", None, "1250"),
    "greek": ("scripts.db", "greek", None, "1253"),
    # Column names no dBase reader takes as they are: empty, with blanks,
    # quotes and line breaks, starting with a digit or "_", equal after the cut.
    "names": ("scripts.db", "names", None, None),
}
checks = []  # (label, path, layout, expected)
warnings = {}  # label: what tabulon said on stderr
for label, (database, table, fields, scripts) in TABLES.items():
    path = f"{label}.dbf"
    args = ["export", "--db", database, "--table", table, "--format", "dbf", "-o", path]
    if fields:
        args += ["--fields", fields]
    warnings[label] = tabulon(*args)
    types = declared_types(database, table)
    columns = fields.split(",") if fields else [c for c, t in types.items()
                                                 if not any(w in t.upper() for w in ("MEMO", "CLOB", "BLOB", "GRAPHIC", "IMAGE"))]
    layout = Layout(path)
    check_layout(label, layout, complete=True)
    check_encoding(label, path, layout, scripts)
    names = [f[0] for f in layout.fields]
    if len(set(names)) != len(names) or not all(re.fullmatch(r"[A-Z][A-Z0-9_]{0,9}", n) for n in names
                                                if n.isascii()):
        fail(f"{label}: field names {names} are not distinct dBase names")
    quoted = ['"' + c.replace('"', '""') + '"' for c in columns]
    rows = source_rows(database, "SELECT " + ",".join(quoted) + f' FROM "{table}"')
    checks.append((label, path, layout, expected_records(layout, rows, [types[c] for c in columns])))


# A date field holds no time of day: the user hears of the times left out.
if "time of day in a dBase date field" not in warnings["alltypes"]:
    fail(f"alltypes: no warning of the times left out of the date fields: {warnings['alltypes']!r}")


# ------------------------------------------------------------- coordinates

sqlite3.connect("coordinates.db").executescript("""
    CREATE TABLE city (ID INTEGER, Lat REAL, Lon REAL, Elevation REAL);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
    INSERT INTO city SELECT i,
        -- four decimals, as typed; then fifteen to seventeen significant digits, as computed
        CASE WHEN i % 3 = 0 THEN ((i * 7919) % 1800000) / 10000.0 - 90
             ELSE ((i * 104729) % 179999) / 1000.0 - 89.9995 + i / 7.0 / 1000000 END,
        CASE WHEN i % 5 = 0 THEN ((i * 6007) % 3600000) / 10000.0 - 180
             ELSE ((i * 15485863) % 359999) / 1000.0 - 179.9995 + i / 3.0 / 1000000 END,
        CASE WHEN i % 7 = 0 THEN NULL WHEN i % 2 = 0 THEN 0.1 * i + 0.2 ELSE i / 9.0 END
    FROM n;
""")


def differing(path, rows):
    """How many numbers the dbf module reads otherwise than the database holds them."""
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    count = 0
    for record, row in zip(table, rows):
        count += sum(1 for value, source in zip(record, row) if value != source)
    count += abs(len(table) - len(rows)) * len(rows[0])
    table.close()
    return count


coordinates = source_rows("coordinates.db", "SELECT ID, Lat, Lon, Elevation FROM city")
said = tabulon("export", "--db", "coordinates.db", "--table", "city", "--format", "dbf", "-o", "city.dbf")
if differing("city.dbf", coordinates) or said:
    fail(f"city: {differing('city.dbf', coordinates)} numbers differ from the database; stderr {said!r}")
layout = Layout("city.dbf")
checks.append(("city", "city.dbf", layout, expected_records(layout, coordinates, ["INTEGER", "REAL", "REAL", "REAL"])))
os.makedirs("ogr", exist_ok=True)
subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", "ogr", "coordinates.db", "city"], check=True, capture_output=True)
ogr_differing = differing("ogr/city.dbf", coordinates)


# ------------------------------------------------- stopped and killed tables

sqlite3.connect("digits.db").executescript(
    "CREATE TABLE d (N INTEGER, Label VARCHAR(10));"
    "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c LIMIT 1000)"
    " INSERT INTO d SELECT x, 'row ' || x || ' ä' FROM c;")
# A million records: the pass that measures them ends in a few seconds, and
# writing them takes longer than the signal needs to arrive.
QUERY = "SELECT a.N AS A, b.N AS B, b.Label AS Label FROM d a, d b"


def temporary_of(path):
    """The temporary file under which a running export writes path, or None."""
    return next((name for name in os.listdir(".") if name.startswith(f".{path}.")), None)


def interrupted(label, sig):
    """Starts a long export, sends sig once the table has records on disk. A
    killed run puts no table in place: the one it wrote under its temporary
    name is read instead."""
    path = f"{label}.dbf"
    process = subprocess.Popen([TABULON, "export", "--db", "digits.db", "--query", QUERY, "--format", "dbf",
                                "-o", path], stderr=subprocess.PIPE)
    deadline = time.time() + 60
    while time.time() < deadline:
        written = temporary_of(path)
        if written and os.path.getsize(written) >= 200_000:
            break
        time.sleep(0.02)
    process.send_signal(sig)
    _, err = process.communicate(timeout=60)
    want = 130 if sig == signal.SIGINT else -signal.SIGKILL
    if process.returncode != want:
        fail(f"{label}: exit status {process.returncode}, expected {want}; stderr {err!r}")
    if sig == signal.SIGKILL:
        if os.path.exists(path):
            fail(f"{label}: a killed run put {path} in place")
        for name, target in [(temporary_of(path), path), (temporary_of(f"{label}.cpg"), f"{label}.cpg")]:
            if name:
                os.rename(name, target)
    layout = Layout(path)
    check_layout(label, layout, complete=False, killed=sig == signal.SIGKILL)
    if layout.count == 0:
        fail(f"{label}: no record on disk")
    if sig == signal.SIGINT and layout.size != layout.header_length + layout.count * layout.record_length:
        fail(f"{label}: {layout.size} bytes; a stopped table ends after its last record")
    rows = source_rows("digits.db", f"{QUERY} LIMIT {layout.count}")
    checks.append((label, path, layout, expected_records(layout, rows, ["INTEGER", "INTEGER", "VARCHAR(10)"])))


interrupted("stopped", signal.SIGINT)
interrupted("killed", signal.SIGKILL)

# ------------------------------------------------------------------ reading

for label, path, layout, expected in checks:
    try:
        compare(label, "dbf", *read_with_dbf(path), layout, expected)
    except Exception as error:  # the module refusing the table is a failure like any other
        fail(f"{label} [dbf]: {error!r}")
    try:
        compare(label, "gdal", *read_with_gdal(path, layout), layout, expected)
    except subprocess.CalledProcessError as error:
        fail(f"{label} [gdal]: {error.stderr.decode(errors='replace')}")

for charset in sorted({layout.charset for _, _, layout, _ in checks}):
    convert_with_libreoffice([path for _, path, layout, _ in checks if layout.charset == charset], charset)
for label, path, layout, expected in checks:
    try:
        compare(label, "libreoffice", *read_with_libreoffice(path, layout), layout, expected)
    except (OSError, ET.ParseError) as error:
        fail(f"{label} [libreoffice]: {error!r}")

for message in failures[:60]:
    print("FAIL:", message, file=sys.stderr)
if failures:
    print(f"{len(failures)} failure(s)", file=sys.stderr)
    sys.exit(1)
print(f"{len(checks)} tables read alike by the dbf module, GDAL and LibreOffice; "
      f"stopped after {checks[-2][2].count} records, killed with {checks[-1][2].count} records on disk; "
      f"{len(coordinates) * 3} coordinates read back exactly, of which ogr2ogr's table changes {ogr_differing}")
