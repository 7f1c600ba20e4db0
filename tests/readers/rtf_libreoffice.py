"""LibreOffice and unrtf read the RTF documents tabulon writes.

Every table of the sample database is exported as .rtf and as .doc (the same
bytes). LibreOffice converts each document to HTML; the table it sees has one
column per exported field, a caption row of the field names, and cell texts
equal to the database's values, non-ASCII text included, NULLs as empty cells.
unrtf parses every document without an error. The cell-parameter golden
document, converted to ODT, keeps the text and background colours its cells
were given.
"""
import html.parser
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import zipfile

TABULON = os.environ["TABULON"]
SOURCE = os.environ["TABULON_SOURCE_DIR"]
SCRATCH = os.environ["TABULON_SCRATCH"]

# Pictures that give back the stored values: plain numbers, ISO dates.
FORMATS = {
    "IntegerFormat": "0",
    "FloatFormat": "0.###############",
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


class TableReader(html.parser.HTMLParser):
    """The rows of the first table of an HTML page, each a list of cell texts."""

    def __init__(self):
        super().__init__()
        self.rows = []
        self.cell = None
        self.depth = 0

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.depth += 1
        elif tag == "tr" and self.depth == 1:
            self.rows.append([])
        elif tag in ("td", "th") and self.depth == 1:
            self.cell = []
        elif tag == "br" and self.cell is not None:
            self.cell.append("\n")
        elif tag == "p" and self.cell is not None and self.cell:
            self.cell.append("\n")

    def handle_endtag(self, tag):
        if tag == "table":
            self.depth -= 1
        elif tag in ("td", "th") and self.depth == 1 and self.cell is not None:
            self.rows[-1].append("".join(self.cell))
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            # Blanks and line ends of the page source are one blank, as in a browser.
            self.cell.append(re.sub(r"[ \t\r\n]+", " ", data))


def cell_text(text):
    # Runs of blanks in a value come as no-break spaces.
    return "\n".join(line.strip(" ") for line in text.split("\n")).replace("\xa0", " ")


def expected_text(value, declared):
    if value is None:
        return ""
    if isinstance(value, bytes):
        return None
    if isinstance(value, float):
        return value
    if isinstance(value, int):
        return str(value)
    return value.replace("\r\n", "\n").replace("\r", "\n")


def compare_table(db, table, document, rows):
    columns = db.execute("PRAGMA table_info(%s)" % table).fetchall()
    declared = {c[1]: c[2] for c in columns}
    if not rows:
        fail("%s: LibreOffice sees no table" % document)
        return
    captions = [cell_text(c) for c in rows[0]]
    unknown = [c for c in captions if c not in declared]
    if unknown:
        fail("%s: captions %r are not fields of %s" % (document, unknown, table))
        return
    records = db.execute("SELECT %s FROM %s" % (", ".join('"%s"' % c for c in captions), table)).fetchall()
    if len(rows) - 1 != len(records):
        fail("%s: %d data rows, the table has %d records" % (document, len(rows) - 1, len(records)))
    for number, (row, record) in enumerate(zip(rows[1:], records), 1):
        if len(row) != len(captions):
            fail("%s row %d: %d cells for %d fields" % (document, number, len(row), len(captions)))
            continue
        for caption, seen, value in zip(captions, row, record):
            want = expected_text(value, declared[caption])
            got = cell_text(seen)
            if isinstance(want, float):
                try:
                    ok = abs(float(got) - want) <= 1e-9 * max(1.0, abs(want))
                except ValueError:
                    ok = False
            else:
                ok = got == want
            if not ok:
                fail("%s row %d, %s: LibreOffice sees %r, the database holds %r" % (document, number, caption, got, value))


def convert(profile, target, outdir, files):
    run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
         "--convert-to", target, "--outdir", outdir] + files, timeout=300)


def check_colours(profile, outdir):
    """The golden document whose cells a handler coloured, read back as ODT."""
    source = os.path.join(SOURCE, "tests", "golden", "rtf", "cell_params.rtf")
    document = os.path.join(outdir, "cell_params.rtf")
    shutil.copy(source, document)
    convert(profile, "odt", outdir, [document])
    content = zipfile.ZipFile(os.path.join(outdir, "cell_params.odt")).read("content.xml").decode("utf-8")
    styles = {}
    for name, body in re.findall(r'<style:style style:name="([^"]+)"(.*?)</style:style>', content, re.S):
        styles[name] = body
    # The text of every paragraph or span, with the properties of its style.
    seen = {}
    for tag, name, text in re.findall(r'<text:(p|span) text:style-name="([^"]+)">([^<]*)<', content):
        seen.setdefault(text, []).append(styles.get(name, ""))

    def has(text, prop):
        return any(prop in body for body in seen.get(text, []))

    expectations = [
        ("-0.25", 'fo:color="#ff0000"'),        # red text for a negative price
        ("1,234.50", 'fo:background-color="#ffff00"'),  # yellow shading
        ("-0.25", 'fo:background-color="#ffff00"'),
        ("True", 'fo:color="#0000ff"'),          # blue, underlined text
        ("True", 'style:text-underline-style="solid"'),
        ("Alpha", 'style:font-name="Courier New"'),
    ]
    for text, prop in expectations:
        if not has(text, prop):
            fail("cell_params.odt: the cell %r lost %s (styles seen: %r)" % (text, prop, seen.get(text)))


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
            result = subprocess.run(["unrtf", "--text", document], capture_output=True, text=True)
            if result.returncode != 0 or "error" in result.stderr.lower():
                fail("unrtf %s: status %d, %s" % (document, result.returncode, result.stderr.strip()))

        # T.rtf and T.doc convert to the same page name: one directory per kind.
        for extension in ("rtf", "doc"):
            outdir = os.path.join(work, "html-" + extension)
            convert(profile, "html", outdir, [d for d in documents if d.endswith("." + extension)])
            for table in tables:
                reader = TableReader()
                with open(os.path.join(outdir, table + ".html"), encoding="utf-8") as page:
                    reader.feed(page.read())
                compare_table(db, table, "%s.%s" % (table, extension), reader.rows)

        check_colours(profile, os.path.join(work, "odt"))
    finally:
        shutil.rmtree(profile, ignore_errors=True)

    if failures:
        sys.exit("%d failure(s)" % len(failures))
    print("LibreOffice and unrtf read %d documents of %d tables" % (len(documents), len(tables)))


main()
