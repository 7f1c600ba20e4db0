"""Headless Chromium reads the HTML pages tabulon writes.

Every table of the sample database is exported as one page and split into
pages of a third of its records with an index page. Chromium loads each page;
in the DOM it builds, the caption row holds the field names and every data
cell the value of the database (markup characters as text, non-ASCII text as
itself, line breaks as <br>, NULLs and empty values as a no-break space).
Every index link opens its page, and the pages behind the links hold all
records in order. The colours Chromium computes for the caption row and the
odd and even rows are those of the Classic template and, in a second page,
of the Black&White template. Pages in windows-1252 and ISO-8859-1 (with
character references for what those lack) and with a byte-order mark show
the same values.
"""
import datetime
import decimal
import html.parser
import json
import math
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

TABULON = os.environ["TABULON"]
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

# Caption row, odd rows, even rows: (background, text) as #RRGGBB.
TEMPLATE_COLOURS = {
    "htClassic": {"ThRows": ("#FF0000", "#FFFFFF"), "TrOdd": ("#006BCE", "#FFFFFF"), "TrRows": ("#007AEC", "#FFFFFF")},
    "htBW": {"ThRows": ("#000000", "#FFFFFF"), "TrOdd": ("#F3F3F3", "#000000"), "TrRows": ("#FFFFFF", "#000000")},
}

NBSP = "\xa0"
failures = []
profile = None


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(args, **kw):
    result = subprocess.run(args, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        sys.exit("%s failed (%d): %s%s" % (args[0], result.returncode, result.stdout, result.stderr))
    return result


def chromium_dom(url, *extra):
    result = subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--user-data-dir=" + profile, *extra, "--dump-dom", url],
        capture_output=True, text=True, timeout=180)
    if result.returncode != 0 or not result.stdout.strip():
        sys.exit("chromium could not load %s (%d): %s" % (url, result.returncode, result.stderr[-2000:]))
    return result.stdout


class PageReader(html.parser.HTMLParser):
    """Rows of the cells that carry the exporter's classes, and the links."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []      # [(class, [cell texts])]
        self.links = []
        self.cell = None
        self.cell_class = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr":
            self.rows.append([None, []])
        elif tag == "td" and attrs.get("class") in ("ThRows", "TrOdd", "TrRows"):
            self.cell = []
            self.rows[-1][0] = attrs["class"]
        elif tag == "br" and self.cell is not None:
            self.cell.append("\n")
        elif tag == "a":
            self.links.append(attrs.get("href"))

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.rows[-1][1].append("".join(self.cell))
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


def read_page(url):
    reader = PageReader()
    reader.feed(chromium_dom(url))
    reader.rows = [row for row in reader.rows if row[0]]
    return reader


def with_breaks(text):
    """A value's line breaks as the page shows them: a CR or LF is one <br>,
    unless the character before it was a line break that gave one."""
    out, gave = [], False
    for ch in text:
        if ch in "\r\n":
            if not gave:
                out.append("\n")
            gave = not gave
        else:
            out.append(ch)
            gave = False
    return "".join(out)


def julian_to_datetime(value):
    return datetime.datetime(1970, 1, 1) + datetime.timedelta(days=value - 2440587.5)


def parse_when(value):
    if isinstance(value, (int, float)):
        return julian_to_datetime(value)
    for pattern in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d", "%H:%M:%S", "%H:%M"):
        try:
            return datetime.datetime.strptime(value, pattern)
        except ValueError:
            pass
    raise ValueError("no date: %r" % (value,))


def expected(value, declared):
    """The text of a value under FORMATS, or a float to compare numerically."""
    if value is None:
        return NBSP
    kind = declared.upper()
    if "BOOL" in kind:
        return "1" if str(value).lower() in ("1", "true") else "0"
    if kind in ("DATETIME", "TIMESTAMP", "DATE", "TIME"):
        m = parse_when(value)
        day, time = "%04d-%02d-%02d" % (m.year, m.month, m.day), "%02d:%02d:%02d" % (m.hour, m.minute, m.second)
        return {"DATE": day, "TIME": time}.get(kind, day + " " + time)
    if isinstance(value, float) or any(k in kind for k in ("MONEY", "CURRENCY", "DECIMAL", "NUMERIC", "REAL", "FLOA", "DOUB")):
        return float(value)
    if isinstance(value, int):
        # Integers pass through a double on their way to text.
        return str(value) if abs(value) < 10 ** 15 else float(value)
    return with_breaks(value) or NBSP


def same(seen, want):
    if isinstance(want, float):
        # Numbers are written with 15 significant digits, which may lie beyond
        # the largest double: compare as decimals.
        try:
            got, value = decimal.Decimal(seen), decimal.Decimal(repr(want))
        except decimal.InvalidOperation:
            return False
        return abs(got - value) <= max(abs(value) * decimal.Decimal("1e-14"), decimal.Decimal("1e-9"))
    return seen == want


def exported_columns(db, table):
    """Every column but the binary ones, with its declared type."""
    columns = db.execute("PRAGMA table_info(\"%s\")" % table).fetchall()
    return [(c[1], c[2]) for c in columns if not re.search("BLOB|GRAPHIC|IMAGE", c[2], re.I)]


def compare_rows(name, columns, data_rows, records):
    if len(data_rows) != len(records):
        fail("%s: %d data rows, the table has %d records" % (name, len(data_rows), len(records)))
    for number, (row, record) in enumerate(zip(data_rows, records), 1):
        want_class = "TrOdd" if number % 2 == 1 else "TrRows"
        if row[0] != want_class:
            fail("%s row %d: class %s, expected %s" % (name, number, row[0], want_class))
        if len(row[1]) != len(columns):
            fail("%s row %d: %d cells for %d fields" % (name, number, len(row[1]), len(columns)))
            continue
        for (column, declared), seen, value in zip(columns, row[1], record):
            want = expected(value, declared)
            if not same(seen, want):
                fail("%s row %d, %s: Chromium shows %r, the database holds %r" % (name, number, column, seen, value))


def check_captions(name, rows, columns):
    if not rows or rows[0][0] != "ThRows":
        fail("%s: no caption row" % name)
        return []
    if rows[0][1] != [c for c, _ in columns]:
        fail("%s: captions %r, fields %r" % (name, rows[0][1], [c for c, _ in columns]))
    return rows[1:]


def page_url(path):
    return "file://" + urllib.request.pathname2url(os.path.abspath(path))


def check_colours(page, template):
    """The colours Chromium computes for the first cell of each kind of row."""
    wrapper = page + ".colours.html"
    with open(wrapper, "w", encoding="utf-8") as out:
        out.write("""<html><body><iframe id="f" src="%s"></iframe><pre id="out">pending</pre><script>
document.getElementById("f").addEventListener("load", function () {
  var seen = {};
  this.contentDocument.querySelectorAll("td.ThRows, td.TrOdd, td.TrRows").forEach(function (td) {
    if (!(td.className in seen)) {
      var s = getComputedStyle(td);
      seen[td.className] = [s.backgroundColor, s.color];
    }
  });
  document.getElementById("out").textContent = JSON.stringify(seen);
});
</script></body></html>""" % os.path.basename(page))
    dom = chromium_dom(page_url(wrapper), "--allow-file-access-from-files", "--virtual-time-budget=10000")
    found = re.search(r'<pre id="out">(.*?)</pre>', dom, re.S)
    seen = json.loads(html.unescape(found.group(1))) if found and found.group(1) != "pending" else {}
    for css_class, colours in TEMPLATE_COLOURS[template].items():
        want = ["rgb(%d, %d, %d)" % tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in colours]
        if seen.get(css_class) != want:
            fail("%s (%s): %s computed as %r, expected %r" % (page, template, css_class, seen.get(css_class), want))


def main():
    global profile
    os.makedirs(SCRATCH, exist_ok=True)
    work = tempfile.mkdtemp(prefix="html-", dir=SCRATCH)
    profile = tempfile.mkdtemp(prefix="chromium-profile-")
    pages = 0
    try:
        database = os.path.join(work, "sample.db")
        run([TABULON, "sample", database])
        db = sqlite3.connect(database)
        tables = [r[0] for r in db.execute(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name")]
        if not tables:
            sys.exit("the sample database has no tables")
        sets = sum((["--set", "Formats.%s=%s" % kv] for kv in FORMATS.items()), [])

        for table in tables:
            columns = exported_columns(db, table)
            fields = ",".join(c for c, _ in columns)
            records = db.execute("SELECT %s FROM \"%s\"" % (", ".join('"%s"' % c for c, _ in columns), table)).fetchall()
            export = [TABULON, "export", "--db", database, "--table", table, "--format", "html",
                      "--fields", fields, "--quiet"] + sets

            single = os.path.join(work, table + ".html")
            run(export + ["-o", single])
            page = read_page(page_url(single))
            pages += 1
            compare_rows(table + ".html", columns, check_captions(table + ".html", page.rows, columns), records)
            check_colours(single, "htClassic")

            per_page = max(1, math.ceil(len(records) / 3))
            split_dir = os.path.join(work, "split")
            os.makedirs(split_dir, exist_ok=True)
            index = os.path.join(split_dir, table + ".htm")
            # A relative name with a folder: the links must still lead from the index to its pages.
            run(export + ["-o", os.path.join("split", table + ".htm"), "--set", "MaxRecords=%d" % per_page,
                          "--set", "GenerateIndex=true"], cwd=work)
            index_page = read_page(page_url(index))
            expected_pages = max(1, math.ceil(len(records) / per_page))
            if len(index_page.links) != expected_pages:
                fail("%s: %d index links, expected %d" % (index, len(index_page.links), expected_pages))
            split_rows = []
            for link in index_page.links:
                target = urllib.parse.urljoin(page_url(index), link)
                path = urllib.request.url2pathname(urllib.parse.urlparse(target).path)
                if not os.path.isfile(path):
                    fail("%s: the link %r leads to no file" % (index, link))
                    continue
                linked = read_page(target)
                pages += 1
                data_rows = check_captions(link, linked.rows, columns)
                if data_rows and data_rows[0][0] != "TrOdd":
                    fail("%s: the first data row of a page is not odd" % link)
                # Parity starts afresh on every page; compare the texts only.
                split_rows += [("TrOdd" if (len(split_rows) + i) % 2 == 0 else "TrRows", r[1])
                               for i, r in enumerate(data_rows)]
            compare_rows(table + " (split)", columns, split_rows, records)

            # Another encoding (characters it lacks as character references),
            # and a byte-order mark: Chromium shows the same values.
            for name, options in (("cp1252", ["--encoding", "windows-1252"]), ("latin1", ["--encoding", "ISO-8859-1"]),
                                  ("bom", ["--bom"])):
                encoded = os.path.join(work, "%s_%s.html" % (table, name))
                run(export + ["-o", encoded] + options)
                page = read_page(page_url(encoded))
                pages += 1
                compare_rows(os.path.basename(encoded), columns,
                             check_captions(os.path.basename(encoded), page.rows, columns), records)

        black_white = os.path.join(work, "bw.html")
        run([TABULON, "export", "--db", database, "--table", tables[0], "--format", "html", "-o", black_white,
             "--set", "HTMLTemplate=htBW", "--quiet"])
        check_colours(black_white, "htBW")
    finally:
        shutil.rmtree(profile, ignore_errors=True)

    if failures:
        sys.exit("%d failure(s)" % len(failures))
    print("Chromium read %d pages of %d tables" % (pages, len(tables)))


main()
