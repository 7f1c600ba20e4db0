INSERT INTO people
  (ID,Name,Price,Amount,Born,Stamp,Active)
VALUES
  (1,'Alpha',1234.5,12.5,'12/31/1999','2/3/2001 4:05:06 AM',True);

INSERT INTO people
  (ID,Name,Price,Amount,Born,Stamp,Active)
VALUES
  (2,'Ünï Ж 漢',-0.25,NULL,NULL,'1/1/2020',False);

INSERT INTO people
  (ID,Name,Price,Amount,Born,Stamp,Active)
VALUES
  (NULL,NULL,NULL,1000000,'2/29/2024',NULL,NULL);

