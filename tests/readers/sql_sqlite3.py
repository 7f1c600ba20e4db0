"""The SQL script of every sample table loads into sqlite3, and the loaded rows
equal the source rows: NULLs, quotes, line breaks and non-ASCII text included,
numbers exactly (the extremes of 64-bit integers and of doubles among them).
Text holding NUL bytes, bytes that are no UTF-8 and SQL of its own loads back
byte for byte under names that are keywords or empty, and runs as nothing.

Each script is loaded twice: by the sqlite3 program, and by the SQLite library
itself (Python's sqlite3 module). The program's line reader drops a carriage
return before a line feed also inside a string literal, so its text values are
compared with CR LF read as LF; the library's are compared byte for byte."""
import datetime
import os
import shutil
import sqlite3
import subprocess
import sys

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)
os.environ["XDG_CACHE_HOME"] = os.path.join(SCRATCH, "cache")

# Settings sqlite3 accepts: one transaction, ISO dates and times.
SQLITE_SETTINGS = [
    "--set", "CreateTableStatement=true", "--set", "Header=BEGIN;",
    "--set", "CommitStatement=COMMIT;", "--set", "CommitAfterScript=true",
    "--format-setting", "ShortDateFormat=yyyy-mm-dd", "--format-setting", "LongTimeFormat=hh:nn:ss.zzz",
]
failures = []


def tabulon(*args):
    subprocess.run([TABULON, *args], check=True)


def load(script, database):
    """Runs the script with the sqlite3 program; any error fails the test."""
    with open(script, "rb") as f:
        done = subprocess.run(["sqlite3", "-bail", database], stdin=f, capture_output=True)
    if done.returncode != 0 or done.stderr:
        failures.append(f"{script}: sqlite3 said {done.stderr.decode(errors='replace')!r}")
        return False
    return True


def load_with_library(script, database):
    try:
        with open(script, "rb") as f:
            sqlite3.connect(database, isolation_level=None).executescript(f.read().decode("utf-8"))
    except (sqlite3.Error, UnicodeDecodeError) as error:
        failures.append(f"{script}: the SQLite library said {error}")
        return False
    return True


def check(script, table):
    """Loads the script both ways and compares what each loaded with the source."""
    stem = script[:-4]
    if load(script, f"{stem}.db"):
        compare(table, source, f"{stem}.db", table, shell_lines=True)
    if load_with_library(script, f"{stem}_lib.db"):
        compare(table, source, f"{stem}_lib.db", table, shell_lines=False)


def parse_moment(value):
    if isinstance(value, (int, float)):  # a Julian day
        return datetime.datetime(1858, 11, 17) + datetime.timedelta(days=value - 2400000.5)
    for fmt in ("%Y-%m-%d %H:%M:%S.%f", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S.%f", "%H:%M:%S", "%H:%M"):
        try:
            return datetime.datetime.strptime(value, fmt)
        except ValueError:
            pass
    raise ValueError(f"not a date or time: {value!r}")


def normalizer(declared):
    """What a value of a column with this declared type means, as in the dataset's type mapping."""
    t = (declared or "").upper()
    if "BOOL" in t:
        return lambda v: v if v is None else str(v).lower() in ("1", "true")
    if "DATETIME" in t or "TIMESTAMP" in t or "DATE" in t or "TIME" in t:
        return lambda v: v if v is None else parse_moment(v)
    if "INT" in t:
        return lambda v: v if v is None else int(v)
    if any(k in t for k in ("MONEY", "CURRENCY", "DECIMAL", "NUMERIC", "REAL", "FLOA", "DOUB")):
        return lambda v: v if v is None else float(v)
    return lambda v: v


def compare(table, source, loaded_db, loaded_table, shell_lines):
    loaded = sqlite3.connect(loaded_db)
    columns = [r[1] for r in loaded.execute(f'pragma table_info("{loaded_table}")')]
    if not columns:
        failures.append(f"{table}: nothing loaded")
        return
    declared = {r[1]: r[2] for r in source.execute(f'pragma table_info("{table}")')}
    norms = [normalizer(declared[c]) for c in columns]
    quoted = ",".join(f'"{c}"' for c in columns)
    if shell_lines:
        norms = [lambda v, n=n: n(v.replace("\r\n", "\n") if isinstance(v, str) else v) for n in norms]
    want = [[n(v) for n, v in zip(norms, row)] for row in source.execute(f'select {quoted} from "{table}"')]
    got = [[n(v) for n, v in zip(norms, row)] for row in loaded.execute(f'select {quoted} from "{loaded_table}"')]
    if len(want) != len(got):
        failures.append(f"{table}: {len(got)} rows loaded, {len(want)} in the source")
    for i, (w, g) in enumerate(zip(want, got)):
        if w != g:
            failures.append(f"{table} row {i + 1}: loaded {g!r}, source {w!r}")


tabulon("sample", "sample.db")
source = sqlite3.connect("sample.db")
tables = [r[0] for r in source.execute("select name from sqlite_master where type = 'table' order by name")]
if len(tables) < 4:
    failures.append(f"the sample database has only the tables {tables}")

for table in tables:
    tabulon("export", "--db", "sample.db", "--table", table, "--format", "sql", "-o", f"{table}.sql", *SQLITE_SETTINGS)
    check(f"{table}.sql", table)

# Memo fields, listed explicitly, stay inside their quotes.
memos = [r[1] for r in source.execute('pragma table_info("texts")')]
tabulon("export", "--db", "sample.db", "--table", "texts", "--format", "sql", "-o", "memos.sql",
        "--fields", ",".join(memos), *SQLITE_SETTINGS)
check("memos.sql", "texts")

# Periodic commits, each opening the next transaction.
tabulon("export", "--db", "sample.db", "--table", "orders", "--format", "sql", "-o", "commits.sql",
        "--set", "CreateTableStatement=true", "--set", "Header=BEGIN;", "--set", "CommitRecCount=25",
        "--set", "CommitStatement=COMMIT; BEGIN;", "--set", "Footer=COMMIT;",
        "--format-setting", "ShortDateFormat=yyyy-mm-dd", "--format-setting", "LongTimeFormat=hh:nn:ss.zzz")
check("commits.sql", "orders")

# The extremes of 64-bit integers and doubles load back exactly, and a table
# whose name is no plain identifier is named in quotes.
extremes = sqlite3.connect("extremes.db")
extremes.execute('create table "Extreme Values" (I INTEGER, F DOUBLE)')
EXTREME_ROWS = [
    (9223372036854775807, 1.7976931348623157e308),
    (-9223372036854775808, 0.1 + 0.2),
    (1234567890123456789, 5e-324),
    (9007199254740993, -1.7976931348623157e308),
    (-1, 2.2250738585072014e-308),
    (None, 123456789012345680.0),
    (0, 1e22),
    (2, 0.1),
]
extremes.executemany('insert into "Extreme Values" values (?, ?)', EXTREME_ROWS)
extremes.commit()
tabulon("export", "--db", "extremes.db", "--table", "Extreme Values", "--format", "sql", "-o", "extremes.sql",
        *SQLITE_SETTINGS)
for loaded_db, loader in (("extremes_loaded.db", load), ("extremes_lib.db", load_with_library)):
    if loader("extremes.sql", loaded_db):
        got = sqlite3.connect(loaded_db).execute('select I, F from "Extreme Values" order by rowid').fetchall()
        if [tuple(map(repr, r)) for r in got] != [tuple(map(repr, r)) for r in EXTREME_ROWS]:
            failures.append(f"{loaded_db}: loaded {got!r}, source {EXTREME_ROWS!r}")

# Hostile text: no byte of a value may end its literal early, and names that are
# keywords or empty are quoted. The script loads next to a table it must not touch.
HOSTILE_TEXTS = [
    b"x\x00",                                  # a NUL, then the next row tries to run as SQL
    b"'); DROP TABLE victim; --",
    b"\x00'); DROP TABLE victim; --\x00",
    b"eof\x1a'); DROP TABLE victim; --",
    b"caf\xe9'); DROP TABLE victim; --",        # no UTF-8
    b"\xed\xa0\x80 lone surrogate",
    b"\xe2\x80\xa8 line and paragraph \xe2\x80\xa9",
    b"ctl \x01\x1f\x7f",
    b"plain 'quoted'",
]
hostile = sqlite3.connect("hostile.db")
hostile.execute('create table "group" ("order" INTEGER, "" VARCHAR(40), "select" TEXT)')
hostile.executemany('insert into "group" values (?, cast(? as text), cast(? as text))',
                    [(i, t, t) for i, t in enumerate(HOSTILE_TEXTS)])
hostile.commit()
tabulon("export", "--db", "hostile.db", "--table", "group", "--format", "sql", "-o", "hostile.sql",
        "--set", "CreateTableStatement=true")
with open("hostile.sql", "rb") as f:
    script = f.read()
if b"\x00" in script or b"\x1a" in script:
    failures.append("hostile.sql holds a NUL or SUB byte")
for loaded_db, loader in (("hostile_loaded.db", load), ("hostile_lib.db", load_with_library)):
    target = sqlite3.connect(loaded_db)
    target.execute("create table victim (v)")
    target.execute("insert into victim values (1)")
    target.commit()
    target.close()
    if not loader("hostile.sql", loaded_db):
        continue
    loaded = sqlite3.connect(loaded_db)
    if loaded.execute("select count(*) from sqlite_master where name = 'victim'").fetchone()[0] != 1:
        failures.append(f"{loaded_db}: the victim table is gone")
    got = loaded.execute('select "order", cast("" as blob), cast("select" as blob), typeof("select") '
                         'from "group" order by "order"').fetchall()
    want = [(i, t, t, "text") for i, t in enumerate(HOSTILE_TEXTS)]
    if got != want:
        failures.append(f"{loaded_db}: loaded {got!r}, source {want!r}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
