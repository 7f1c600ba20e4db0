"""events: lxml reads the HTML page. It holds the first ten countries of the
table, the capitals withheld, the populations above 30 million (and only
those) on a red background, and it is a whole page although the export was
stopped."""
import lxml.html

from support import expect, expect_rows, finish, query, run, sample_database, scratch

scratch()
database = sample_database()
output = run(database, "countries.html")
expect("stopped after ten records" in output, f"OnStopExport did not run: {output!r}")
columns, rows = query(database, "SELECT Name, Capital, Continent, Area, Population FROM country")

with open("countries.html", encoding="utf-8") as page:
    text = page.read()
expect(text.rstrip().endswith("</HTML>"), "the stopped page is not closed")
cells = [row.findall("td") for row in lxml.html.fromstring(text).iter("tr")]
expect([cell.text_content() for cell in cells[0]] == columns, f"captions {cells[0]!r}")


def number(cell):
    return float(cell.text_content().replace(",", ""))


seen = [[cell.text_content() for cell in row[:3]] + [number(row[3]), number(row[4])] for row in cells[1:]]
wanted = [[name, "(withheld)", continent, area, population] for name, _, continent, area, population in rows[:10]]
expect_rows("page", seen, wanted)
for row, (name, *_, population) in zip(cells[1:], rows):
    red = "background-color: #FF0000" in (row[4].get("style") or "")
    expect(red == (population > 30e6), f"{name}: population {population}, red background {red}")
    expect(all("style" not in cell.attrib for cell in row[:4]), f"{name}: another cell is painted")
finish()
