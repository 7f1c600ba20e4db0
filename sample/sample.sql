-- The sample database of Tabulon.
CREATE TABLE country (
  Name VARCHAR(24) PRIMARY KEY,
  Capital VARCHAR(24),
  Continent VARCHAR(24),
  Area FLOAT,
  Population FLOAT
);
