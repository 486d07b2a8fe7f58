/* Columns that the second group of table classes reads from tables defined in the
   10- scripts. Each is added only when missing, so that these scripts keep working
   whichever of the two groups comes to define a column first. */

SET TERM ^ ;

CREATE PROCEDURE TMP_ADICIONA_COLUNA (TABELA VARCHAR(31), COLUNA VARCHAR(31), TIPO VARCHAR(100))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA)) THEN
    EXECUTE STATEMENT 'ALTER TABLE ' || TABELA || ' ADD ' || COLUNA || ' ' || TIPO;
END^

SET TERM ; ^

/* The patient's restricted alert and its risk note, shown with the attendance. */
EXECUTE PROCEDURE TMP_ADICIONA_COLUNA ('CADSOCIAL', 'ALERTA_RESTRITO', 'BLOB SUB_TYPE 1');
EXECUTE PROCEDURE TMP_ADICIONA_COLUNA ('CADSOCIAL', 'ALERTA_RISCO', 'VARCHAR(100)');
/* The country of origin of a foreign patient. */
EXECUTE PROCEDURE TMP_ADICIONA_COLUNA ('CADSOCIAL', 'PAISORIGEM', 'VARCHAR(40)');
/* "N": the insurer's accounts need no request guide (empty counts as "S"). */
EXECUTE PROCEDURE TMP_ADICIONA_COLUNA ('CONVENIOS', 'FLG_EXIGE_GUIA_CONTA', 'VARCHAR(1)');
/* "S": a guide in this status may not be changed. */
EXECUTE PROCEDURE TMP_ADICIONA_COLUNA ('ENCA_STATUS', 'FLG_BLOQUEAR', 'VARCHAR(1)');
COMMIT;

DROP PROCEDURE TMP_ADICIONA_COLUNA;
