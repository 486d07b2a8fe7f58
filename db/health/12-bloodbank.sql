/* The blood bank: its staff, reference registers, bags, donors, donations and
   transfusion requisitions, and the rule that keeps a bag's status in step with the
   requisition lines that hold it. */

CREATE TABLE CADFUNC (
  CD_FUNC INTEGER NOT NULL,
  NOME VARCHAR(60),
  RG VARCHAR(12),
  SEXO VARCHAR(1),
  DATANASCIMENTO DATE,
  CARGO VARCHAR(40),
  REGTRAB VARCHAR(20),
  ENDERECO VARCHAR(30),
  NUMERO VARCHAR(8),
  BAIRRO VARCHAR(40),
  CEP VARCHAR(10),
  CD_MUNICIPIO VARCHAR(7),
  FONE VARCHAR(14),
  FLG_ATIVO VARCHAR(1),
  CONSTRAINT PK_CADFUNC PRIMARY KEY (CD_FUNC)
);
/* Deleting a municipality looks for the staff living in it. */
CREATE INDEX IX_CADFUNC_CD_MUNICIPIO ON CADFUNC (CD_MUNICIPIO);

/* ---- reference registers ---- */
CREATE TABLE BS_ABORH (
  CD_ABORH VARCHAR(3) NOT NULL,
  DE_ABORH VARCHAR(15),
  FLG_A VARCHAR(1),
  FLG_B VARCHAR(1),
  FLG_AB VARCHAR(1),
  FLG_D VARCHAR(1),
  FLG_CH VARCHAR(1),
  FLG_HAI VARCHAR(1),
  FLG_HB VARCHAR(1),
  CONSTRAINT PK_BS_ABORH PRIMARY KEY (CD_ABORH)
);

CREATE TABLE BS_ORIGEM (
  CD_ORIGEM INTEGER NOT NULL,
  DE_ORIGEM VARCHAR(40),
  CONSTRAINT PK_BS_ORIGEM PRIMARY KEY (CD_ORIGEM)
);

CREATE TABLE BS_MOTIVO_EXCLUSAO (
  CD_MOTIVO_EXCLUSAO INTEGER NOT NULL,
  DE_MOTIVO_EXCLUSAO VARCHAR(40),
  CONSTRAINT PK_BS_MOTIVO_EXCLUSAO PRIMARY KEY (CD_MOTIVO_EXCLUSAO)
);

CREATE TABLE BS_TIPO_EXCLUSAO (
  CD_TIPO_EXCLUSAO INTEGER NOT NULL,
  DE_TIPO_EXCLUSAO VARCHAR(40),
  CONSTRAINT PK_BS_TIPO_EXCLUSAO PRIMARY KEY (CD_TIPO_EXCLUSAO)
);

CREATE TABLE BS_TIPO_CIRURGIA (
  CD_TIPO_CIRURGIA INTEGER NOT NULL,
  DE_TIPO_CIRURGIA VARCHAR(40),
  CONSTRAINT PK_BS_TIPO_CIRURGIA PRIMARY KEY (CD_TIPO_CIRURGIA)
);

CREATE TABLE BS_TIPO_ATENDIMENTO (
  CD_TIPO_ATENDIMENTO INTEGER NOT NULL,
  DE_TIPO_ATENDIMENTO VARCHAR(20),
  CONSTRAINT PK_BS_TIPO_ATENDIMENTO PRIMARY KEY (CD_TIPO_ATENDIMENTO)
);

CREATE TABLE BS_TIPO_REQUISICAO (
  CD_TIPO_REQUISICAO INTEGER NOT NULL,
  DE_TIPO_REQUISICAO VARCHAR(40),
  OBS_TIPO_REQUISICAO VARCHAR(60),
  CONSTRAINT PK_BS_TIPO_REQUISICAO PRIMARY KEY (CD_TIPO_REQUISICAO)
);

CREATE TABLE BS_TIPO_COMPONENTE (
  CD_TIPO_COMPONENTE VARCHAR(15) NOT NULL,
  DE_TIPO_COMPONENTE VARCHAR(60),
  FLG_TIPO_COMPONENTE VARCHAR(15),
  CONSTRAINT PK_BS_TIPO_COMPONENTE PRIMARY KEY (CD_TIPO_COMPONENTE)
);

/* ---- bags: one row per physical bag, common to every unit ---- */
CREATE TABLE BS_BOLSA (
  CD_BOLSA VARCHAR(15) NOT NULL,
  CD_ORIGEM INTEGER,
  INICIAIS_DOADOR VARCHAR(10),
  DT_COLETA DATE,
  HR_COLETA TIME,
  DT_VALIDADE DATE,
  DT_ENTRADA DATE,
  VOLUME NUMERIC(9,2),
  CD_ABORH VARCHAR(3),
  CD_TIPO_COMPONENTE VARCHAR(15),
  FENOTIPO VARCHAR(60),
  /* E em estoque, R reservada, I instalada, D desprezada */
  FLG_STATUS VARCHAR(1) DEFAULT 'E',
  DT_INSTALACAO DATE,
  HR_INSTALACAO TIME,
  DT_EXCLUSAO DATE,
  CD_TIPO_EXCLUSAO INTEGER,
  CD_MOTIVO_EXCLUSAO INTEGER,
  CONSTRAINT PK_BS_BOLSA PRIMARY KEY (CD_BOLSA)
);
/* Stock lists and reports select by status and entry date. */
CREATE INDEX IX_BS_BOLSA_FLG_STATUS ON BS_BOLSA (FLG_STATUS);
CREATE INDEX IX_BS_BOLSA_DT_ENTRADA ON BS_BOLSA (DT_ENTRADA);

/* ---- donors and donations ---- */
CREATE TABLE BS_DOADOR (
  CD_DOADOR INTEGER NOT NULL,
  NMATRICULA INTEGER,
  NCARTAO VARCHAR(15),
  DATANASCIMENTO DATE,
  DATAMATRICULA TIMESTAMP,
  NOME VARCHAR(70),
  NOME_FONETICO VARCHAR(70),
  SEXO VARCHAR(1),
  CD_LOGRADOURO INTEGER,
  ENDERECO VARCHAR(50),
  NUMERO VARCHAR(7),
  CD_BAIRRO VARCHAR(5),
  CEP VARCHAR(10),
  FONE VARCHAR(14),
  CELULAR VARCHAR(14),
  CONTATO VARCHAR(14),
  CD_MUNICIPIO VARCHAR(7),
  CPF VARCHAR(14),
  RG VARCHAR(15),
  /* "APTO" and "INAPTO TEMPORARIO" are stored padded with blanks to 20 */
  STATUS VARCHAR(20),
  FLG_DOADOR_ANTES_CADASTRO VARCHAR(1),
  EMAIL VARCHAR(50),
  CONSTRAINT PK_BS_DOADOR PRIMARY KEY (CD_DOADOR)
);
/* The patient, neighbourhood and street merges and the street code change rewrite these
   (the address registers' deletes look for them too); the donor search uses the name. */
CREATE INDEX IX_BS_DOADOR_NMATRICULA ON BS_DOADOR (NMATRICULA);
CREATE INDEX IX_BS_DOADOR_CD_BAIRRO ON BS_DOADOR (CD_BAIRRO);
CREATE INDEX IX_BS_DOADOR_CD_LOGRADOURO ON BS_DOADOR (CD_LOGRADOURO);
CREATE INDEX IX_BS_DOADOR_CD_MUNICIPIO ON BS_DOADOR (CD_MUNICIPIO);
CREATE INDEX IX_BS_DOADOR_NOME ON BS_DOADOR (NOME);

CREATE TABLE BS_DOACAO (
  CD_UNIDADE INTEGER NOT NULL,
  CD_DOACAO INTEGER NOT NULL,
  DT_DOACAO DATE,
  HR_DOACAO TIME,
  CD_DOADOR INTEGER,
  FLG_SITUACAO VARCHAR(1),
  DT_PROXIMA DATE,
  OBSERVACAO VARCHAR(100),
  CONSTRAINT PK_BS_DOACAO PRIMARY KEY (CD_UNIDADE, CD_DOACAO)
);
CREATE INDEX IX_BS_DOACAO_CD_DOADOR ON BS_DOACAO (CD_DOADOR);

/* ---- transfusion requisitions ---- */
CREATE TABLE BS_REQUISICAO (
  CD_UNIDADE INTEGER NOT NULL,
  CD_REQUISICAO INTEGER NOT NULL,
  DATA_PEDIDO DATE,
  HORA_PEDIDO TIME,
  CD_TIPO_REQUISICAO INTEGER,
  CD_TIPO_ATENDIMENTO INTEGER,
  NMATRICULA INTEGER,
  PACIENTE_PESO NUMERIC(9,3),
  PACIENTE_IDADE INTEGER,
  CD_HOSPITAL INTEGER,
  REGISTRO_HOSPITALAR VARCHAR(20),
  QUARTO VARCHAR(10),
  LEITO VARCHAR(10),
  CD_MEDICO VARCHAR(7),
  CLINICA VARCHAR(20),
  FLG_REC_TRANSFUSAO_ANT VARCHAR(1),
  FLG_NESTE_HOSPITAL VARCHAR(1),
  FLG_NESTA_INTERNACAO VARCHAR(1),
  DIAGNOSTICO VARCHAR(60),
  INDICACAO_TRANSF VARCHAR(40),
  HTHB VARCHAR(10),
  LEUCOCITOS VARCHAR(10),
  PLAQUETAS VARCHAR(10),
  CD_TIPO_CIRURGIA INTEGER,
  DATA_CIRURGIA DATE,
  HORA_CIRURGIA TIME,
  CD_FUNC_ENTREGOU INTEGER,
  DATA_ENTREGOU DATE,
  HORA_ENTREGOU TIME,
  CD_FUNC_RECEBEU INTEGER,
  DATA_RECEBEU DATE,
  HORA_RECEBEU TIME,
  CD_ABORH VARCHAR(3),
  EX_DFRACO VARCHAR(8),
  EX_TAD VARCHAR(8),
  EX_AUTO VARCHAR(8),
  EX_PAI VARCHAR(8),
  EX_ELUATO VARCHAR(8),
  ANTICORPO_IDENTIFICADO VARCHAR(40),
  SOROTECA VARCHAR(40),
  REG_OCORRENCIA VARCHAR(200),
  FLG_PEDIDO_AMOSTRA VARCHAR(1),
  FLG_STATUS_REQ VARCHAR(1),
  CONSTRAINT PK_BS_REQUISICAO PRIMARY KEY (CD_UNIDADE, CD_REQUISICAO)
);
CREATE INDEX IX_BS_REQUISICAO_NMATRICULA ON BS_REQUISICAO (NMATRICULA);

/* Lines are not tied to their requisition by a foreign key: the save applies the
   requisition before its lines (master first), so a deleted requisition would be
   refused while its lines still exist, and a cascade would make the lines' own
   deletes find no row. The primary keys keep one line per component type and per
   bag in a requisition. */
CREATE TABLE BS_REQ_COMPONENTE (
  CD_UNIDADE INTEGER NOT NULL,
  CD_REQUISICAO INTEGER NOT NULL,
  CD_TIPO_COMPONENTE VARCHAR(15) NOT NULL,
  QTD INTEGER,
  CONSTRAINT PK_BS_REQ_COMPONENTE PRIMARY KEY (CD_UNIDADE, CD_REQUISICAO, CD_TIPO_COMPONENTE)
);

CREATE TABLE BS_REQ_BOLSA (
  CD_UNIDADE INTEGER NOT NULL,
  CD_REQUISICAO INTEGER NOT NULL,
  CD_BOLSA VARCHAR(15) NOT NULL,
  PROVA_COMPATIBILIDADE VARCHAR(8),
  DATA_PREPARO DATE,
  HORA_PREPARO TIME,
  CD_FUNC_PREPARO INTEGER,
  CD_FUNC_RECEBEU INTEGER,
  DATA_INSTALACAO DATE,
  HORA_INSTALACAO TIME,
  VOLUME_UTILIZADO NUMERIC(9,2),
  CD_FUNC_INSTALOU INTEGER,
  CD_FUNC_REC_INST INTEGER,
  FLG_FILTRO VARCHAR(1),
  OBSERVACAO VARCHAR(200),
  CD_TIPO_EXCLUSAO INTEGER,
  CD_MOTIVO_EXCLUSAO INTEGER,
  DATA_EXCLUSAO DATE,
  HORA_EXCLUSAO TIME,
  CD_FUNC_EXCLUSAO INTEGER,
  /* R reservada, I instalada, D desprezada, E devolvida ao estoque */
  FLG_STATUS_BOLSA VARCHAR(1) DEFAULT 'R',
  CONSTRAINT PK_BS_REQ_BOLSA PRIMARY KEY (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA),
  /* A line always names a bag of the stock; a bag that some line names cannot be
     deleted from the stock register. */
  CONSTRAINT FK_BS_REQ_BOLSA_BOLSA FOREIGN KEY (CD_BOLSA) REFERENCES BS_BOLSA (CD_BOLSA),
  CONSTRAINT CK_BS_REQ_BOLSA_STATUS CHECK (FLG_STATUS_BOLSA IN ('R', 'I', 'D', 'E'))
);
/* Traceability lists every line of a bag. */
CREATE INDEX IX_BS_REQ_BOLSA_CD_BOLSA ON BS_REQ_BOLSA (CD_BOLSA);

/* ---- codes still in use ----
   A reference row (blood type, origin, component, requisition, attendance, surgery and
   discard types, discard reasons), a staff member or a donor cannot be deleted, nor its
   code changed, while a bag, a requisition, one of its lines or a donation names it: the
   save is refused (the core translates the refusal) and nothing is deleted. Firebird's
   default action (NO ACTION) is this restriction, checked at each statement.
   Left out on purpose: the requisition's CD_ABORH, a copy of the patient's CADSOCIAL.SANGUE
   taken unchecked when the patient is chosen, and NMATRICULA of donors and requisitions,
   which the patient merge rewrites; the lines' tie to their requisition is explained
   above. */
ALTER TABLE BS_BOLSA
  ADD CONSTRAINT FK_BS_BOLSA_ORIGEM FOREIGN KEY (CD_ORIGEM) REFERENCES BS_ORIGEM (CD_ORIGEM),
  ADD CONSTRAINT FK_BS_BOLSA_ABORH FOREIGN KEY (CD_ABORH) REFERENCES BS_ABORH (CD_ABORH),
  ADD CONSTRAINT FK_BS_BOLSA_TIPO_COMPONENTE FOREIGN KEY (CD_TIPO_COMPONENTE)
    REFERENCES BS_TIPO_COMPONENTE (CD_TIPO_COMPONENTE),
  ADD CONSTRAINT FK_BS_BOLSA_TIPO_EXCLUSAO FOREIGN KEY (CD_TIPO_EXCLUSAO)
    REFERENCES BS_TIPO_EXCLUSAO (CD_TIPO_EXCLUSAO),
  ADD CONSTRAINT FK_BS_BOLSA_MOTIVO_EXCLUSAO FOREIGN KEY (CD_MOTIVO_EXCLUSAO)
    REFERENCES BS_MOTIVO_EXCLUSAO (CD_MOTIVO_EXCLUSAO);

ALTER TABLE BS_DOACAO
  ADD CONSTRAINT FK_BS_DOACAO_DOADOR FOREIGN KEY (CD_DOADOR) REFERENCES BS_DOADOR (CD_DOADOR);

ALTER TABLE BS_REQUISICAO
  ADD CONSTRAINT FK_BS_REQUISICAO_TIPO_REQ FOREIGN KEY (CD_TIPO_REQUISICAO)
    REFERENCES BS_TIPO_REQUISICAO (CD_TIPO_REQUISICAO),
  ADD CONSTRAINT FK_BS_REQUISICAO_TIPO_ATEND FOREIGN KEY (CD_TIPO_ATENDIMENTO)
    REFERENCES BS_TIPO_ATENDIMENTO (CD_TIPO_ATENDIMENTO),
  ADD CONSTRAINT FK_BS_REQUISICAO_TIPO_CIRURG FOREIGN KEY (CD_TIPO_CIRURGIA)
    REFERENCES BS_TIPO_CIRURGIA (CD_TIPO_CIRURGIA),
  ADD CONSTRAINT FK_BS_REQUISICAO_FUNC_ENTREGOU FOREIGN KEY (CD_FUNC_ENTREGOU) REFERENCES CADFUNC (CD_FUNC),
  ADD CONSTRAINT FK_BS_REQUISICAO_FUNC_RECEBEU FOREIGN KEY (CD_FUNC_RECEBEU) REFERENCES CADFUNC (CD_FUNC);

ALTER TABLE BS_REQ_COMPONENTE
  ADD CONSTRAINT FK_BS_REQ_COMPONENTE_TIPO FOREIGN KEY (CD_TIPO_COMPONENTE)
    REFERENCES BS_TIPO_COMPONENTE (CD_TIPO_COMPONENTE);

ALTER TABLE BS_REQ_BOLSA
  ADD CONSTRAINT FK_BS_REQ_BOLSA_FUNC_PREPARO FOREIGN KEY (CD_FUNC_PREPARO) REFERENCES CADFUNC (CD_FUNC),
  ADD CONSTRAINT FK_BS_REQ_BOLSA_FUNC_RECEBEU FOREIGN KEY (CD_FUNC_RECEBEU) REFERENCES CADFUNC (CD_FUNC),
  ADD CONSTRAINT FK_BS_REQ_BOLSA_FUNC_INSTALOU FOREIGN KEY (CD_FUNC_INSTALOU) REFERENCES CADFUNC (CD_FUNC),
  ADD CONSTRAINT FK_BS_REQ_BOLSA_FUNC_REC_INST FOREIGN KEY (CD_FUNC_REC_INST) REFERENCES CADFUNC (CD_FUNC),
  ADD CONSTRAINT FK_BS_REQ_BOLSA_FUNC_EXCLUSAO FOREIGN KEY (CD_FUNC_EXCLUSAO) REFERENCES CADFUNC (CD_FUNC),
  ADD CONSTRAINT FK_BS_REQ_BOLSA_TIPO_EXCLUSAO FOREIGN KEY (CD_TIPO_EXCLUSAO)
    REFERENCES BS_TIPO_EXCLUSAO (CD_TIPO_EXCLUSAO),
  ADD CONSTRAINT FK_BS_REQ_BOLSA_MOTIVO_EXCLUSAO FOREIGN KEY (CD_MOTIVO_EXCLUSAO)
    REFERENCES BS_MOTIVO_EXCLUSAO (CD_MOTIVO_EXCLUSAO);

/* ---- the bag's status follows the requisition lines ----
   A line that takes a bag (reserves, installs or discards it) needs the bag in
   stock, and takes it in the same statement that checks it: the conditional UPDATE
   locks the bag row, so of two sessions reserving one bag the second waits and then
   fails (update conflict, or "not in stock" once the first has committed).

   The bag's status moves only along its life (triggers BS_BOLSA_BI and BS_BOLSA_BU):
   - a new bag enters the stock: "E" or blank (NULL or empty);
   - the lines write every status of their own life (R, I, D, and E when the bag goes
     back to stock), through the two procedures below, which mark each of their
     writes: the context variable BS_BOLSA_ESCRITA_DA_LINHA of the transaction holds
     the bag's code during their UPDATE and is cleared right after it, failed or not.
     Looking at the lines could not tell these writes apart, because the line
     triggers run before their line is stored;
   - the stock register discards a bag ("E" or blank to "D") only while no line
     holds it ("R" or "I"), and cancels a discard ("D" to "E") only while no line
     holds it or discarded it: a discard made in a requisition is undone there.
   Anything else (a stale screen putting a reserved bag back to "E", a discard
   landing on a bag reserved meanwhile, an unknown letter) is refused, naming the
   bag. The mark is a guard against our own mistakes and races, not a permission:
   every statement of the system is our own SQL. */
CREATE EXCEPTION E_BS_BOLSA_INEXISTENTE 'Bolsa não cadastrada.';
CREATE EXCEPTION E_BS_BOLSA_INDISPONIVEL 'A bolsa não está em estoque.';
CREATE EXCEPTION E_BS_REQ_BOLSA_EXCLUSAO 'Somente bolsas reservadas podem ser excluídas da requisição.';
CREATE EXCEPTION E_BS_BOLSA_SITUACAO 'A situação da bolsa não pode ser alterada desta forma.';
CREATE EXCEPTION E_BS_REQ_BOLSA_TROCA 'Somente bolsas reservadas podem ser trocadas na requisição.';
CREATE EXCEPTION E_BS_REQUISICAO_EXCLUSAO
  'Esta requisição possui bolsas instaladas, desprezadas ou devolvidas e não pode ser excluída!';
CREATE EXCEPTION E_BS_REQ_BOLSA_USO 'O lançamento da bolsa está incompleto.';
CREATE EXCEPTION E_BS_REQUISICAO_FINALIZADA 'Uma requisição finalizada não pode ter bolsas reservadas.';

SET TERM ^ ;

/* Copies a line's state onto its bag. The installation and discard columns follow
   the line while it is installed or discarded, and are cleared while the bag is
   reserved or back in stock. */
CREATE PROCEDURE BS_BOLSA_ACOMPANHA_LINHA (
  CD_BOLSA VARCHAR(15),
  FLG_STATUS VARCHAR(1),
  DATA_INSTALACAO DATE,
  HORA_INSTALACAO TIME,
  DATA_EXCLUSAO DATE,
  CD_TIPO_EXCLUSAO INTEGER,
  CD_MOTIVO_EXCLUSAO INTEGER)
AS
BEGIN
  IF (FLG_STATUS IN ('R', 'E')) THEN
  BEGIN
    DATA_INSTALACAO = NULL; HORA_INSTALACAO = NULL; DATA_EXCLUSAO = NULL;
    CD_TIPO_EXCLUSAO = NULL; CD_MOTIVO_EXCLUSAO = NULL;
  END
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA', :CD_BOLSA);
    UPDATE BS_BOLSA B SET
      B.FLG_STATUS = :FLG_STATUS,
      B.DT_INSTALACAO = :DATA_INSTALACAO,
      B.HR_INSTALACAO = :HORA_INSTALACAO,
      B.DT_EXCLUSAO = :DATA_EXCLUSAO,
      B.CD_TIPO_EXCLUSAO = :CD_TIPO_EXCLUSAO,
      B.CD_MOTIVO_EXCLUSAO = :CD_MOTIVO_EXCLUSAO
    WHERE B.CD_BOLSA = :CD_BOLSA;
    RDB$SET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA', NULL);
    /* A failed write (a lock conflict) must not leave the mark for a later statement
       of the same transaction. */
    WHEN ANY DO
    BEGIN
      RDB$SET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA', NULL);
      IF (GDSCODE IN (335544336, 335544345, 335544451, 335544510)) THEN
        EXCEPTION E_BS_BOLSA_SITUACAO
          'A bolsa ' || :CD_BOLSA || ' está sendo alterada em outra sessão. Tente novamente.';
      EXCEPTION;
    END
  END
END^

/* Takes a bag out of stock for a line: refused when the bag is missing or is not
   in stock at this moment. */
CREATE PROCEDURE BS_BOLSA_TOMA_DO_ESTOQUE (CD_BOLSA VARCHAR(15))
AS
  DECLARE TOMADAS INTEGER;
BEGIN
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA', :CD_BOLSA);
    /* A blank status (NULL or empty, as older rows may hold) is in stock. */
    UPDATE BS_BOLSA B SET B.FLG_STATUS = 'R'
    WHERE B.CD_BOLSA = :CD_BOLSA AND COALESCE(TRIM(B.FLG_STATUS), '') IN ('E', '');
    TOMADAS = ROW_COUNT;
    RDB$SET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA', NULL);
    WHEN ANY DO
    BEGIN
      RDB$SET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA', NULL);
      /* Another session holds or has just changed the bag's row (it reserved, discarded
         or returned it): for this requisition the bag is not in stock, and the user is
         told so by the bag's number, not by the engine's conflict. */
      IF (GDSCODE IN (335544336, 335544345, 335544451, 335544510)) THEN
        EXCEPTION E_BS_BOLSA_INDISPONIVEL
          'A bolsa ' || :CD_BOLSA || ' não está em estoque e não pode ser usada nesta requisição.';
      EXCEPTION;
    END
  END
  IF (TOMADAS = 0) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM BS_BOLSA B WHERE B.CD_BOLSA = :CD_BOLSA)) THEN
      EXCEPTION E_BS_BOLSA_INEXISTENTE 'Bolsa ' || :CD_BOLSA || ' não cadastrada.';
    EXCEPTION E_BS_BOLSA_INDISPONIVEL
      'A bolsa ' || :CD_BOLSA || ' não está em estoque e não pode ser usada nesta requisição.';
  END
END^

/* A status as the messages name it: the letter and its meaning. */
CREATE FUNCTION BS_BOLSA_NOME_SITUACAO (SITUACAO VARCHAR(1)) RETURNS VARCHAR(40)
AS
BEGIN
  RETURN DECODE(COALESCE(TRIM(SITUACAO), ''),
    'E', 'E (em estoque)', 'R', 'R (reservada)', 'I', 'I (instalada)', 'D', 'D (desprezada)',
    '', 'vazia', SITUACAO);
END^

/* A new bag enters the stock. */
CREATE TRIGGER BS_BOLSA_BI FOR BS_BOLSA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (COALESCE(TRIM(NEW.FLG_STATUS), '') NOT IN ('E', '')) THEN
    EXCEPTION E_BS_BOLSA_SITUACAO
      'A bolsa ' || NEW.CD_BOLSA || ' só pode ser cadastrada em estoque, não com a situação '
      || BS_BOLSA_NOME_SITUACAO(NEW.FLG_STATUS) || '.';
END^

/* The status changes only as the lines make it, or by the stock register's discard
   and its cancellation (see above). NULL and empty are the same blank status. */
CREATE TRIGGER BS_BOLSA_BU FOR BS_BOLSA
ACTIVE BEFORE UPDATE POSITION 0
AS
  DECLARE ANTES VARCHAR(1);
  DECLARE DEPOIS VARCHAR(1);
BEGIN
  ANTES = COALESCE(TRIM(OLD.FLG_STATUS), '');
  DEPOIS = COALESCE(TRIM(NEW.FLG_STATUS), '');
  IF (ANTES = DEPOIS OR
      RDB$GET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA') = OLD.CD_BOLSA) THEN
    EXIT;
  IF (ANTES IN ('E', '') AND DEPOIS = 'D') THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM BS_REQ_BOLSA RB
                WHERE RB.CD_BOLSA = OLD.CD_BOLSA AND RB.FLG_STATUS_BOLSA IN ('R', 'I'))) THEN
      EXCEPTION E_BS_BOLSA_SITUACAO
        'A bolsa ' || OLD.CD_BOLSA || ' está reservada ou instalada em uma requisição e não pode ser desprezada pelo estoque.';
    EXIT;
  END
  IF (ANTES = 'D' AND DEPOIS = 'E') THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM BS_REQ_BOLSA RB
                WHERE RB.CD_BOLSA = OLD.CD_BOLSA AND RB.FLG_STATUS_BOLSA IN ('R', 'I', 'D'))) THEN
      EXCEPTION E_BS_BOLSA_SITUACAO
        'O desprezo da bolsa ' || OLD.CD_BOLSA || ' está ligado a uma requisição e só pode ser cancelado nela.';
    EXIT;
  END
  EXCEPTION E_BS_BOLSA_SITUACAO
    'A situação da bolsa ' || OLD.CD_BOLSA || ' não pode passar de ' || BS_BOLSA_NOME_SITUACAO(ANTES)
    || ' para ' || BS_BOLSA_NOME_SITUACAO(DEPOIS) || '.';
END^

/* What a line needs when it takes a status, whichever road writes it: an installed
   line its installation date and a bag that had not expired on that date, a discarded
   line its discard date; and a reservation needs an open requisition, since a finalised
   one never holds a reserved bag. */
CREATE PROCEDURE BS_REQ_BOLSA_CONFERE_SITUACAO (
  CD_UNIDADE INTEGER,
  CD_REQUISICAO INTEGER,
  CD_BOLSA VARCHAR(15),
  FLG_STATUS VARCHAR(1),
  DATA_INSTALACAO DATE,
  DATA_EXCLUSAO DATE)
AS
  DECLARE VALIDADE DATE;
BEGIN
  IF (FLG_STATUS = 'I') THEN
  BEGIN
    IF (DATA_INSTALACAO IS NULL) THEN
      EXCEPTION E_BS_REQ_BOLSA_USO
        'Informe a data da instalação da bolsa ' || CD_BOLSA || '.';
    SELECT B.DT_VALIDADE FROM BS_BOLSA B WHERE B.CD_BOLSA = :CD_BOLSA INTO :VALIDADE;
    IF (VALIDADE < DATA_INSTALACAO) THEN
      EXCEPTION E_BS_REQ_BOLSA_USO
        'A bolsa ' || CD_BOLSA || ' já estava vencida na data da instalação e não pode ser instalada.';
  END
  IF (FLG_STATUS = 'D' AND DATA_EXCLUSAO IS NULL) THEN
    EXCEPTION E_BS_REQ_BOLSA_USO
      'Informe a data do desprezo da bolsa ' || CD_BOLSA || '.';
  IF (FLG_STATUS = 'R' AND EXISTS (SELECT 1 FROM BS_REQUISICAO R
        WHERE R.CD_UNIDADE = :CD_UNIDADE AND R.CD_REQUISICAO = :CD_REQUISICAO
          AND R.FLG_STATUS_REQ = 'F')) THEN
    EXCEPTION E_BS_REQUISICAO_FINALIZADA
      'A requisição ' || CD_REQUISICAO || ' está finalizada: a bolsa ' || CD_BOLSA
      || ' não pode ficar reservada nela. Reabra a requisição antes.';
END^

CREATE TRIGGER BS_REQ_BOLSA_BI FOR BS_REQ_BOLSA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.FLG_STATUS_BOLSA IS NULL) THEN NEW.FLG_STATUS_BOLSA = 'R';
  EXECUTE PROCEDURE BS_REQ_BOLSA_CONFERE_SITUACAO NEW.CD_UNIDADE, NEW.CD_REQUISICAO, NEW.CD_BOLSA,
    NEW.FLG_STATUS_BOLSA, NEW.DATA_INSTALACAO, NEW.DATA_EXCLUSAO;
  /* A line returned to stock holds no bag: nothing to take. */
  IF (NEW.FLG_STATUS_BOLSA <> 'E') THEN
    EXECUTE PROCEDURE BS_BOLSA_TOMA_DO_ESTOQUE NEW.CD_BOLSA;
  IF (NEW.FLG_STATUS_BOLSA <> 'E') THEN
    EXECUTE PROCEDURE BS_BOLSA_ACOMPANHA_LINHA NEW.CD_BOLSA, NEW.FLG_STATUS_BOLSA,
      NEW.DATA_INSTALACAO, NEW.HORA_INSTALACAO, NEW.DATA_EXCLUSAO,
      NEW.CD_TIPO_EXCLUSAO, NEW.CD_MOTIVO_EXCLUSAO;
END^

CREATE TRIGGER BS_REQ_BOLSA_BU FOR BS_REQ_BOLSA
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (NEW.FLG_STATUS_BOLSA IS NULL) THEN NEW.FLG_STATUS_BOLSA = OLD.FLG_STATUS_BOLSA;
  /* Rows already stored as they are keep their record: only a line taking a status (or
     installed on another date) is checked. */
  IF (NEW.FLG_STATUS_BOLSA <> OLD.FLG_STATUS_BOLSA OR
      NEW.DATA_INSTALACAO IS DISTINCT FROM OLD.DATA_INSTALACAO AND NEW.FLG_STATUS_BOLSA = 'I') THEN
    EXECUTE PROCEDURE BS_REQ_BOLSA_CONFERE_SITUACAO NEW.CD_UNIDADE, NEW.CD_REQUISICAO, NEW.CD_BOLSA,
      NEW.FLG_STATUS_BOLSA, NEW.DATA_INSTALACAO, NEW.DATA_EXCLUSAO;
  /* Only a reservation may change its bag: an installed or discarded line records what
     happened to that very bag, and a returned one keeps the record of the return. */
  IF (NEW.CD_BOLSA <> OLD.CD_BOLSA AND OLD.FLG_STATUS_BOLSA <> 'R') THEN
    EXCEPTION E_BS_REQ_BOLSA_TROCA
      'A bolsa ' || OLD.CD_BOLSA || ' não está reservada nesta requisição e não pode ser trocada por outra.';
  /* The line gives up the bag it held (another bag, or returned to stock). */
  IF (OLD.FLG_STATUS_BOLSA <> 'E' AND
      (NEW.CD_BOLSA <> OLD.CD_BOLSA OR NEW.FLG_STATUS_BOLSA = 'E')) THEN
    EXECUTE PROCEDURE BS_BOLSA_ACOMPANHA_LINHA OLD.CD_BOLSA, 'E', NULL, NULL, NULL, NULL, NULL;
  /* The line takes a bag it did not hold: a new bag, or a return undone. */
  IF (NEW.FLG_STATUS_BOLSA <> 'E' AND
      (NEW.CD_BOLSA <> OLD.CD_BOLSA OR OLD.FLG_STATUS_BOLSA = 'E')) THEN
    EXECUTE PROCEDURE BS_BOLSA_TOMA_DO_ESTOQUE NEW.CD_BOLSA;
  IF (NEW.FLG_STATUS_BOLSA <> 'E') THEN
    EXECUTE PROCEDURE BS_BOLSA_ACOMPANHA_LINHA NEW.CD_BOLSA, NEW.FLG_STATUS_BOLSA,
      NEW.DATA_INSTALACAO, NEW.HORA_INSTALACAO, NEW.DATA_EXCLUSAO,
      NEW.CD_TIPO_EXCLUSAO, NEW.CD_MOTIVO_EXCLUSAO;
END^

/* Only a reservation may be removed from a requisition; its bag goes back to stock.
   An installed or discarded bag must keep the line that explains its state. */
CREATE TRIGGER BS_REQ_BOLSA_BD FOR BS_REQ_BOLSA
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (OLD.FLG_STATUS_BOLSA <> 'R') THEN
    EXCEPTION E_BS_REQ_BOLSA_EXCLUSAO
      'A bolsa ' || OLD.CD_BOLSA || ' não está reservada nesta requisição e não pode ser excluída dela.';
  EXECUTE PROCEDURE BS_BOLSA_ACOMPANHA_LINHA OLD.CD_BOLSA, 'E', NULL, NULL, NULL, NULL, NULL;
END^

/* A requisition whose bags were installed, discarded or returned keeps the record of
   what became of them: it cannot be deleted. Its reservations are deleted (and their
   bags go back to stock) before the header, in the same transaction. */
/* A finalised requisition holds no reserved bag: every bag was installed, discarded or
   returned first (the finalisation writes its lines before the header). */
CREATE TRIGGER BS_REQUISICAO_BU FOR BS_REQUISICAO
ACTIVE BEFORE UPDATE POSITION 0
AS
  DECLARE BOLSA VARCHAR(15);
BEGIN
  IF (NEW.FLG_STATUS_REQ IS DISTINCT FROM 'F' OR OLD.FLG_STATUS_REQ IS NOT DISTINCT FROM 'F') THEN
    EXIT;
  SELECT FIRST 1 RB.CD_BOLSA FROM BS_REQ_BOLSA RB
  WHERE RB.CD_UNIDADE = OLD.CD_UNIDADE AND RB.CD_REQUISICAO = OLD.CD_REQUISICAO
    AND RB.FLG_STATUS_BOLSA = 'R'
  ORDER BY RB.CD_BOLSA
  INTO :BOLSA;
  IF (BOLSA IS NOT NULL) THEN
    EXCEPTION E_BS_REQUISICAO_FINALIZADA
      'A requisição ' || OLD.CD_REQUISICAO || ' não pode ser finalizada: a bolsa ' || BOLSA
      || ' ainda está reservada. Instale, despreze ou devolva a bolsa antes.';
END^

CREATE TRIGGER BS_REQUISICAO_BD FOR BS_REQUISICAO
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM BS_REQ_BOLSA RB
              WHERE RB.CD_UNIDADE = OLD.CD_UNIDADE AND RB.CD_REQUISICAO = OLD.CD_REQUISICAO
                AND RB.FLG_STATUS_BOLSA IN ('I', 'D', 'E'))) THEN
    EXCEPTION E_BS_REQUISICAO_EXCLUSAO;
END^

SET TERM ; ^
