/* The first rows of a new installation, after "bancosangue cria-bancos" made the health
   database empty: the municipality, its settings row, the first health unit, and the
   first administrator of the module, who then registers the other users, profiles and
   rights on the module's own screens. In a health system whose shared register already
   has the municipality, the units and the users, skip this file.

   Copy it, replace the example values (a municipality's IBGE code, its name and state,
   the unit's name and CNES, the administrator's login and name: the portal names the
   user by CODIGO, so give the administrator the code the portal gives that person), and
   run it as SYSDBA on the health database, for example:

     isql-fb -user SYSDBA servidor/3050:/var/lib/bancosangue/health.fdb -i primeiro-acesso.sql

   SENHA "*" opens nothing: this module checks no password, the portal signs users in. */

INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF, CEP) VALUES ('3509502', 'CAMPINAS', 'SP', '13000-000');

INSERT INTO DADOSMUNICIPIOS (CONT, CLIENTE, MUNICIPIO, ESTADO, FLG_CADSOCIAL_ACENTOS, FLG_PRONT_FISICO,
  FLG_LIBERA_SETOR, FLG_REPLICA_USOMUN, FLG_CNS_BARRAMENTO, FLG_ESTOQUE_RECEITA, CD_UNIDADE_ESTOQUE)
VALUES (1, 'PREFEITURA MUNICIPAL DE CAMPINAS', 'CAMPINAS', 'SP', 'N', 'S', 'N', 'N', 'N', 'G', 1);

INSERT INTO CADUNI (CD_UNIDADE, RAZAOSOCIAL, NOMEFANTASIA, CD_MUNICIPIO, CNES, URGEMERG, FLG_ATIVO)
VALUES (1, 'HEMOCENTRO MUNICIPAL DE CAMPINAS', 'HEMOCENTRO MUNICIPAL', '3509502', 2022001, 0, 'S');

INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, FLG_PERFIL, DE_CARGO, PERMITE_PUBLICAR_REL, FLG_VERIFICAR_SENHA)
VALUES (1, 'admin', 'ADMINISTRADOR DO BANCO DE SANGUE', '*', 'N', 'ADMINISTRADOR', 'S', 'F');
INSERT INTO USUARIO_UNIDADE (CODIGO, CD_UNIDADE) VALUES (1, 1);

/* Every option of the module, with every right, for the administrator (CODIGO 1 above). */
INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC)
  SELECT 1, O.OPCAO, 'BS', 'S', 'S', 'S' FROM (
    SELECT CAST('acModulo_BS' AS VARCHAR(80)) AS OPCAO FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Aborh' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Origem' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Tp_Componente' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Tp_Requisicao' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Tp_Atendimento' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Tp_Cirurgia' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Tp_Exclusao' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Motivo_Exclusao' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Doador' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Funcionarios' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Pacientes' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Cad_Pacientes_Flutuante' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Doacao' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Entrada_Bolsa' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Requisicao' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Rel_Etq_Bolsa' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Rel_Bolsas_Estoque' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Rel_Entrada_Bolsas' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Rel_Bolsas_Instaladas' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Rel_Bolsas_Excluidas' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Rel_Doacoes' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Troca_Unidade' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Usuario' FROM RDB$DATABASE
    UNION ALL SELECT 'Bs_Perfil' FROM RDB$DATABASE
    UNION ALL SELECT 'Cad_Pacientes' FROM RDB$DATABASE
    UNION ALL SELECT 'Cad_Pacientes_Flutuante' FROM RDB$DATABASE
    UNION ALL SELECT 'Cad_Anexos_Paciente' FROM RDB$DATABASE
    UNION ALL SELECT 'Cad_Outros_Medicamentos' FROM RDB$DATABASE
    UNION ALL SELECT 'Cad_Troca_Prontuario' FROM RDB$DATABASE
    UNION ALL SELECT 'acCadMunicipio' FROM RDB$DATABASE
    UNION ALL SELECT 'acCadBairro' FROM RDB$DATABASE
    UNION ALL SELECT 'acCadLogradouro' FROM RDB$DATABASE) O;

COMMIT;
