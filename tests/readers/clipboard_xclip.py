"""The clipboard export's text is on the X clipboard after tabulon has exited:
under Xvfb, xclip reads back exactly the expected text of the country table
(quoted strings, formatted numbers quoted where they hold the separator,
non-ASCII text, CR LF line ends). Without
Xvfb there is no display to test with, and the check is skipped."""
import os
import shutil
import sqlite3
import subprocess
import sys
import time

TABULON = os.environ["TABULON"]
SCRATCH = os.environ["TABULON_SCRATCH"]
shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
os.chdir(SCRATCH)

if not shutil.which("Xvfb") or not shutil.which("xclip"):
    print("skipped: Xvfb or xclip is not installed")
    sys.exit(0)

db = os.path.join(SCRATCH, "sample.db")
subprocess.run([TABULON, "sample", db], check=True)
rows = sqlite3.connect(db).execute("SELECT Name, Capital, Continent, Area, Population FROM country").fetchall()
# A number with thousands separators holds the separator: it is quoted, so that
# every row has the fields of the caption row.
number = lambda value: f'"{value:,.2f}"' if value >= 1000 else f"{value:,.2f}"  # noqa: E731
expected = "Name,Capital,Continent,Area,Population\r\n" + "".join(
    f'"{name}","{capital}","{continent}",{number(area)},{number(population)}\r\n'
    for name, capital, continent, area, population in rows)

# A display of our own: the first free number from 90 on.
display = next(f":{n}" for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
server = subprocess.Popen(["Xvfb", display, "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    for _ in range(100):
        if subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=env, capture_output=True).returncode != 1 or \
                os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
            break
        time.sleep(0.1)
    subprocess.run([TABULON, "export", "--db", db, "--table", "country", "--format", "clipboard", "--quiet"], env=env,
                   check=True, timeout=60)
    got = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=env, capture_output=True, check=True,
                         timeout=30).stdout.decode()
finally:
    server.terminate()
    server.wait()

if got != expected:
    print(f"the clipboard holds {got[:300]!r}...\nexpected {expected[:300]!r}...")
    print("0 passed, 1 failed")
    sys.exit(1)
print("1 passed, 0 failed")
