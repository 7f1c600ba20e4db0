"""pdflatex compiles the LaTeX document of every sample table without an
error, and pdftotext shows every value of the dataset: accented Latin text,
quotes, LaTeX's special characters, line breaks and NULLs (empty cells)
included. Characters the standard fonts lack show as their code ([U+0416]);
with babel's Russian, Cyrillic shows as itself. A document in a code page
(cp1252) compiles and shows its values as well, and so does a document whose
preamble has an entry spread over two lines, and a document with a value of a
megabyte."""
import decimal
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from sample_values import FIELDS, SETTINGS, columns, expected_text, rows  # noqa: E402

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)
os.environ["TEXMFVAR"] = os.path.join(SCRATCH, "texmf-var")

# A page wide enough for the widest table.
PAGE = ["--set", "Preambula=\\usepackage[paperwidth=150cm,paperheight=80cm]{geometry}"]
# What the standard fonts set; the rest shows its code.
STANDARD = re.compile("[\u0000-\u007f\u00a0-\u017f\u2013\u2014\u2018-\u201e\u2020-\u2022\u2026\u2030\u2039\u203a\u20ac\u2122]")
failures = []


def fold(text):
    """Text as compared: what the fonts draw otherwise than it is typed made
    alike (quotes, accents over dotless letters, the underscore drawn as a
    rule, ligatures), blanks removed."""
    for a, b in (("ı", "i"), ("ȷ", "j"), ("”", '"'), ("“", '"'), ("’", "'"), ("‘", "'"), ("˜", "~"), ("ˆ", "^"),
                 ("_", "")):
        text = text.replace(a, b)
    text = unicodedata.normalize("NFKD", text)
    text = "".join(c for c in text if not unicodedata.combining(c))
    return re.sub(r"\s+", "", text)


def shown(value, cyrillic):
    """What the PDF shows of a value."""
    keep = lambda c: STANDARD.match(c) or (cyrillic and "\u0400" <= c <= "\u04ff")  # noqa: E731
    return "".join(c if keep(c) else f"[U+{ord(c):04X}]" for c in value)


def check(db, table, name, extra=(), cyrillic=False, encoding="utf-8"):
    tex = f"{name}.tex"
    subprocess.run([TABULON, "export", "--db", db, "--table", table, "--format", "tex", "-o", tex, "--quiet",
                    *SETTINGS, *PAGE, *extra, "--fields", FIELDS[table]], check=True)
    open(tex, "rb").read().decode(encoding)  # written in the declared encoding
    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", tex], capture_output=True)
    if done.returncode != 0:
        errors = [l for l in done.stdout.decode(errors="replace").splitlines() if l.startswith("!")]
        failures.append(f"{tex}: pdflatex failed: {errors[:3]}")
        return None
    text = subprocess.run(["pdftotext", "-raw", f"{name}.pdf", "-"], capture_output=True, check=True).stdout.decode()
    page = fold(text)
    # Integers are written digit for digit, floats from their 15-digit decimal form.
    numbers = set()
    for token in re.findall(r"-?[0-9][0-9.]*(?:E[-+][0-9]+)?", text):
        try:
            numbers.add(decimal.Decimal(token))
        except decimal.InvalidOperation:
            pass
    con = sqlite3.connect(db)
    cols = columns(con, table)
    for n, row in enumerate(rows(con, table), 1):
        for (column, declared), value in zip(cols, row):
            if isinstance(value, (int, float)) and not isinstance(value, bool) and "BOOL" not in declared.upper() \
                    and "DATE" not in declared.upper() and "TIME" not in declared.upper():
                if decimal.Decimal(value if isinstance(value, int) else f"{value:.14e}") not in numbers:
                    failures.append(f"{tex} row {n} {column}: {value!r} not in the PDF")
                continue
            want = fold(shown(expected_text(declared, value), cyrillic))
            if want not in page:
                failures.append(f"{tex} row {n} {column}: {want!r} not in the PDF")
    return page


db = os.path.join(SCRATCH, "sample.db")
subprocess.run([TABULON, "sample", db], check=True)
for table in FIELDS:
    check(db, table, table)
check(db, "texts", "texts-russian", ["--set", "LaTeXOptions.Languages=russian,english"], cyrillic=True)
check(db, "country", "country-cp1252", ["--set", "LaTeXOptions.CodePage=1252"], encoding="cp1252")

# A preamble entry spread over two lines compiles (an empty line between them
# would be the definition's text) and takes effect.
page = check(db, "country", "country-preamble",
             ["--set", "Preambula+=\\newcommand{\\tabulonnote}", "--set", "Preambula+={Exported by Tabulon}",
              "--set", "Header=\\tabulonnote"])
if page is not None and fold("Exported by Tabulon") not in page:
    failures.append("country-preamble.tex: the note defined over two preamble lines is not in the PDF")

# A value of a megabyte, words and a long stretch without blanks, on lines
# pdflatex can read (its line buffer holds 200,000 bytes).
long_db = os.path.join(SCRATCH, "long.db")
con = sqlite3.connect(long_db)
con.execute("CREATE TABLE long (ID INTEGER, Body TEXT)")
con.execute("INSERT INTO long VALUES (1, ?)", ("words and more words " * 48000 + "x" * 300000 + " 100% end",))
con.commit()
subprocess.run([TABULON, "export", "--db", long_db, "--table", "long", "--format", "tex", "-o", "long.tex",
                "--quiet", "--fields", "Body"], check=True)
longest = max(len(line) for line in open("long.tex", "rb").read().split(b"\n"))
if longest > 200000:
    failures.append(f"long.tex has a line of {longest} bytes")
done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "long.tex"], capture_output=True)
if done.returncode != 0:
    errors = [l for l in done.stdout.decode(errors="replace").splitlines() if l.startswith("!")]
    failures.append(f"long.tex: pdflatex failed: {errors[:3]}")
else:
    text = subprocess.run(["pdftotext", "-raw", "long.pdf", "-"], capture_output=True, check=True).stdout.decode()
    if "Body\nwords and more words words and more words" not in text:
        failures.append(f"long.pdf shows {text[:60]!r}")

for failure in failures:
    print(failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
