-- The sample database of Tabulon: plain SQLite SQL, run in one transaction
-- into a new file.

-- The countries of the Americas: area in square kilometres, population as
-- estimated for 2021.
CREATE TABLE country (
  Name VARCHAR(24) PRIMARY KEY,
  Capital VARCHAR(24),
  Continent VARCHAR(24),
  Area FLOAT,
  Population FLOAT
);
INSERT INTO country VALUES
  ('Argentina', 'Buenos Aires', 'South America', 2780400, 45808747),
  ('Bolivia', 'La Paz', 'South America', 1098581, 12079472),
  ('Brazil', 'Brasília', 'South America', 8515767, 214326223),
  ('Canada', 'Ottawa', 'North America', 9984670, 38246108),
  ('Chile', 'Santiago', 'South America', 756102, 19493184),
  ('Colombia', 'Bogotá', 'South America', 1141748, 51516562),
  ('Costa Rica', 'San José', 'North America', 51100, 5153957),
  ('Cuba', 'Havana', 'North America', 109884, 11256372),
  ('Dominican Republic', 'Santo Domingo', 'North America', 48671, 11117873),
  ('Ecuador', 'Quito', 'South America', 283561, 17797737),
  ('El Salvador', 'San Salvador', 'North America', 21041, 6314167),
  ('Guatemala', 'Guatemala City', 'North America', 108889, 17109746),
  ('Guyana', 'Georgetown', 'South America', 214969, 804567),
  ('Haiti', 'Port-au-Prince', 'North America', 27750, 11447569),
  ('Honduras', 'Tegucigalpa', 'North America', 112492, 10278345),
  ('Jamaica', 'Kingston', 'North America', 10991, 2827695),
  ('Mexico', 'Mexico City', 'North America', 1964375, 126705138),
  ('Nicaragua', 'Managua', 'North America', 130373, 6850540),
  ('Panama', 'Panama City', 'North America', 75417, 4351267),
  ('Paraguay', 'Asunción', 'South America', 406752, 6703799),
  ('Peru', 'Lima', 'South America', 1285216, 33715471),
  ('Suriname', 'Paramaribo', 'South America', 163820, 612985),
  ('Trinidad and Tobago', 'Port of Spain', 'North America', 5128, 1525663),
  ('United States of America', 'Washington', 'North America', 9833520, 331893745),
  ('Uruguay', 'Montevideo', 'South America', 176215, 3426260),
  ('Venezuela', 'Caracas', 'South America', 916445, 28199867);

-- One column of every field type the SQLite mapping yields: ordinary values,
-- extremes, empty values, other storage forms (Julian day numbers, "true" as
-- text) and a row of NULLs.
CREATE TABLE alltypes (
  ID INTEGER PRIMARY KEY,
  SmallVal SMALLINT,
  IntVal INTEGER,
  BoolVal BOOLEAN,
  FloatVal FLOAT,
  MoneyVal MONEY,
  DecimalVal DECIMAL(10,2),
  DateVal DATE,
  TimeVal TIME,
  DateTimeVal DATETIME,
  StrVal VARCHAR(20),
  TextVal TEXT,
  MemoVal MEMO,
  BlobVal BLOB,
  GraphicVal GRAPHIC
);
INSERT INTO alltypes VALUES
  (1, 12, 123456, 1, 3.14159, 1234.56, 99.95, '2024-02-29', '13:45:30', '2001-02-03 04:05:06',
   'Ordinary', 'Plain text value', 'A memo' || char(13, 10) || 'on two lines',
   X'00FF10', X'89504E470D0A1A0A'),
  (2, 32767, 9223372036854775807, 0, 1.7976931348623157e308, 99999999.99, 99999999.99,
   '9999-12-31', '23:59:59', '9999-12-31 23:59:59',
   'Twenty characters ok', 'The longest text of this column, forty-eight ch.', 'Last', X'FF', X'FF'),
  (3, -32768, -9223372036854775808, 0, -2.5e-300, -99999999.99, -99999999.99,
   '0001-01-01', '00:00:01', '1815-12-10 06:30:00',
   '-', 'x', 'x', X'00', X'00'),
  (4, 0, 0, 0, 0.0, 0, 0, '1899-12-30', '00:00:00', '2000-01-01 00:00:00',
   '', '', '', X'', X''),
  (5, 7, 42, 'true', 0.1, 0.5, 0.01, 2460000.5, '06:30', 2451545.25,
   'Ünïcødé Ж 漢字', 'naïve café', 'Straße', X'C3A9', X'47494638'),
  (6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Text that every output format has to escape or encode.
CREATE TABLE texts (
  ID INTEGER,
  Label VARCHAR(40),
  Body TEXT,
  Note MEMO
);
INSERT INTO texts VALUES
  (1, 'Accents', 'Ça va? Crème brûlée, Ñandú, Äpfel, Øresund, naïve', 'Français, español, Deutsch'),
  (2, 'Кириллица', 'Съешь же ещё этих мягких французских булок', 'да выпей чаю'),
  (3, 'CJK', '漢字かな交じり文、한국어', '中文'),
  (4, 'Emoji', 'Smile 😀 and thumbs up 👍', NULL),
  (5, 'Quotes', 'He said "hi" and she said ''bye''', '"double" ''single'' `back`'),
  (6, 'Markup', 'a < b && c > d; <tag attr="v">&amp;</tag>', '<!-- not a comment -->'),
  (7, 'Escapes', 'C:\path\to\file {braces} [brackets] $5 100% #1 ~tilde ^caret _under', '\\server\share'),
  (8, 'Separators', 'semi;colon, comma,' || char(9) || 'tab', 'a;b,c' || char(9) || 'd'),
  (9, 'Line breaks', 'CR LF' || char(13, 10) || 'LF' || char(10) || 'end', 'one' || char(13, 10) || 'two'),
  (10, 'Blanks', '  leading and trailing  ', ' '),
  (11, NULL, NULL, NULL),
  (12, 'Empty', '', '');

-- Orders of the customers, generated: every third day from January 2023.
CREATE TABLE orders (
  OrderNo INTEGER,
  CustNo INTEGER,
  SaleDate DATETIME,
  ShipDate DATE,
  ItemsTotal MONEY,
  TaxRate FLOAT,
  Paid BOOLEAN,
  ShipVia VARCHAR(7)
);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO orders
SELECT 1000 + i,
       1221 + (i * 37) % 50,
       datetime('2023-01-01', '+' || (i * 3) || ' days', '+' || (8 + (i * 7) % 10) || ' hours',
                '+' || ((i * 13) % 60) || ' minutes'),
       CASE WHEN i % 11 = 0 THEN NULL ELSE date('2023-01-01', '+' || (i * 3 + 1 + i % 5) || ' days') END,
       round(((i * 7919) % 100000) / 100.0 + 15, 2),
       CASE i % 4 WHEN 0 THEN 0 WHEN 1 THEN 7.25 WHEN 2 THEN 8.5 ELSE NULL END,
       i % 4 <> 0,
       CASE i % 5 WHEN 0 THEN 'UPS' WHEN 1 THEN 'FedEx' WHEN 2 THEN 'DHL' WHEN 3 THEN 'US Mail' ELSE 'Emery' END
FROM n;
