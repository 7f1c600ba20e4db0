"""run_form on countries.json, a form as tbdesigner saves it: Python's dbf
module reads the dBase table and sqlite3 runs the SQL script into a new
database; both hold the country table's rows."""
import os
import shutil
import sqlite3

import dbf

from support import expect, expect_rows, finish, query, run, sample_database, scratch

scratch()
database = sample_database()
shutil.copy(os.path.join(os.path.dirname(__file__), "..", "countries.json"), ".")
output = run("countries.json")
expect(output == "TbDBFExport1: country.dbf\nTbSQLExport1: country.sql\n", f"the example said {output!r}")
columns, rows = query(database, "SELECT * FROM country")

table = dbf.Table("country.dbf")  # in the code page its header names
table.open(dbf.READ_ONLY)
expect([name.lower() for name in table.field_names] == [name.lower() for name in columns],
       f"dBase fields {table.field_names}")
expect_rows("country.dbf", [[value.strip() if isinstance(value, str) else value for value in record]
                            for record in table], rows)
table.close()

replayed = sqlite3.connect("replayed.db")
with open("country.sql", encoding="utf-8") as script:
    replayed.executescript(script.read())
replayed.close()
expect_rows("country.sql", query("replayed.db", "SELECT * FROM country")[1], rows)
finish()
