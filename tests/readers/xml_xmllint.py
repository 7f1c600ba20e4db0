"""xmllint accepts the XML data packet of every sample table, and an XML parser
reads back the dataset's values: non-ASCII text, quotes, tabs, line breaks and
NULLs (written as empty values) included, in UTF-8 and in encodings that lack
some of the characters (written as character references)."""
import datetime
import decimal
import os
import shutil
import sqlite3
import subprocess
import sys
import xml.etree.ElementTree as ET

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)

# Formats that give back what the database holds: plain numbers, ISO dates and times.
SETTINGS = [
    "--set", "Formats.IntegerFormat=0", "--set", "Formats.FloatFormat=0.##############E+0",
    "--set", "Formats.CurrencyFormat=0.0000", "--set", "Formats.DateFormat=yyyy-mm-dd",
    "--set", "Formats.TimeFormat=hh:nn:ss", "--set", "Formats.DateTimeFormat=yyyy-mm-dd hh:nn:ss",
    "--set", "Formats.BooleanTrue=1", "--set", "Formats.BooleanFalse=0",
]
# Every field but the binary ones, memos included.
FIELDS = {
    "country": None,
    "alltypes": "ID,SmallVal,IntVal,BoolVal,FloatVal,MoneyVal,DecimalVal,DateVal,TimeVal,DateTimeVal,StrVal,TextVal,MemoVal",
    "texts": "ID,Label,Body,Note",
    "orders": None,
}
ENCODINGS = [None, "windows-1252", "ISO-8859-5", "windows-31j"]
# Python's names for the encodings it calls otherwise.
PYTHON_CODECS = {"windows-31j": "cp932"}
failures = []


def moment(value):
    if isinstance(value, (int, float)):  # a Julian day
        return datetime.datetime(1858, 11, 17) + datetime.timedelta(days=value - 2400000.5)
    for fmt in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S", "%H:%M"):
        try:
            return datetime.datetime.strptime(value, fmt)
        except ValueError:
            pass
    raise ValueError(f"not a date or time: {value!r}")


def expected_text(declared, value):
    """The text the packet must hold for a database value of this declared type."""
    if value is None:
        return ""
    t = (declared or "").upper()
    if "BOOL" in t:
        return "1" if str(value).lower() in ("1", "true") else "0"
    if "DATETIME" in t:
        m = moment(value)
        return f"{m.year:04d}-{m:%m-%d %H:%M:%S}"
    if "DATE" in t:
        m = moment(value)
        return f"{m.year:04d}-{m:%m-%d}"
    if "TIME" in t:
        return f"{moment(value):%H:%M:%S}"
    if isinstance(value, bytes):
        return value.decode("utf-8")
    return str(value)


def same(declared, value, text):
    if expected_text(declared, value) == text:
        return True
    # Numbers are formatted from their 15-digit decimal form.
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        try:
            return decimal.Decimal(text) == decimal.Decimal(f"{value:.14e}")
        except decimal.InvalidOperation:
            return False
    return False


def check(db, table, encoding):
    out = f"{table}-{encoding or 'utf8'}.xml"
    args = [TABULON, "export", "--db", db, "--table", table, "--format", "xml", "-o", out, "--quiet", *SETTINGS]
    if FIELDS[table]:
        args += ["--fields", FIELDS[table]]
    if encoding:
        args += ["--set", f"XMLOptions.Encoding={encoding}"]
    subprocess.run(args, check=True)
    lint = subprocess.run(["xmllint", "--noout", out], capture_output=True, text=True)
    if lint.returncode != 0 or lint.stderr:
        failures.append(f"{out}: xmllint said {lint.stderr.strip()}")
        return
    raw = open(out, "rb").read()
    if encoding:
        # Every byte is in the declared encoding: the file decodes as a whole.
        raw.decode(PYTHON_CODECS.get(encoding, encoding))
    try:
        root = ET.parse(out).getroot()
    except (ValueError, LookupError):
        # Expat reads the single-byte encodings Python knows: xmllint decodes the others.
        root = ET.fromstring(subprocess.run(["xmllint", "--encode", "UTF-8", out], capture_output=True, check=True).stdout)

    con = sqlite3.connect(db)
    columns = [(r[1], r[2]) for r in con.execute(f"PRAGMA table_info({table})")]
    if FIELDS[table]:
        wanted = FIELDS[table].split(",")
        columns = [c for c in columns if c[0] in wanted]
    else:
        columns = [c for c in columns if "BLOB" not in c[1].upper() and "MEMO" not in c[1].upper()]
    names = [f.get("FieldName") for f in root.iter("FIELD")]
    if names != [c[0] for c in columns]:
        failures.append(f"{out}: fields {names}, expected {[c[0] for c in columns]}")
        return
    rows = [r.attrib for r in root.iter("ROW")]
    source = con.execute(f"SELECT {','.join(c[0] for c in columns)} FROM {table}").fetchall()
    if len(rows) != len(source):
        failures.append(f"{out}: {len(rows)} rows, expected {len(source)}")
        return
    for n, (row, values) in enumerate(zip(rows, source), 1):
        for (name, declared), value in zip(columns, values):
            if not same(declared, value, row.get(name)):
                failures.append(f"{out} row {n} {name}: read {row.get(name)!r}, database holds {value!r}")


db = os.path.join(SCRATCH, "sample.db")
subprocess.run([TABULON, "sample", db], check=True)
for table in FIELDS:
    for encoding in ENCODINGS:
        check(db, table, encoding)

for failure in failures:
    print(failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
