-- The tables of the sample database whose columns PostgreSQL holds with the
-- same field types, names in the same letter case; the rows are copied from
-- the SQLite file.
CREATE TABLE country (
  "Name" VARCHAR(24) PRIMARY KEY,
  "Capital" VARCHAR(24),
  "Continent" VARCHAR(24),
  "Area" DOUBLE PRECISION,
  "Population" DOUBLE PRECISION
);
CREATE TABLE texts (
  "ID" INTEGER,
  "Label" VARCHAR(40),
  "Body" TEXT,
  "Note" TEXT
);
CREATE TABLE orders (
  "OrderNo" INTEGER,
  "CustNo" INTEGER,
  "SaleDate" TIMESTAMP,
  "ShipDate" DATE,
  "ItemsTotal" MONEY,
  "TaxRate" DOUBLE PRECISION,
  "Paid" BOOLEAN,
  "ShipVia" VARCHAR(7)
);
