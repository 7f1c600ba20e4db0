"""LibreOffice and unrtf read the RTF documents tabulon writes.

Every table of the sample database is exported as .rtf and as .doc (the same
bytes). LibreOffice converts each document to ODT; the table it sees has one
column per exported field, a caption row of the field names, and cell texts
equal to the database's values, non-ASCII text included, NULLs as empty cells.
unrtf parses every document without an error. The cell-parameter golden
document, converted to ODT, keeps the text and background colours its cells
were given. A table without records and without its caption row still keeps
the footer after it, and a header font whose name holds "}", ";" and "\\"
leaves the document whole: LibreOffice reads its table and its footer.
Control characters in values, which no reader keeps, are left out of the
document and reported: LibreOffice and unrtf read the text around them.
"""
import decimal
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import zipfile
from xml.etree import ElementTree

TABULON = os.environ["TABULON"]
SOURCE = os.environ["TABULON_SOURCE_DIR"]
SCRATCH = os.environ["TABULON_SCRATCH"]

# Pictures that give back the stored values: plain numbers, ISO dates.
FORMATS = {
    "IntegerFormat": "0",
    "FloatFormat": "0.##############E+0",
    "CurrencyFormat": "0.####",
    "DateFormat": "yyyy-mm-dd",
    "TimeFormat": "hh:nn:ss",
    "DateTimeFormat": "yyyy-mm-dd hh:nn:ss",
    "BooleanTrue": "1",
    "BooleanFalse": "0",
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(args, **kw):
    result = subprocess.run(args, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        sys.exit("%s failed (%d): %s%s" % (args[0], result.returncode, result.stdout, result.stderr))
    return result


NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


def inline_text(element):
    """The characters of a paragraph: spaces, tabs and line breaks as ODF marks them."""
    out = [element.text or ""]
    for child in element:
        if child.tag == q("text:s"):
            out.append(" " * int(child.get(q("text:c"), "1")))
        elif child.tag == q("text:tab"):
            out.append("\t")
        elif child.tag == q("text:line-break"):
            out.append("\n")
        else:
            out.append(inline_text(child))
        out.append(child.tail or "")
    return "".join(out)


def read_odt(path):
    """The content tree and the first table of an ODT file, as rows of cell elements."""
    with zipfile.ZipFile(path) as odt:
        content = ElementTree.fromstring(odt.read("content.xml"))
    table = content.find(".//" + q("table:table"))
    rows = [] if table is None else [row.findall(q("table:table-cell")) for row in table.iter(q("table:table-row"))]
    return content, rows


def cell_text(cell):
    return "\n".join(inline_text(p) for p in cell.findall(q("text:p")))


def column_sql(name, declared):
    """The column as the export shows it under FORMATS, normalised by SQLite itself
    (dates may be stored as ISO text or as Julian day numbers)."""
    kind = declared.upper()
    column = '"%s"' % name
    if "BOOL" in kind:
        return "CASE WHEN %s IS NULL THEN NULL WHEN lower(%s) IN ('1', 'true') THEN '1' ELSE '0' END" % (column, column)
    if "DATETIME" in kind or "TIMESTAMP" in kind:
        return "strftime('%%Y-%%m-%%d %%H:%%M:%%S', %s)" % column
    if "DATE" in kind:
        return "strftime('%%Y-%%m-%%d', %s)" % column
    if "TIME" in kind:
        return "strftime('%%H:%%M:%%S', %s)" % column
    return column


def same_value(seen, value):
    if value is None:
        return seen == ""
    if isinstance(value, int):  # every digit, also where a float format shows it
        try:
            return decimal.Decimal(seen) == value
        except decimal.InvalidOperation:
            return False
    if isinstance(value, float):
        # Floats go through the platform's 15 significant digits.
        try:
            return float(seen) == float("%.15g" % value)
        except ValueError:
            return False
    return seen == value.replace("\r\n", "\n").replace("\r", "\n")


def compare_table(db, table, document, rows):
    declared = {c[1]: c[2] for c in db.execute('PRAGMA table_info("%s")' % table)}
    if not rows:
        fail("%s: LibreOffice sees no table" % document)
        return
    captions = [cell_text(c).strip() for c in rows[0]]
    unknown = [c for c in captions if c not in declared]
    if unknown:
        fail("%s: captions %r are not fields of %s" % (document, unknown, table))
        return
    query = "SELECT %s FROM \"%s\"" % (", ".join(column_sql(c, declared[c]) for c in captions), table)
    records = db.execute(query).fetchall()
    if len(rows) - 1 != len(records):
        fail("%s: %d data rows, the table has %d records" % (document, len(rows) - 1, len(records)))
    for number, (row, record) in enumerate(zip(rows[1:], records), 1):
        if len(row) != len(captions):
            fail("%s row %d: %d cells for %d fields" % (document, number, len(row), len(captions)))
            continue
        for caption, cell, value in zip(captions, row, record):
            # LibreOffice reads each blank of a run of blanks as U+2006 and a blank.
            seen = cell_text(cell).replace("\u2006", "")
            if not same_value(seen, value):
                fail("%s row %d, %s: LibreOffice sees %r, the database holds %r" % (document, number, caption, seen, value))


def check_structure(document):
    """Plain ASCII, and one group that closes with the last byte."""
    with open(document, "rb") as f:
        data = f.read()
    if any(byte > 127 for byte in data):
        fail("%s: bytes beyond ASCII" % document)
    depth, i = 0, 0
    while i < len(data):
        c = data[i:i + 1]
        if c == b"\\":
            i += 1  # an escaped character, or the first letter of a control word
        elif c == b"{":
            depth += 1
        elif c == b"}":
            depth -= 1
            if depth < 0 or (depth == 0 and i != len(data) - 1):
                fail("%s: the document group closes at byte %d of %d" % (document, i, len(data)))
                return
        i += 1
    if depth != 0:
        fail("%s: %d groups left open" % (document, depth))


def convert(profile, target, outdir, files):
    run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
         "--convert-to", target, "--outdir", outdir] + files, timeout=300)


def cell_properties(styles, cell):
    """The formatting properties of a cell's paragraphs and spans, by local name."""
    merged = {}
    for element in cell.iter():
        name = element.get(q("text:style-name"))
        if name in styles:
            merged.update(styles[name])
    return merged


def check_colours(profile, outdir):
    """The golden document whose cells a handler formatted and coloured, read back as ODT."""
    os.makedirs(outdir, exist_ok=True)
    document = os.path.join(outdir, "cell_params.rtf")
    shutil.copy(os.path.join(SOURCE, "tests", "golden", "rtf", "cell_params.rtf"), document)
    convert(profile, "odt", outdir, [document])
    content, rows = read_odt(os.path.join(outdir, "cell_params.odt"))
    styles = {}
    for style in content.iter(q("style:style")):
        properties = {}
        for child in style:
            properties.update({key.split("}")[1]: value for key, value in child.attrib.items()})
        styles[style.get(q("style:name"))] = properties

    # (row, column, text, properties it must have, properties it must not have)
    expectations = [
        (1, 1, "Alpha", {"font-name": "Courier New", "font-style": "italic"}, {}),
        (1, 2, "1,234.50", {"background-color": "#ffff00"}, {}),
        (2, 2, "-0.25", {"background-color": "#ffff00", "color": "#ff0000"}, {}),
        (3, 2, "", {}, {"background-color": "#ffff00"}),
        (1, 3, "True", {"color": "#0000ff", "text-underline-style": "solid", "text-line-through-style": "solid"}, {}),
    ]
    if len(rows) != 4 or any(len(row) != 4 for row in rows):
        fail("cell_params.odt: the table is not 4 by 4: %r" % [len(row) for row in rows])
        return
    for row, column, text, wanted, unwanted in expectations:
        cell = rows[row][column]
        properties = cell_properties(styles, cell)
        if cell_text(cell) != text:
            fail("cell_params.odt row %d column %d: %r, not %r" % (row, column, cell_text(cell), text))
        for key, value in wanted.items():
            if properties.get(key) != value:
                fail("cell_params.odt %r: %s is %r, not %r" % (text, key, properties.get(key), value))
        for key, value in unwanted.items():
            if properties.get(key) == value:
                fail("cell_params.odt row %d column %d: %s is %r" % (row, column, key, value))


def check_footers(profile, db, database, sets, outdir):
    os.makedirs(outdir, exist_ok=True)
    footer = ["--set", "Footer+=Foot line", "--quiet"]
    empty = os.path.join(outdir, "empty.rtf")
    run([TABULON, "export", "--db", database, "--query", "SELECT Name FROM country WHERE 0", "--format", "rtf",
         "-o", empty, "--set", "ColHeaders=false", "--set", "Header+=Head line"] + footer)
    odd = os.path.join(outdir, "odd_font.rtf")
    run([TABULON, "export", "--db", database, "--table", "country", "--format", "rtf", "-o", odd,
         "--set", "RTFOptions.HeaderFont.Name=Odd} Font;Name\\x"] + footer + sets)
    for document in (empty, odd):
        check_structure(document)
    convert(profile, "txt", outdir, [empty, odd])
    for document in (empty, odd):
        with open(os.path.splitext(document)[0] + ".txt", encoding="utf-8-sig") as f:
            lines = [line.strip() for line in f]
        if "Foot line" not in lines:
            fail("%s: LibreOffice drops the footer: %r" % (os.path.basename(document), lines[-5:]))
    convert(profile, "odt", outdir, [odd])
    _, rows = read_odt(os.path.join(outdir, "odd_font.odt"))
    compare_table(db, "country", "odd_font.rtf", rows)


def check_controls(profile, outdir):
    os.makedirs(outdir, exist_ok=True)
    database = os.path.join(outdir, "controls.db")
    values = ["a\0b", "bell\x07esc\x1bus\x1f", "tab\tend", "vt\x0bff\x0c"]
    with sqlite3.connect(database) as db:
        db.execute("CREATE TABLE controls (ID INTEGER, Txt TEXT)")
        db.executemany("INSERT INTO controls VALUES (?, ?)", enumerate(values, 1))
    document = os.path.join(outdir, "controls.rtf")
    said = run([TABULON, "export", "--db", database, "--table", "controls", "--format", "rtf", "-o", document,
                "--quiet"]).stderr
    if "3 cells of %s could not be stored whole" % document not in said:
        fail("controls.rtf: the control characters left out are not reported: %r" % said)
    check_structure(document)
    with open(document, "rb") as f:
        raw = [byte for byte in f.read() if byte < 0x20 and byte not in (0x0D, 0x0A)]
    if raw:
        fail("controls.rtf: control characters stand raw: %r" % bytes(raw))
    convert(profile, "odt", outdir, [document])
    _, rows = read_odt(os.path.join(outdir, "controls.odt"))
    seen = [cell_text(row[1]) for row in rows[1:]]
    kept = ["".join(c for c in value if c >= " " or c == "\t") for value in values]
    if seen != kept:
        fail("controls.rtf: LibreOffice reads %r, expected %r" % (seen, kept))
    text = run(["unrtf", "--text", document]).stdout
    for value in kept:
        if "\t" not in value and "\t%s\n" % value not in text:
            fail("controls.rtf: unrtf does not read %r: %r" % (value, text[-300:]))


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    work = tempfile.mkdtemp(prefix="rtf-", dir=SCRATCH)
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        database = os.path.join(work, "sample.db")
        run([TABULON, "sample", database])
        db = sqlite3.connect(database)
        tables = [r[0] for r in db.execute(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name")]
        if not tables:
            sys.exit("the sample database has no tables")

        documents = []
        sets = sum((["--set", "Formats.%s=%s" % kv] for kv in FORMATS.items()), [])
        for table in tables:
            for extension in ("rtf", "doc"):
                output = os.path.join(work, "%s.%s" % (table, extension))
                run([TABULON, "export", "--db", database, "--table", table, "--format", extension,
                     "-o", output, "--quiet"] + sets)
                documents.append(output)
            with open(os.path.join(work, table + ".rtf"), "rb") as a, open(os.path.join(work, table + ".doc"), "rb") as b:
                if a.read() != b.read():
                    fail("%s: the .doc and .rtf documents differ" % table)

        for document in documents:
            check_structure(document)
            result = subprocess.run(["unrtf", "--text", document], capture_output=True, text=True)
            if result.returncode != 0 or "error" in result.stderr.lower():
                fail("unrtf %s: status %d, %s" % (document, result.returncode, result.stderr.strip()))
            table = os.path.splitext(os.path.basename(document))[0]
            for column in db.execute('PRAGMA table_info("%s")' % table):
                if column[1] not in result.stdout and column[2].upper() not in ("MEMO", "BLOB", "GRAPHIC"):
                    fail("unrtf %s: no caption %s in %r" % (document, column[1], result.stdout[:300]))

        # T.rtf and T.doc convert to the same name: one directory for each kind.
        for extension in ("rtf", "doc"):
            outdir = os.path.join(work, "odt-" + extension)
            convert(profile, "odt", outdir, [d for d in documents if d.endswith("." + extension)])
            for table in tables:
                _, rows = read_odt(os.path.join(outdir, table + ".odt"))
                compare_table(db, table, "%s.%s" % (table, extension), rows)

        check_colours(profile, os.path.join(work, "odt"))
        check_footers(profile, db, database, sets, os.path.join(work, "footers"))
        check_controls(profile, os.path.join(work, "controls"))
    finally:
        shutil.rmtree(profile, ignore_errors=True)

    if failures:
        sys.exit("%d failure(s)" % len(failures))
    print("LibreOffice and unrtf read %d documents of %d tables" % (len(documents), len(tables)))


main()
