"""Every CSV dialect choice (delimiter, NULL text, line end, byte-order mark,
encoding, caption row, formula guard) is read back by Python's csv module,
by LibreOffice and by sqlite3's .import, and the values match the database's.
"""
import csv
import io
import os
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from sample_values import FIELDS, SETTINGS, columns, rows, same  # noqa: E402

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
TABLES = ["country", "alltypes", "texts"]
LO_CSV_OUT = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"
# LibreOffice's numbers of the character sets used here.
LO_CHARSET = {"utf-8": "76", "iso-8859-1": "12", "windows-1252": "1"}
failures = []

# name, options, delimiter, NULL text, Python codec, line end, byte-order mark, caption row
DIALECTS = [
    ("comma_lf", ["--delimiter", ",", "--set", "LineBreak=lbLF"], ",", "", "utf-8", b"\n", b"", True),
    ("tab_null", ["--delimiter", "tab", "--null", "NULL"], "\t", "NULL", "utf-8", b"\r\n", b"", True),
    ("pipe_bom", ["--delimiter", "|", "--bom", "--null", r"\N"], "|", r"\N", "utf-8", b"\r\n", b"\xef\xbb\xbf", True),
    ("latin1", ["--encoding", "ISO-8859-1", "--set", "ReplaceMissingChars=true"], ";", "", "iso-8859-1", b"\r\n", b"", True),
    ("cp1252_noheader", ["--encoding", "windows-1252", "--set", "ReplaceMissingChars=true", "--no-header",
                         "--delimiter", ","], ",", "", "cp1252", b"\r\n", b"", False),
]


def run(*args, **kwargs):
    return subprocess.run(args, check=True, stdout=subprocess.DEVNULL, **kwargs)


def fits(text, codec):
    """The text as the exporter writes it in that encoding: what it lacks as "?"."""
    return "".join(c if c.encode(codec, errors="ignore") else "?" for c in text)


def close_number(value, text):
    """LibreOffice writes the numbers it read in its own form, and holds every
    number as a double: an integer beyond 2^53 comes back rounded to one."""
    wide_integer = isinstance(value, int) and not isinstance(value, bool) and abs(value) > 2**53
    if not isinstance(value, float) and not wide_integer:
        return False
    try:
        return abs(float(text) - value) <= abs(value) * 1e-14
    except ValueError:
        return False


def check_rows(label, cols, values, null_text, codec, got, header):
    if header:
        if not got or got[0] != [name for name, _ in cols]:
            failures.append("%s: caption row %r" % (label, got[0] if got else None))
            return
        got = got[1:]
    if len(got) != len(values):
        failures.append("%s: %d rows, expected %d" % (label, len(got), len(values)))
        return
    for r, (row, read) in enumerate(zip(values, got)):
        read = read + [""] * (len(cols) - len(read))
        for (name, declared), value, text in zip(cols, row, read):
            text = text.replace("\r\n", "\n")
            if value is None:
                ok = text == null_text
            else:
                ok = same(declared, value, text) or close_number(value, text) or (
                    isinstance(value, str) and text == fits(value, codec).replace("\r\n", "\n"))
            if not ok:
                failures.append("%s row %d %s: expected %r, read %r" % (label, r + 1, name, value, text))


def python_csv(path, delimiter, codec):
    with open(path, newline="", encoding="utf-8-sig" if codec == "utf-8" else codec) as f:
        return list(csv.reader(f, delimiter=delimiter))


def sqlite_import(path, delimiter, codec, table, header):
    """sqlite3 .import reads the file into a table of text columns; the bytes are decoded here."""
    db = path + ".import.db"
    if os.path.exists(db):
        os.remove(db)
    con = sqlite3.connect(db)
    con.execute("CREATE TABLE t(%s)" % ",".join("c%d" % i for i in range(len(FIELDS[table].split(",")))))
    con.commit()
    con.close()
    separator = "\\t" if delimiter == "\t" else delimiter
    skip = " --skip 1" if header else ""
    run("sqlite3", db, ".mode csv", '.separator "%s"' % separator, ".import%s '%s' t" % (skip, path))
    con = sqlite3.connect(db)
    con.text_factory = bytes
    got = [[cell.decode(codec) if isinstance(cell, bytes) else str(cell) for cell in row]
           for row in con.execute("SELECT * FROM t ORDER BY rowid")]
    con.close()
    return got


def libreoffice(files, delimiter, codec, outdir):
    profile = os.path.join(SCRATCH, "lo-profile")
    infilter = "CSV:%d,34,%s,1,,0,false,false" % (ord(delimiter), LO_CHARSET[codec.replace("cp1252", "windows-1252")])
    run("soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore", "--infilter=" + infilter,
        "--convert-to", LO_CSV_OUT, "--outdir", outdir, *files)


def check_bytes(label, path, line_end, bom):
    data = open(path, "rb").read()
    if not data.startswith(bom) or (not bom and data.startswith(b"\xef\xbb\xbf")):
        failures.append("%s: begins with %r" % (label, data[:4]))
    other = b"\r\n" if line_end == b"\n" else None
    if not data.endswith(line_end) or (other and other in data.split(b'"')[0]):
        failures.append("%s: line end is not %r" % (label, line_end))


def check_formula_guard(db):
    out = os.path.join(SCRATCH, "guard.csv")
    query = "select '=1+2' as F, '-5' as G, '@x' as H, 'plain' as I, -3 as N"
    run(TABULON, "export", "--db", db, "--query", query, "--format", "csv", "--delimiter", ",",
        "--set", "FormulaGuard=true", "-o", out)
    expected = [["'=1+2", "'-5", "'@x", "plain", "'-3"]]
    lo = os.path.join(SCRATCH, "lo_guard")
    libreoffice([out], ",", "utf-8", lo)
    for label, got in (("csv", python_csv(out, ",", "utf-8")[1:]),
                       ("LibreOffice", python_csv(os.path.join(lo, "guard.csv"), ",", "utf-8")[1:]),
                       ("sqlite3", sqlite_import(out, ",", "utf-8", "country", True)[:1])):
        if [row[:5] for row in got] != expected:
            failures.append("formula guard, %s: read %r" % (label, got))


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    db = os.path.join(SCRATCH, "sample.db")
    run(TABULON, "sample", db)
    con = sqlite3.connect(db)
    for name, options, delimiter, null_text, codec, line_end, bom, header in DIALECTS:
        files = []
        for table in TABLES:
            out = os.path.join(SCRATCH, "%s_%s.csv" % (name, table))
            run(TABULON, "export", "--db", db, "--table", table, "--format", "csv", "-o", out,
                "--fields", FIELDS[table], "--quiet", *SETTINGS, *options)
            check_bytes("%s %s" % (name, table), out, line_end, bom)
            files.append(out)
        lo = os.path.join(SCRATCH, "lo_" + name)
        libreoffice(files, delimiter, codec, lo)
        for table, out in zip(TABLES, files):
            cols, values = columns(con, table), rows(con, table)
            label = "%s %s" % (name, table)
            check_rows("csv " + label, cols, values, null_text, codec, python_csv(out, delimiter, codec), header)
            lo_rows = python_csv(os.path.join(lo, os.path.basename(out)), ",", "utf-8")
            check_rows("LibreOffice " + label, cols, values, null_text, codec, lo_rows, header)
            check_rows("sqlite3 " + label, cols, values, null_text, codec,
                       sqlite_import(out, delimiter, codec, table, header), False)
    check_formula_guard(db)
    for failure in failures[:60]:
        print(failure)
    if failures:
        print("%d differences" % len(failures))
        sys.exit(1)
    print("every dialect read back")


main()
