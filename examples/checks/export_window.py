"""export_window: driven offscreen, the example exports the country table to
an Excel worksheet, which xlrd reads with the table's values; the options
file, which Python's configparser reads, kept the type and the file, and the
second export window came up with them."""
import configparser
import os

import xlrd

from support import expect, expect_rows, finish, query, run, sample_database, scratch

scratch()
database = sample_database()
output = os.path.abspath("countries.xls")
shown = run(database, "TbExport.cfg", output)
expect(shown == f"type MS Excel: checked\nfile: {output}\n", f"the second export window showed {shown!r}")

columns, rows = query(database, "SELECT * FROM country")
sheet = xlrd.open_workbook(output).sheet_by_index(0)
cells = [sheet.row_values(number) for number in range(sheet.nrows)]
expect(cells[0] == columns, f"captions {cells[0]!r}")
expect_rows("countries.xls", cells[1:], rows)

options = configparser.ConfigParser(interpolation=None)
options.optionxform = str
options.read("TbExport.cfg", encoding="utf-8")
expect(options.get("General", "FileName", fallback=None) == output,
       f"the options file keeps the file name {options.get('General', 'FileName', fallback=None)!r}")
expect(options.has_option("General", "ExportType"), "the options file keeps no export type")
finish()
