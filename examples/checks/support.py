"""Shared by the checks of the examples: a scratch folder, the sample
database written by Python's own sqlite3 module from its SQL script, running
an example, and comparing what a reader saw with what the database holds."""
import os
import shutil
import sqlite3
import subprocess
import sys


def scratch():
    """A fresh scratch folder, made the current one."""
    path = os.environ["EXAMPLES_SCRATCH"]
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    os.chdir(path)
    return path


def sample_database(path="sample.db"):
    with open(os.environ["TABULON_SAMPLE_SQL"], encoding="utf-8") as script:
        connection = sqlite3.connect(path)
        connection.executescript(script.read())
        connection.close()
    return path


def query(database, sql):
    connection = sqlite3.connect(database)
    try:
        cursor = connection.execute(sql)
        return [column[0] for column in cursor.description], [list(row) for row in cursor]
    finally:
        connection.close()


def run(*args):
    """Runs the example (the check's first argument) with args; its output."""
    result = subprocess.run([sys.argv[1], *args], capture_output=True, text=True, timeout=240)
    if result.returncode != 0:
        sys.exit(f"{os.path.basename(sys.argv[1])} exited with {result.returncode}: {result.stderr}")
    return result.stdout


failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def expect_rows(what, seen, wanted):
    expect(len(seen) == len(wanted), f"{what}: {len(seen)} rows, expected {len(wanted)}")
    for number, (got, row) in enumerate(zip(seen, wanted), 1):
        expect(got == row, f"{what}, row {number}: {got!r}, expected {row!r}")


def finish():
    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    sys.exit(1 if failures else 0)
