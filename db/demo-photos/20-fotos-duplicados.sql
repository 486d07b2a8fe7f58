/* Photos under both records of the woman registered twice (26-pacientes.sql): the merge
   keeps the one that stays and drops the other's. */
INSERT INTO FOTOS (NMATRICULA, FOTO1, CENTER1) SELECT 5, FOTO1, 'S' FROM FOTOS WHERE NMATRICULA = 1;
INSERT INTO FOTOS (NMATRICULA, FOTO2, CENTER2) SELECT 6, FOTO2, 'S' FROM FOTOS WHERE NMATRICULA = 1;
