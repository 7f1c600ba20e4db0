"""xmllint accepts the XML data packet of every sample table, and an XML parser
reads back the dataset's values: non-ASCII text, quotes, tabs, line breaks and
NULLs (written as empty values) included, in UTF-8 and in encodings that lack
some of the characters (written as character references). Text XML cannot
hold is read as U+FFFD."""
import os
import shutil
import sqlite3
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from sample_values import FIELDS, SETTINGS, columns, rows, same  # noqa: E402

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)

ENCODINGS = [None, "windows-1252", "ISO-8859-5", "windows-31j"]
# Python's names for the encodings it calls otherwise.
PYTHON_CODECS = {"windows-31j": "cp932"}
failures = []


def check(db, table, encoding):
    out = f"{table}-{encoding or 'utf8'}.xml"
    args = [TABULON, "export", "--db", db, "--table", table, "--format", "xml", "-o", out, "--quiet", *SETTINGS,
            "--fields", FIELDS[table]]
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
    cols = columns(con, table)
    names = [f.get("FieldName") for f in root.iter("FIELD")]
    if names != [c[0] for c in cols]:
        failures.append(f"{out}: fields {names}, expected {[c[0] for c in cols]}")
        return
    read = [r.attrib for r in root.iter("ROW")]
    source = rows(con, table)
    if len(read) != len(source):
        failures.append(f"{out}: {len(read)} rows, expected {len(source)}")
        return
    for n, (row, values) in enumerate(zip(read, source), 1):
        for (name, declared), value in zip(cols, values):
            if not same(declared, value, row.get(name)):
                failures.append(f"{out} row {n} {name}: read {row.get(name)!r}, database holds {value!r}")


db = os.path.join(SCRATCH, "sample.db")
subprocess.run([TABULON, "sample", db], check=True)
for table in FIELDS:
    for encoding in ENCODINGS:
        check(db, table, encoding)

# Text XML cannot hold (NUL, other control characters, bytes that are no UTF-8)
# becomes U+FFFD, and the packet stays well-formed.
HOSTILE = [(b"n\x00\x00l", "n\ufffd\ufffdl"), (b"c\x01\x1bz", "c\ufffd\ufffdz"), (b"i\xffv", "i\ufffdv"),
           (b"s\xed\xa0\x80g", "s\ufffd\ufffd\ufffdg"), ("u\u2028\u2029\x7fw".encode(), "u\u2028\u2029\x7fw")]
hostile_db = os.path.join(SCRATCH, "hostile.db")
con = sqlite3.connect(hostile_db)
con.execute("CREATE TABLE hostile (ID INTEGER, Value TEXT)")
con.executemany("INSERT INTO hostile VALUES (?, CAST(? AS TEXT))", [(n, raw) for n, (raw, _) in enumerate(HOSTILE)])
con.commit()
subprocess.run([TABULON, "export", "--db", hostile_db, "--table", "hostile", "--format", "xml", "-o", "hostile.xml",
                "--quiet"], check=True)
lint = subprocess.run(["xmllint", "--noout", "hostile.xml"], capture_output=True, text=True)
if lint.returncode != 0 or lint.stderr:
    failures.append(f"hostile.xml: xmllint said {lint.stderr.strip()}")
else:
    values = [r.get("Value") for r in ET.parse("hostile.xml").getroot().iter("ROW")]
    if values != [text for _, text in HOSTILE]:
        failures.append(f"hostile.xml: read {values!r}")

for failure in failures:
    print(failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
