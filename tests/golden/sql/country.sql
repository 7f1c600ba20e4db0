INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Argentina','Buenos Aires','South America',2780400,45808747);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Bolivia','La Paz','South America',1098581,12079472);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Brazil','Brasília','South America',8515767,214326223);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Canada','Ottawa','North America',9984670,38246108);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Chile','Santiago','South America',756102,19493184);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Colombia','Bogotá','South America',1141748,51516562);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Costa Rica','San José','North America',51100,5153957);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Cuba','Havana','North America',109884,11256372);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Dominican Republic','Santo Domingo','North America',48671,11117873);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Ecuador','Quito','South America',283561,17797737);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('El Salvador','San Salvador','North America',21041,6314167);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Guatemala','Guatemala City','North America',108889,17109746);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Guyana','Georgetown','South America',214969,804567);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Haiti','Port-au-Prince','North America',27750,11447569);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Honduras','Tegucigalpa','North America',112492,10278345);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Jamaica','Kingston','North America',10991,2827695);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Mexico','Mexico City','North America',1964375,126705138);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Nicaragua','Managua','North America',130373,6850540);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Panama','Panama City','North America',75417,4351267);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Paraguay','Asunción','South America',406752,6703799);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Peru','Lima','South America',1285216,33715471);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Suriname','Paramaribo','South America',163820,612985);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Trinidad and Tobago','Port of Spain','North America',5128,1525663);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('United States of America','Washington','North America',9833520,331893745);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Uruguay','Montevideo','South America',176215,3426260);

INSERT INTO country
  (Name,Capital,Continent,Area,Population)
VALUES
  ('Venezuela','Caracas','South America',916445,28199867);

