"""own_dataset: pandas reads the CSV file; it holds the planets of the
example's vector, the symbols outside ASCII, every digit of the masses, the
dates as written and the missing ones as NULL."""
import pandas

from support import expect, expect_rows, finish, run, scratch

PLANETS = [
    ["Mercury", "☿", 0.0553, 0, None],
    ["Venus", "♀", 0.815, 0, None],
    ["Earth", "⊕", 1.0, 1, None],
    ["Mars", "♂", 0.107, 2, None],
    ["Jupiter", "♃", 317.8, 95, None],
    ["Saturn", "♄", 95.2, 146, None],
    ["Uranus", "⛢", 14.5, 28, "1781-03-13"],
    ["Neptune", "♆", 17.1, 16, "1846-09-23"],
]

scratch()
run("planets.csv")
frame = pandas.read_csv("planets.csv", encoding="utf-8")
expect(list(frame.columns) == ["Name", "Symbol", "Mass", "Moons", "Discovered"], f"columns {list(frame.columns)}")
expect(str(frame["Moons"].dtype) == "int64", f"Moons read as {frame['Moons'].dtype}")
seen = [[None if pandas.isna(value) else value for value in row] for row in frame.itertuples(index=False)]
expect_rows("planets.csv", seen, PLANETS)
finish()
