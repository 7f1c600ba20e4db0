"""JSON and JSON Lines written by tabulon from every sample table, blobs and
memos included, checked by `python3 -m json.tool` and jq and read back by
Python's json module.

Every file must be accepted by both. The values must equal the database's:
integers exactly (the extremes of 64 bits too), doubles exactly, amounts to
their four decimals, Booleans as true and false, dates and times as ISO 8601
strings, texts with every character, blobs as their bytes in base64, NULLs as
null. jq holds numbers as doubles: through jq, the integers beyond 2^53 are
compared as the doubles nearest them.
"""
import base64
import datetime
import decimal
import json
import os
import shutil
import sqlite3
import subprocess
import sys

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
TABLES = ["country", "alltypes", "texts", "orders"]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def tabulon(*args, status=0):
    done = subprocess.run([TABULON, *args], capture_output=True, text=True)
    if done.returncode != status:
        fail(f"tabulon {' '.join(args)} exited with {done.returncode}, expected {status}: {done.stderr}")
    return done


def kind_of(declared):
    d = (declared or "").upper()
    if "BOOL" in d:
        return "bool"
    if "INT" in d:
        return "int"
    if "DATETIME" in d or "TIMESTAMP" in d:
        return "datetime"
    if "DATE" in d:
        return "date"
    if "TIME" in d:
        return "time"
    if "MONEY" in d or "CURRENCY" in d:
        return "currency"
    if any(k in d for k in ("DECIMAL", "NUMERIC", "REAL", "FLOA", "DOUB")):
        return "float"
    if any(k in d for k in ("BLOB", "GRAPHIC", "IMAGE")):
        return "blob"
    return "text"


def iso(value, kind):
    """The ISO 8601 text of a database date or time."""
    if isinstance(value, (int, float)):  # a Julian day
        m = datetime.datetime(1858, 11, 17) + datetime.timedelta(days=value - 2400000.5)
        m = m.replace(microsecond=0) if m.microsecond < 500 else m
    else:
        for pattern in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S", "%H:%M"):
            try:
                m = datetime.datetime.strptime(value, pattern)
                break
            except ValueError:
                continue
        else:
            raise ValueError(f"no date: {value!r}")
    date, time = f"{m.year:04d}-{m.month:02d}-{m.day:02d}", f"{m:%H:%M:%S}"
    return {"date": date, "time": time, "datetime": date + "T" + time}[kind]


def expected(value, kind):
    if value is None:
        return None
    if kind == "bool":
        return str(value).lower() in ("1", "true")
    if kind == "int":
        return int(value)
    if kind == "float":
        return float(value)
    if kind == "currency":
        return decimal.Decimal(repr(float(value))).quantize(decimal.Decimal("0.0001"), decimal.ROUND_HALF_UP)
    if kind in ("date", "time", "datetime"):
        return iso(value, kind)
    if kind == "blob":
        return base64.b64encode(value if isinstance(value, bytes) else value.encode()).decode()
    return value


def same(seen, want, kind):
    if kind == "currency" and want is not None:
        return isinstance(seen, decimal.Decimal) and seen == want
    if kind == "bool" or want is None:
        return seen is want
    return type(seen) is type(want) and seen == want


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    db = os.path.join(SCRATCH, "sample.db")
    tabulon("sample", db)

    for table in TABLES:
        with sqlite3.connect(db) as con:
            info = con.execute(f'PRAGMA table_info("{table}")').fetchall()
            columns = [(name, kind_of(declared)) for _, name, declared, _, _, _ in info]
            names = ", ".join(f'"{name}"' for name, _ in columns)
            rows = con.execute(f'SELECT {names} FROM "{table}"').fetchall()
        fields = ",".join(name for name, _ in columns)
        for fmt in ("json", "jsonl"):
            path = os.path.join(SCRATCH, f"{table}.{fmt}")
            if tabulon("export", "--db", db, "--table", table, "--format", fmt, "-o", path,
                       "--fields", fields).returncode != 0:
                continue
            tool = [sys.executable, "-m", "json.tool"] + (["--json-lines"] if fmt == "jsonl" else []) + [path]
            done = subprocess.run(tool, capture_output=True, text=True)
            if done.returncode != 0:
                fail(f"{path}: json.tool: {done.stderr}")
            jq = subprocess.run(["jq", "-c", ".[]" if fmt == "json" else ".", path], capture_output=True, text=True)
            if jq.returncode != 0:
                fail(f"{path}: jq: {jq.stderr}")
                continue
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if fmt == "json":
                records = json.loads(text, parse_float=decimal.Decimal)
            else:
                records = [json.loads(line, parse_float=decimal.Decimal) for line in text.splitlines()]
            through_jq = [json.loads(line) for line in jq.stdout.splitlines()]
            if len(records) != len(rows) or len(through_jq) != len(rows):
                fail(f"{path}: {len(records)} records, jq {len(through_jq)}, expected {len(rows)}")
                continue
            for r, (record, jq_record, row) in enumerate(zip(records, through_jq, rows), start=1):
                if list(record) != [name for name, _ in columns]:
                    fail(f"{path} record {r}: keys {list(record)}")
                    continue
                for (name, kind), value in zip(columns, row):
                    want = expected(value, kind)
                    seen = record[name]
                    if kind == "float" and isinstance(seen, (int, decimal.Decimal)) and not isinstance(seen, bool):
                        seen = float(seen)  # the shortest text of the double ("0", "0.1") reads back as that double
                    if kind == "currency" and isinstance(seen, int) and not isinstance(seen, bool):
                        seen = decimal.Decimal(seen)  # a whole amount has no decimals
                    if not same(seen, want, kind):
                        fail(f"{path} record {r} {name}: {seen!r}, expected {want!r}")
                    jq_want = float(want) if kind in ("int", "currency") and want is not None else want
                    jq_seen = jq_record[name]
                    if kind in ("int", "currency") and jq_seen is not None:
                        jq_seen = float(jq_seen)
                    if jq_seen != jq_want or (want is None) != (jq_seen is None):
                        fail(f"{path} record {r} {name}: jq gives {jq_seen!r}, expected {jq_want!r}")

    if failures:
        print(f"{len(failures)} values differ", file=sys.stderr)
        return 1
    print("json.tool and jq accept every JSON and JSON Lines file, with the values the database holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
