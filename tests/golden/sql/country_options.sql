BEGIN;
-- the Americas
CREATE TABLE country(
  Name  CHAR(24),
  Capital  CHAR(24),
  Area  DOUBLE PRECISION,
  Population  DOUBLE PRECISION);

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Argentina','Buenos Aires',2780400,45808747)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Bolivia','La Paz',1098581,12079472)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Brazil','Brasília',8515767,214326223)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Canada','Ottawa',9984670,38246108)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Chile','Santiago',756102,19493184)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Colombia','Bogotá',1141748,51516562)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Costa Rica','San José',51100,5153957)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Cuba','Havana',109884,11256372)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Dominican Republic','Santo Domingo',48671,11117873)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Ecuador','Quito',283561,17797737)!

COMMIT;

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('El Salvador','San Salvador',21041,6314167)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Guatemala','Guatemala City',108889,17109746)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Guyana','Georgetown',214969,804567)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Haiti','Port-au-Prince',27750,11447569)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Honduras','Tegucigalpa',112492,10278345)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Jamaica','Kingston',10991,2827695)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Mexico','Mexico City',1964375,126705138)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Nicaragua','Managua',130373,6850540)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Panama','Panama City',75417,4351267)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Paraguay','Asunción',406752,6703799)!

COMMIT;

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Peru','Lima',1285216,33715471)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Suriname','Paramaribo',163820,612985)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Trinidad and Tobago','Port of Spain',5128,1525663)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('United States of America','Washington',9833520,331893745)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Uruguay','Montevideo',176215,3426260)!

INSERT INTO country
  (Name,Capital,Area,Population)
VALUES
  ('Venezuela','Caracas',916445,28199867)!

COMMIT;
-- end
