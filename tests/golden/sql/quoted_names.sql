CREATE TABLE "Order Details"(
  plain_1  INTEGER,
  "1st"  INTEGER,
  "two words"  INTEGER,
  "a""b"  INTEGER,
  "Größe"  INTEGER,
  "x);DROP TABLE t;--"  INTEGER);

INSERT INTO "Order Details"
  (plain_1,"1st","two words","a""b","Größe","x);DROP TABLE t;--")
VALUES
  (1,2,3,4,5,6);

