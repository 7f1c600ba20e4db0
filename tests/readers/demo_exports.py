"""Real readers open what the two demonstration programs export.

tabulon_demo_exports drives TableShowcase (through the export dialog) and
FormatShowcase on the sample database's table country and exports it to every
file type. The files are opened by programs no one here wrote: LibreOffice
(xls, dif, slk, csv as spreadsheets; doc, rtf as documents), Python's dbf
module, Chromium (html), xmllint (xml), Python's sqlite3 running the SQL
script, pdflatex (tex), openpyxl (xlsx) and Python's json module (json,
jsonl). Each reader must see every country with its capital (non-ASCII names
included) and, where it reads cells, its area and population as numbers.
The export window of TableShowcase writes the workbook openpyxl reads as
`tabulon export --format xlsx` writes it, cell by cell with its number
format, and the same JSON bytes as `tabulon export --format json|jsonl`.
"""
import csv
import decimal
import html.parser
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import dbf
import openpyxl

TABULON = os.environ["TABULON"]
DRIVER = os.environ["TABULON_DEMO_EXPORTS"]
SCRATCH = os.environ["TABULON_SCRATCH"]
PROGRAMS = ["TableShowcase", "FormatShowcase"]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(args, **kw):
    done = subprocess.run(args, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        fail(f"{args[0]}: exit {done.returncode}: {done.stdout[-1500:]} {done.stderr[-1500:]}")
    return done


def number(text):
    """A number as the programs format it ("8,515,767.000", "8515767"), or None."""
    text = (text or "").strip().replace(",", "").replace("\xa0", "")
    try:
        return decimal.Decimal(text)
    except decimal.InvalidOperation:
        return None


def check_rows(where, rows):
    """rows: lists of cell texts as a reader saw them. Every country must be
    one of them: name, capital, area and population."""
    by_name = {r[0]: r for r in rows if r}
    for name, capital, area, population in EXPECTED:
        row = by_name.get(name)
        if row is None:
            fail(f"{where}: no row for {name!r}")
            continue
        cells = row[1:]
        if (capital or "") not in cells:
            fail(f"{where}: {name}: capital {capital!r} not in {cells}")
        values = [number(c) for c in cells]
        for value in (area, population):
            if decimal.Decimal(str(value)).quantize(decimal.Decimal(1)) not in [
                    v.quantize(decimal.Decimal(1)) for v in values if v is not None]:
                fail(f"{where}: {name}: {value} not in {cells}")


def check_text(where, text):
    """A reader that gives only text: every name and capital is in it."""
    for name, capital, _, _ in EXPECTED:
        for value in (name, capital):
            if value and value not in text:
                fail(f"{where}: {value!r} missing")


def libreoffice(files, target, outdir, infilter=None):
    profile = os.path.join(SCRATCH, "lo-profile")
    extra = ["--infilter=" + infilter] if infilter else []
    run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore"] + extra +
        ["--convert-to", target, "--outdir", outdir] + files, timeout=600)


def convert_all(exts, target, infilter=None):
    """LibreOffice converts these files of both programs in one run; gives
    {(program, ext): converted file}."""
    staged, result = [], {}
    folder = os.path.join(SCRATCH, "lo", exts[0])
    os.makedirs(folder, exist_ok=True)
    for program in PROGRAMS:
        for ext in exts:
            source = os.path.join(SCRATCH, "out", program, "country." + ext)
            if not os.path.isfile(source):
                continue
            staged.append(os.path.join(folder, f"{program}_{ext}.{ext}"))
            shutil.copy(source, staged[-1])
            result[(program, ext)] = os.path.join(folder, "out", f"{program}_{ext}.{target.split(':')[0]}")
    if staged:
        libreoffice(staged, target, os.path.join(folder, "out"), infilter)
    return result


class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell.strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def check_program(program, folder):
    files = {ext: os.path.join(folder, "country." + ext)
             for ext in ("xls", "doc", "rtf", "html", "txt", "csv", "dif", "slk", "tex", "sql", "xml", "dbf",
                         "xlsx", "json", "jsonl")}
    for ext, path in files.items():
        if not os.path.isfile(path):
            fail(f"{program}: no {os.path.basename(path)}")
            return
    # Spreadsheets and documents: as LibreOffice read them (converted above).
    for ext in ("xls", "csv", "dif", "slk"):
        out = CONVERTED.get((program, ext))
        if not out or not os.path.isfile(out):
            fail(f"{program}: LibreOffice did not read country.{ext}")
            continue
        with open(out, encoding="utf-8", newline="") as f:
            check_rows(f"{program} {ext} (LibreOffice)", list(csv.reader(f)))
    for ext in ("doc", "rtf"):
        out = CONVERTED.get((program, ext))
        if not out or not os.path.isfile(out):
            fail(f"{program}: LibreOffice did not read country.{ext}")
            continue
        with open(out, encoding="utf-8-sig") as f:
            check_text(f"{program} {ext} (LibreOffice)", f.read())
    # HTML: the table cells of the DOM Chromium builds.
    dom = run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--dump-dom",
               "file://" + files["html"]], timeout=300).stdout
    cells = Cells()
    cells.feed(dom)
    check_rows(f"{program} html (Chromium)", cells.rows)
    # XML: well-formed for xmllint; its rows as attributes.
    run(["xmllint", "--noout", files["xml"]])
    rows = [[r.get("Name"), r.get("Capital"), r.get("Area"), r.get("Population")]
            for r in ElementTree.parse(files["xml"]).iter("ROW")]
    check_rows(f"{program} xml", rows)
    # SQL: sqlite3 runs the script into a table of the same shape.
    con = sqlite3.connect(":memory:")
    con.execute("CREATE TABLE country (Name, Capital, Continent, Area, Population)")
    with open(files["sql"], encoding="utf-8") as f:
        script = f.read()
    if "CREATE TABLE" in script:
        con.execute("DROP TABLE country")
    try:
        con.executescript(script)
        check_rows(f"{program} sql (sqlite3)",
                   [[str(c) if c is not None else "" for c in r]
                    for r in con.execute("SELECT Name, Capital, Area, Population FROM country")])
    except sqlite3.Error as e:
        fail(f"{program} sql: sqlite3: {e}")
    # DBF: Python's dbf module.
    table = dbf.Table(files["dbf"])
    table.open(dbf.READ_ONLY)
    names = [n.upper() for n in table.field_names]
    pick = [names.index(n) for n in ("NAME", "CAPITAL", "AREA", "POPULATION")]
    check_rows(f"{program} dbf (dbf module)", [[str(rec[i]).strip() for i in pick] for rec in table])
    table.close()
    # LaTeX: pdflatex compiles the document.
    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "country.tex"], cwd=folder,
                          capture_output=True)
    if done.returncode != 0:
        fail(f"{program} tex: pdflatex failed: {done.stdout[-1500:]!r}")
    # XLSX: the cells as openpyxl reads them.
    sheet = openpyxl.load_workbook(files["xlsx"], read_only=True).active
    check_rows(f"{program} xlsx (openpyxl)",
               [["" if c is None else str(c) for c in r] for r in sheet.iter_rows(values_only=True)])
    # JSON and JSON Lines: the objects as Python's json module reads them.
    with open(files["json"], encoding="utf-8") as f:
        objects = json.load(f)
    with open(files["jsonl"], encoding="utf-8") as f:
        lines = [json.loads(line) for line in f]
    if lines != objects:
        fail(f"{program}: json and jsonl hold different records")
    check_rows(f"{program} json (json module)",
               [["" if o[k] is None else str(o[k]) for k in ("Name", "Capital", "Area", "Population")]
                for o in objects])
    # Fixed-width text has no reader of its own: the text itself.
    with open(files["txt"], encoding="utf-8") as f:
        check_text(f"{program} txt", f.read())


shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
database = os.path.join(SCRATCH, "sample.db")
run([TABULON, "sample", database])
con = sqlite3.connect(database)
EXPECTED = con.execute("SELECT Name, Capital, Area, Population FROM country").fetchall()
if not any(re.search(r"[^\x00-\x7f]", name + (capital or "")) for name, capital, _, _ in EXPECTED):
    fail("the sample table has no non-ASCII text to check")
out = os.path.join(SCRATCH, "out")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
driven = subprocess.run([DRIVER, database, out], capture_output=True, text=True, env=env, cwd=SCRATCH, timeout=600)
if driven.returncode != 0:
    fail(f"tabulon_demo_exports: {driven.stdout[-3000:]} {driven.stderr[-1500:]}")
SHEET = "csv:Text - txt - csv (StarCalc):44,34,76,1"
CONVERTED = {}
CONVERTED.update(convert_all(["xls", "slk"], SHEET))
CONVERTED.update(convert_all(["csv"], SHEET, "CSV:59,34,76,1"))
CONVERTED.update(convert_all(["dif"], SHEET, "DIF:76"))
CONVERTED.update(convert_all(["doc", "rtf"], "txt:Text (encoded):UTF8"))
for program in PROGRAMS:
    check_program(program, os.path.join(out, program))


def sheet_cells(path):
    """Every cell of the workbook's sheet as openpyxl reads it: value and number format."""
    sheet = openpyxl.load_workbook(path).active
    return [[(c.value, c.number_format) for c in row] for row in sheet.iter_rows()]


# The export window and the command line, with the same settings: by the
# time TableShowcase exports XLSX and JSON its window has the built-in formats
# (only the first export window gets the program's own) and the exporters'
# defaults, as `tabulon export` has.
cli = os.path.join(SCRATCH, "cli")
os.makedirs(cli, exist_ok=True)
window = os.path.join(out, "TableShowcase")
for ext in ("xlsx", "json", "jsonl"):
    run([TABULON, "export", "--db", database, "--table", "country", "--format", ext, "--quiet",
         "-o", os.path.join(cli, "country." + ext)])
if not os.path.isfile(os.path.join(window, "country.xlsx")):
    fail("TableShowcase wrote no country.xlsx")
elif sheet_cells(os.path.join(window, "country.xlsx")) != sheet_cells(os.path.join(cli, "country.xlsx")):
    fail("the export window's workbook differs from tabulon export's for openpyxl")
for ext in ("json", "jsonl"):
    paths = [os.path.join(folder, "country." + ext) for folder in (window, cli)]
    if not all(os.path.isfile(p) for p in paths):
        fail(f"no country.{ext} from the window or the command line")
        continue
    with open(paths[0], "rb") as a, open(paths[1], "rb") as b:
        if a.read() != b.read():
            fail(f"the export window's country.{ext} differs from tabulon export's")
if failures:
    sys.exit(f"{len(failures)} failure(s)")
print("both programs' exports read back")
