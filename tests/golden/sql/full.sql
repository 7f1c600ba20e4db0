-- people
BEGIN;
CREATE TABLE people(
  ID  INTEGER,
  Name  CHAR(20),
  Active  INTEGER,
  Notes  BLOB);

INSERT INTO people
  (ID,Name,Active,Notes)
VALUES
  (1,'Alpha',True,'first note');

INSERT INTO people
  (ID,Name,Active,Notes)
VALUES
  (2,'Ünï Ж 漢',False,null);

COMMIT WORK;

INSERT INTO people
  (ID,Name,Active,Notes)
VALUES
  (null,null,null,'multi
line');

COMMIT WORK;
-- end
-- of script
