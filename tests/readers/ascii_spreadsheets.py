"""CSV, DIF and SYLK files of every sample table, read by LibreOffice and
Gnumeric, hold the dataset's values; the TXT file lines up column by column.
Values that try to end their DIF or SYLK item and start items of their own stay
the one text they are (DIF writes line breaks as blanks).

Values are exported with neutral pictures so they can be compared with what
Python's sqlite3 reads from the same database.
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

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
TABLES = ["country", "alltypes", "texts", "orders"]
NEUTRAL = [
    "Formats.IntegerFormat=0", "Formats.FloatFormat=0.##########", "Formats.CurrencyFormat=0.####",
    "Formats.DateFormat=yyyy-mm-dd", "Formats.TimeFormat=hh:nn:ss",
    "Formats.DateTimeFormat=yyyy-mm-dd hh:nn:ss", "Formats.BooleanTrue=1", "Formats.BooleanFalse=0",
]
LO_CSV_OUT = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"
failures = []


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def julian_to_datetime(jd):
    return datetime.datetime(1858, 11, 17) + datetime.timedelta(days=jd - 2400000.5)


def expected_cell(decl, value):
    """The text a neutral export shows for a value stored in a column of that declared type."""
    if value is None:
        return ""
    decl = decl.upper()
    if "BOOL" in decl:
        return "1" if str(value).lower() in ("1", "true") else "0"
    if decl in ("DATE", "DATETIME", "TIME"):
        if isinstance(value, (int, float)):
            moment = julian_to_datetime(value)
        elif decl == "TIME":
            parts = (value.split(":") + ["0", "0"])[:3]
            return "%02d:%02d:%02d" % tuple(int(float(p)) for p in parts)
        else:
            moment = datetime.datetime.fromisoformat(value)
        day = "%04d-%02d-%02d" % (moment.year, moment.month, moment.day)
        time = "%02d:%02d:%02d" % (moment.hour, moment.minute, moment.second)
        return {"DATE": day, "TIME": time}.get(decl, day + " " + time)
    return str(value)


SLASHED_DATE = re.compile(r"^(\d{4})/(\d\d)/(\d\d)(.*)$")
# The 15 significant digits a number is written with cannot hold the largest
# double: its text reads back as a number beyond the range, which readers refuse.
LARGEST_DOUBLE = decimal.Decimal("1.7976931348623157e308")


def same(expected, actual):
    expected = expected.replace("\r\n", "\n")
    actual = actual.replace("\r\n", "\n")
    slashed = SLASHED_DATE.match(actual)
    if slashed:  # Gnumeric shows the dates it recognised as yyyy/mm/dd
        actual = "%s-%s-%s%s" % slashed.groups()
        if expected.endswith(" 00:00:00") and not slashed.group(4):
            actual += " 00:00:00"
    if expected == actual:
        return True
    try:
        e = decimal.Decimal(expected)
        if abs(e) == LARGEST_DOUBLE:
            return True
        a = decimal.Decimal(actual)
    except decimal.InvalidOperation:
        return False
    return abs(e - a) <= max(abs(e), abs(a)) * decimal.Decimal("1e-9") + decimal.Decimal("1e-9")


def table_rows(db, table):
    con = sqlite3.connect(db)
    columns = [(r[1], r[2]) for r in con.execute("PRAGMA table_info(%s)" % table)]
    columns = [(n, d) for n, d in columns if d.upper() not in ("BLOB", "GRAPHIC")]
    names = [n for n, _ in columns]
    rows = [[expected_cell(d, v) for (_, d), v in zip(columns, row)]
            for row in con.execute("SELECT %s FROM %s" % (",".join(names), table))]
    return names, rows


def compare(label, expected_rows, actual_rows, skip=lambda text: False):
    if len(actual_rows) != len(expected_rows):
        failures.append("%s: %d rows, expected %d" % (label, len(actual_rows), len(expected_rows)))
        return
    for r, (exp_row, act_row) in enumerate(zip(expected_rows, actual_rows)):
        act_row = act_row + [""] * (len(exp_row) - len(act_row))
        for c, (e, a) in enumerate(zip(exp_row, act_row)):
            if not skip(e) and not same(e, a):
                failures.append("%s row %d col %d: expected %r, read %r" % (label, r + 1, c + 1, e, a))


def read_csv(path, fix=lambda s: s):
    with open(path, newline="", encoding="utf-8") as f:
        return [[fix(cell) for cell in row] for row in csv.reader(f)]


def latin1_misread(text):
    """Gnumeric reads DIF and SYLK as Latin-1; undo that to see whether the bytes came through."""
    try:
        return text.encode("latin-1").decode("utf-8")
    except (UnicodeEncodeError, UnicodeDecodeError):
        return text


def libreoffice(files, infilter, outdir):
    profile = os.path.join(SCRATCH, "lo-profile")
    args = ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore"]
    if infilter:
        args.append("--infilter=" + infilter)
    run(*args, "--convert-to", LO_CSV_OUT, "--outdir", outdir, *files)


def check_txt_lines_up(path, label):
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\r\n")
    # caption row, empty line, data rows, empty line, end of file
    caption, rows = lines[0], lines[2:-2]
    for n, row in enumerate(rows):
        if len(row) != len(caption):
            failures.append("%s line %d is %d characters, the caption row %d" % (label, n + 3, len(row), len(caption)))


HOSTILE_VALUES = [
    'x"\r\n-1,0\r\nBOT\r\n1,0\r\n"evil',
    '"\r\n0,1\r\nV\r\n-1,0\r\nEOD',
    'say "hi" and "bye"',
    'a;b;;c"; C;X9;Y9;K"evil',
    '"\nC;X1;Y9;K"evil"\nE',
    "E",
    "one\rtwo\nthree\r\nfour",
    "tab\tand \u2028 separators \u2029",
]


def flatten(text):
    """A text as DIF writes it: every line break a blank."""
    return text.replace("\r\n", " ").replace("\r", " ").replace("\n", " ")


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    db = os.path.join(SCRATCH, "sample.db")
    run(TABULON, "sample", db)
    lo_out = os.path.join(SCRATCH, "lo")
    files = {"csv": [], "dif": [], "slk": []}
    expected = {}
    for table in TABLES:
        names, rows = table_rows(db, table)
        expected[table] = [names] + rows
        sets = [a for s in NEUTRAL for a in ("--set", s)]
        for fmt in ("csv", "dif", "slk", "txt"):
            out = os.path.join(SCRATCH, "%s_%s.%s" % (table, fmt, fmt))
            extra = ["--set", "CSVComma=,"] if fmt == "csv" else []
            run(TABULON, "export", "--db", db, "--table", table, "--format", fmt, "-o", out,
                "--fields", ",".join(names), *sets, *extra)
            if fmt == "txt":
                check_txt_lines_up(out, out)
            else:
                files[fmt].append(out)

    # Values that try to end their string item and start items, cells and rows of their own.
    con = sqlite3.connect(db)
    con.execute("CREATE TABLE hostile (ID INTEGER, Value TEXT)")
    con.executemany("INSERT INTO hostile VALUES (?, ?)", enumerate(HOSTILE_VALUES, 1))
    con.commit()
    names, rows = table_rows(db, "hostile")
    expected["hostile"] = [names] + rows
    for fmt in ("dif", "slk"):
        out = os.path.join(SCRATCH, "hostile_%s.%s" % (fmt, fmt))
        run(TABULON, "export", "--db", db, "--table", "hostile", "--format", fmt, "-o", out,
            *[a for s in NEUTRAL for a in ("--set", s)])
        files[fmt].append(out)

    libreoffice(files["csv"], "CSV:44,34,76,1,,0,false,false", lo_out)
    libreoffice(files["dif"], "DIF:76", lo_out)
    libreoffice(files["slk"], None, lo_out)
    has_break = lambda text: "\n" in text or "\r" in text
    for table in TABLES + ["hostile"]:
        for fmt in ("csv", "dif", "slk"):
            if table == "hostile" and fmt == "csv":
                continue
            base = "%s_%s" % (table, fmt)
            # DIF holds a text on one line: its line breaks are written as blanks.
            # SYLK writes every line break as ESC " :", which readers take for a line feed.
            fit = {"dif": flatten, "slk": lambda t: t.replace("\r\n", "\n").replace("\r", "\n")}.get(fmt, str)
            want = [[fit(c) for c in row] for row in expected[table]]
            compare("LibreOffice " + base, want, read_csv(os.path.join(lo_out, base + ".csv")))
            gnumeric_csv = os.path.join(SCRATCH, base + ".gnumeric.csv")
            source = os.path.join(SCRATCH, base + "." + fmt)
            run("ssconvert", source, gnumeric_csv)
            fix = latin1_misread if fmt != "csv" else (lambda s: s)
            # Gnumeric drops SYLK's escaped line breaks.
            skip = has_break if fmt == "slk" else (lambda text: False)
            compare("Gnumeric " + base, want, read_csv(gnumeric_csv, fix), skip)

    for failure in failures[:60]:
        print(failure)
    if failures:
        print("%d differences" % len(failures))
        sys.exit(1)
    print("all values read back")


main()
