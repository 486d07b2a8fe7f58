/* Gives the login the server's sessions use what their work needs in a database an
   administrator made: every right on the tables and views, USAGE on the exceptions and
   sequences, EXECUTE on the procedures, functions and packages, read from the catalogue.
   The development run grants the same on the databases it builds.

   Set the login in USUARIO below (the [BancoDados] Usuario of the server's settings; for
   the photo database, UsuarioFotos when it is set), then run it as the owner or SYSDBA on
   each database the sessions open with that login (health and photos; log and reports
   too when their settings name an ordinary login), for example:

     isql-fb -user SYSDBA -password '...' servidor/3050:/dados/health.fdb -i db/concede_acesso.sql

   Run it again after every schema change: it grants what is new, and granting twice is
   harmless. */
SET TERM ^ ;

EXECUTE BLOCK
AS
  DECLARE USUARIO VARCHAR(63) = 'ZJXKRUV8';
  DECLARE NOME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
    EXECUTE STATEMENT 'GRANT ALL ON "' || REPLACE(NOME, '"', '""') || '" TO USER ' || USUARIO;
  FOR SELECT TRIM(RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
    EXECUTE STATEMENT 'GRANT USAGE ON EXCEPTION "' || REPLACE(NOME, '"', '""') || '" TO USER ' || USUARIO;
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || REPLACE(NOME, '"', '""') || '" TO USER ' || USUARIO;
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL INTO :NOME DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || REPLACE(NOME, '"', '""') || '" TO USER ' || USUARIO;
  FOR SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL
        AND COALESCE(RDB$LEGACY_FLAG, 0) = 0 INTO :NOME DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION "' || REPLACE(NOME, '"', '""') || '" TO USER ' || USUARIO;
  FOR SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PACKAGE "' || REPLACE(NOME, '"', '""') || '" TO USER ' || USUARIO;
END^

SET TERM ; ^
COMMIT;
