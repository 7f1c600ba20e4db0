"""The values of the sample tables as an exporter writes them under SETTINGS:
plain numbers, ISO dates and times, booleans as 1 and 0, NULLs as empty text."""
import datetime
import decimal

SETTINGS = [
    "--set", "Formats.IntegerFormat=0", "--set", "Formats.FloatFormat=0.##############E+0",
    "--set", "Formats.CurrencyFormat=0.0000", "--set", "Formats.DateFormat=yyyy-mm-dd",
    "--set", "Formats.TimeFormat=hh:nn:ss", "--set", "Formats.DateTimeFormat=yyyy-mm-dd hh:nn:ss",
    "--set", "Formats.BooleanTrue=1", "--set", "Formats.BooleanFalse=0",
]
# Every field of each table but the binary ones, memos included.
FIELDS = {
    "country": "Name,Capital,Continent,Area,Population",
    "alltypes": "ID,SmallVal,IntVal,BoolVal,FloatVal,MoneyVal,DecimalVal,DateVal,TimeVal,DateTimeVal,StrVal,TextVal,MemoVal",
    "texts": "ID,Label,Body,Note",
    "orders": "OrderNo,CustNo,SaleDate,ShipDate,ItemsTotal,TaxRate,Paid,ShipVia",
}


def columns(con, table):
    """(name, declared type) of the exported columns, in order."""
    declared = {r[1]: r[2] for r in con.execute(f"PRAGMA table_info({table})")}
    return [(name, declared[name]) for name in FIELDS[table].split(",")]


def rows(con, table):
    return con.execute(f"SELECT {FIELDS[table]} FROM {table}").fetchall()


def moment(value):
    if isinstance(value, (int, float)):  # a Julian day
        return datetime.datetime(1858, 11, 17) + datetime.timedelta(days=value - 2400000.5)
    for fmt in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S", "%H:%M"):
        try:
            return datetime.datetime.strptime(value, fmt)
        except ValueError:
            pass
    raise ValueError(f"not a date or time: {value!r}")


def expected_text(declared, value):
    """The text written for a database value of this declared type; numbers
    as Python writes them (see same())."""
    if value is None:
        return ""
    t = (declared or "").upper()
    if "BOOL" in t:
        return "1" if str(value).lower() in ("1", "true") else "0"
    if "DATETIME" in t:
        m = moment(value)
        return f"{m.year:04d}-{m:%m-%d %H:%M:%S}"
    if "DATE" in t:
        m = moment(value)
        return f"{m.year:04d}-{m:%m-%d}"
    if "TIME" in t:
        return f"{moment(value):%H:%M:%S}"
    if isinstance(value, bytes):
        return value.decode("utf-8")
    return str(value)


def same(declared, value, text):
    """Whether text is what the exporter writes for the value."""
    if expected_text(declared, value) == text:
        return True
    # Integers are written digit for digit, floats from their 15-digit decimal form.
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        try:
            return decimal.Decimal(text) == decimal.Decimal(value if isinstance(value, int) else f"{value:.14e}")
        except decimal.InvalidOperation:
            return False
    return False
