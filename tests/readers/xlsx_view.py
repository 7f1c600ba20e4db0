"""A workbook with its caption row frozen and filter buttons over the records,
read back by openpyxl (the pane and the filter range) and Gnumeric's
ssconvert (the cells, which the filter must leave readable), with a header
line above the caption row and a footer line below the records that the
filter must not take in.
"""
import csv
import os
import shutil
import sqlite3
import subprocess
import sys

import openpyxl

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    os.environ["XDG_CACHE_HOME"] = os.path.join(SCRATCH, "cache")
    db = os.path.join(SCRATCH, "sample.db")
    subprocess.run([TABULON, "sample", db], check=True, capture_output=True)
    rows = sqlite3.connect(db).execute("SELECT Name, Capital FROM country").fetchall()

    cases = {
        # name: (settings, pane, filter range)
        "plain": ([], None, None),
        "frozen": (["--set", "FreezeCaptionRow=true"], "A3", None),
        "filtered": (["--set", "AutoFilter=true"], None, f"A2:B{len(rows) + 2}"),
        "both": (["--set", "FreezeCaptionRow=true", "--set", "AutoFilter=true"], "A3", f"A2:B{len(rows) + 2}"),
        "no_captions": (["--set", "FreezeCaptionRow=true", "--set", "AutoFilter=true", "--no-header"], None, None),
    }
    for name, (settings, pane, ref) in cases.items():
        path = os.path.join(SCRATCH, name + ".xlsx")
        done = subprocess.run([TABULON, "export", "--db", db, "--table", "country", "--fields", "Name,Capital",
                               "--format", "xlsx", "--quiet", "-o", path, "--set", "Header=Länder",
                               "--set", "Footer=Ende", *settings], capture_output=True, text=True)
        if done.returncode != 0:
            fail(f"{name}: tabulon exited with {done.returncode}: {done.stderr}")
            continue
        sheet = openpyxl.load_workbook(path).active
        if sheet.freeze_panes != pane:
            fail(f"{name}: openpyxl reads the frozen pane {sheet.freeze_panes!r}, expected {pane!r}")
        if sheet.auto_filter.ref != ref:
            fail(f"{name}: openpyxl reads the filter range {sheet.auto_filter.ref!r}, expected {ref!r}")
        out = path + ".csv"
        done = subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_csv", path, out], capture_output=True, text=True)
        if done.returncode != 0 or "corrupt" in done.stderr:
            fail(f"{name}: ssconvert: {done.returncode} {done.stderr}")
            continue
        with open(out, encoding="utf-8", newline="") as f:
            cells = [[c for c in row] for row in csv.reader(f)]
        captions = [] if "--no-header" in settings else [["Name", "Capital"]]
        expected = [["Länder", ""]] + captions + [[n, c or ""] for n, c in rows] + [["Ende", ""]]
        if cells != expected:
            fail(f"{name}: Gnumeric reads {cells[:4]!r}... ({len(cells)} rows), expected {expected[:4]!r}... "
                 f"({len(expected)} rows)")

    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        return 1
    print("openpyxl reads the frozen caption row and the filter range, Gnumeric every cell")
    return 0


if __name__ == "__main__":
    sys.exit(main())
