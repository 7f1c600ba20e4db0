"""SIGINT, SIGTERM or SIGHUP at a random moment of a 200,000-record export
stop every format that writes a file with exit status 130 and nothing on
stderr, and leave, in place of the file there was, a file that is whole as the
format closes it on a stop: its reader (or its closing structure) accepts it,
and it holds records 1, 2, ... k in order, each one complete. No temporary
file is left. TABULON_SIGNALS_SEED repeats a run's moments.
"""
import csv
import io
import json
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import time
import xml.etree.ElementTree as ET
import zipfile

import dbf
import xlrd

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
ROWS = 200000
SEED = int(os.environ.get("TABULON_SIGNALS_SEED", random.randrange(1 << 30)))
LABEL = re.compile(rb"row (\d+)")

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def labels_in(data):
    return [int(n) for n in LABEL.findall(data)]


def text_of(path):
    with open(path, "rb") as f:
        return f.read()


def closed_by(tail):
    """A check that the file ends with the format's closing text."""
    def check(path):
        data = text_of(path).rstrip(b"\r\n")
        if not data.endswith(tail):
            raise ValueError(f"ends with {data[-60:]!r}, not {tail!r}")
        return labels_in(data)
    return check


def check_csv(path):
    rows = list(csv.reader(io.StringIO(text_of(path).decode("utf-8-sig")), delimiter=";"))
    if any(len(row) != 2 for row in rows):
        raise ValueError("a line without its two fields")
    return [int(label[4:]) for _, label in rows[1:]]


def check_braces(path):
    data = re.sub(rb"\\[\\{}]", b"", text_of(path)).rstrip(b"\r\n")
    if not data.endswith(b"}") or data.count(b"{") != data.count(b"}"):
        raise ValueError(f"{data.count(b'{') - data.count(b'}')} groups left open")
    return labels_in(data)


def check_dif(path):
    data = text_of(path).replace(b"\r\n", b"\n")
    if not data.rstrip(b"\n").endswith(b"-1,0\nEOD"):
        raise ValueError(f"ends with {data[-40:]!r}")
    claimed = int(re.search(rb"TUPLES\n0,(\d+)\n", data).group(1))
    tuples = data.count(b"-1,0\nBOT\n")
    if tuples not in (claimed, claimed + 1):  # the caption row is a tuple of its own
        raise ValueError(f"{tuples} tuples, the header claims {claimed}")
    return labels_in(data)


def check_sql(path):
    db = sqlite3.connect(":memory:")
    db.executescript(text_of(path).decode("utf-8"))
    return [int(label[4:]) for (label,) in db.execute("select Label from query order by rowid")]


def check_xml(path):
    root = ET.parse(path).getroot()
    return [int(row.get("Label")[4:]) for row in root.iter("ROW")]


def check_json(path):
    return [int(record["Label"][4:]) for record in json.loads(text_of(path))]


def check_jsonl(path):
    data = text_of(path)
    if data and not data.endswith(b"\n"):
        raise ValueError("the last line is cut")
    return [int(json.loads(line)["Label"][4:]) for line in data.splitlines()]


def check_dbf(path):
    table = dbf.Table(path)
    table.open()
    try:
        return [int(record[1].strip()[4:]) for record in table]
    finally:
        table.close()


def check_xls(path):
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    return [int(sheet.cell_value(r, 1)[4:]) for r in range(1, sheet.nrows)]


def check_xlsx(path):
    with zipfile.ZipFile(path) as book:
        if book.testzip() is not None:
            raise ValueError("a damaged zip entry")
        sheet = book.read("xl/worksheets/sheet1.xml")
    ET.fromstring(sheet)
    return labels_in(sheet)


CHECKS = {
    "xls": check_xls, "doc": check_braces, "rtf": check_braces, "html": closed_by(b"</HTML>"),
    "txt": closed_by(b""), "xml": check_xml, "dbf": check_dbf, "csv": check_csv, "dif": check_dif,
    "slk": closed_by(b"\nE"), "tex": closed_by(b"\\end{document}"), "sql": check_sql,
    "json": check_json, "jsonl": check_jsonl, "xlsx": check_xlsx,
}
# An Excel 2.x worksheet holds 16384 rows, the caption row among them.
QUERIES = {"xls": f"select N, Label from d limit {16384 - 1}"}
# The script creates its table, so that sqlite3 can load it.
SETTINGS = {"sql": ["--set", "CreateTableStatement=true"]}


def wait_for_handlers(pid, sig):
    """Waits until the process catches sig (its handlers are installed) or ends:
    before that, no program can do anything but die of the signal, and a slow
    start (the sanitizers) would otherwise take most of the moment."""
    bit = 1 << (sig - 1)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/status") as status:
                caught = next(line for line in status if line.startswith("SigCgt:"))
        except (FileNotFoundError, StopIteration):
            return
        if int(caught.split()[1], 16) & bit:
            return
        time.sleep(0.002)


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    os.chdir(SCRATCH)
    print(f"TABULON_SIGNALS_SEED={SEED}")
    rng = random.Random(SEED)
    if os.path.exists("rows.db"):
        os.remove("rows.db")
    db = sqlite3.connect("rows.db")
    db.execute("create table d(N INTEGER, Label VARCHAR(20))")
    db.executemany("insert into d values (?, ?)", ((n, f"row {n}") for n in range(1, ROWS + 1)))
    db.commit()
    db.close()
    formats = subprocess.run([TABULON, "formats"], capture_output=True, text=True, check=True).stdout.split("\n")
    names = [line.split()[0] for line in formats if line.strip() and "(clipboard)" not in line]
    if set(names) != set(CHECKS):
        fail(f"the formats {sorted(set(names) ^ set(CHECKS))} have no check here, or are gone")
    # One signal per format, SIGINT, SIGTERM and SIGHUP by turns from a random start.
    first = rng.randrange(3)
    for index, name in enumerate(names):
        for sig in [(signal.SIGINT, signal.SIGTERM, signal.SIGHUP)[(first + index) % 3]]:
            moment = rng.uniform(0.05, 0.5 if name == "xls" else 2.5)
            started = time.monotonic()
            out = f"stopped.{name}"
            with open(out, "wb") as old:
                old.write(b"old")
            what = f"{name}, {sig.name} after {moment:.2f} s"
            query = QUERIES.get(name, "select N, Label from d")
            export = subprocess.Popen([TABULON, "export", "--db", "rows.db", "--query", query, "--format", name,
                                       "-o", out, *SETTINGS.get(name, [])], stderr=subprocess.PIPE)
            wait_for_handlers(export.pid, sig)
            time.sleep(moment)
            export.send_signal(sig)
            try:
                _, err = export.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                export.kill()
                fail(f"{what}: still running a minute after the signal")
                continue
            # A run that ended before the signal came is whole, with status 0.
            if export.returncode not in (130, 0) or err:
                fail(f"{what}: exit status {export.returncode}, stderr {err!r}")
                continue
            left = [n for n in os.listdir(".") if n.startswith(f".{out}.")]
            if left:
                fail(f"{what}: temporary files left: {left}")
            # A stop that comes before the run has opened its file (a slow
            # start, as under the sanitizers) leaves the old file as it was.
            if export.returncode == 130 and text_of(out) == b"old":
                print(f"{what}: exit 130 before the file was opened, the old file stays")
                continue
            try:
                labels = CHECKS[name](out)
            except Exception as e:  # whatever the reader raises
                fail(f"{what}: the file is not whole: {e!r}")
                continue
            expected = len(labels)
            if export.returncode == 0:
                expected = 16384 - 1 if name == "xls" else ROWS
            if labels != list(range(1, expected + 1)):
                fail(f"{what}: {len(labels)} records that are not records 1 to {expected} in order")
            print(f"{what}: exit {export.returncode}, {len(labels)} records, {time.monotonic() - started:.1f} s")
    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        sys.exit(1)


main()
