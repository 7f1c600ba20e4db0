"""query_export: openpyxl reads the workbook and Python's json module the
JSON Lines; both hold the query's rows as SQLite gives them, every digit of
the numbers and every character of the texts."""
import json

import openpyxl

from support import expect, expect_rows, finish, query, run, sample_database, scratch

scratch()
database = sample_database()
run(database, ".")
columns, rows = query(database, "SELECT Name, Capital, Area, Population, Population / Area AS Density "
                      "FROM country WHERE Continent = 'South America' ORDER BY Population DESC")
expect(any(row[1] == "Brasília" for row in rows), "the query lacks Brasília")

sheet = openpyxl.load_workbook("south_america.xlsx").active
cells = [list(row) for row in sheet.iter_rows(values_only=True)]
expect(cells[0] == columns, f"workbook captions {cells[0]!r}")
expect_rows("workbook", cells[1:], rows)
expect(sheet.cell(row=2, column=5).number_format == "#,##0.00",
       f"Density shown as {sheet.cell(row=2, column=5).number_format!r}")

with open("south_america.jsonl", encoding="utf-8") as lines:
    objects = [json.loads(line) for line in lines]
expect_rows("JSON Lines", [[item[name] for name in columns] for item in objects], rows)
expect(all(list(item) == columns for item in objects), "JSON keys out of the columns' order")
finish()
