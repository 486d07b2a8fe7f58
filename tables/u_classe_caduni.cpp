/*
 * Maps a query kind to SELECT text over CADUNI. Kinds 0 to 4 and 11 share the full base text with
 * its descriptions and differ in their condition; the others are complete statements with a
 * shorter column list, for which the joined columns below are not available. Parameters stay named
 * in the text and must be bound before it runs. An unknown kind gives an empty string.
 */
#include "tables/u_classe_caduni.h"

namespace {
// The joins are LEFT joins, so a unit with an empty or unmatched code still appears, with null
// descriptions. LEITO_SITUACAO is joined twice, as LI for the situation after admission and LA for
// the one after discharge, and CADUNI joins itself as UC to name the registration unit. Conditions
// appended to this text must use the prefix U, since CD_UNIDADE and NOMEFANTASIA exist in both U
// and UC.
const QString Base =
    QStringLiteral("SELECT U.*, M.MUNICIPIO, M.UF AS ESTADO, M.UF, F.DESCRICAO AS FLUXO, P.DESCRICAO AS "
                   "PRESTADOR, T.DESCRICAO AS TIPO, R.DESCRICAO AS TURNO, A.NOME AS AUDITOR, "
                   "LI.DE_LEITO_SITUACAO AS DE_LEITO_SITU_APOS_INTER, LA.DE_LEITO_SITUACAO AS "
                   "DE_LEITO_SITU_APOS_ALTA, UC.NOMEFANTASIA AS DE_UNIDADE_CADASTRO FROM CADUNI U LEFT JOIN "
                   "CADMUN M ON M.CD_MUNICIPIO = U.CD_MUNICIPIO LEFT JOIN FLUXO F ON F.CD_FLUXO = "
                   "U.CD_FLUXO LEFT JOIN TIPOPRESTADOR P ON P.CD_TIPOPREST = U.CD_TIPOPREST LEFT JOIN "
                   "TIPOUNI T ON T.CD_TIPOUNI = U.CD_TIPOUNI LEFT JOIN TURNO R ON R.CD_TURNO = U.CD_TURNO "
                   "LEFT JOIN CADMEDICO A ON A.CD_MEDICO = U.CD_AUDITOR LEFT JOIN LEITO_SITUACAO LI ON "
                   "LI.CD_LEITO_SITUACAO = U.CD_LEITO_SITU_APOS_INTER LEFT JOIN LEITO_SITUACAO LA ON "
                   "LA.CD_LEITO_SITUACAO = U.CD_LEITO_SITU_APOS_ALTA LEFT JOIN CADUNI UC ON UC.CD_UNIDADE = "
                   "U.CD_UNIDADE_CADASTRO ");

// The arguments run: column, label, mask, required flag, condition, message for that condition,
// and size. CD_UNIDADE and CNES are the two columns with a condition; CNES has its required flag
// off, so its obligation rests on the condition and message alone.
const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_UNIDADE", "Código", QString(), true, "VALUE IS NOT NULL",
                        "O Código da Unidade é obrigatório!"),
    TRegraCampo::Padrao("RAZAOSOCIAL", "Razão Social", QString(), false, QString(), QString(), 80),
    TRegraCampo::Padrao("NOMEFANTASIA", "Nome Fantasia", QString(), false, QString(), QString(), 80),
    TRegraCampo::Padrao("ID", "Tipo", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("CGC", "CNPJ", MascaraCnpj, false, QString(), QString(), 20),
    TRegraCampo::Padrao("LOGRADOURO", "Endereço", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("NUMERO", "Número", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("COMPLEMENTO", "Complemento", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("BAIRRO", "Bairro", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("TEL", "Telefone", MascaraFone, false, QString(), QString(), 40),
    TRegraCampo::Padrao("CEP", "CEP", MascaraCep, false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_MUNICIPIO", "Cod. Município", QString(), false, QString(), QString(), 7),
    TRegraCampo::Padrao("UF", "UF", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("CD_TIPOPREST", "Tipo Prestador", QString(), false),
    TRegraCampo::Padrao("CD_TIPOUNI", "Tipo Unidade", QString(), false),
    TRegraCampo::Padrao("CD_TURNO", "Turno Atendimento", QString(), false),
    TRegraCampo::Padrao("CD_FLUXO", "Fluxo Clientela", QString(), false),
    TRegraCampo::Padrao("FOLHAS", "Folhas", QString(), false, QString(), QString(), 4),
    TRegraCampo::Padrao("IR", "IR", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("DISTSANITARIO", "Distr.", QString(), false, QString(), QString(), 4),
    TRegraCampo::Padrao("REGIAO", "Região", QString(), false, QString(), QString(), 4),
    TRegraCampo::Padrao("NOMEBANCO", "Banco", QString(), false, QString(), QString(), 20),
    TRegraCampo::Padrao("CONTACORRENTE", "Conta Corrente", QString(), false, QString(), QString(), 15),
    TRegraCampo::Padrao("CONTRATO", "Contrato", QString(), false, QString(), QString(), 20),
    TRegraCampo::Padrao("DATAPUBLICACAO", "Data Publicação", MascaraData, false),
    TRegraCampo::Padrao("DATAPREENCHIMENTO", "Data Preenchimento", MascaraData, false),
    TRegraCampo::Padrao("CONSMEDICO", "Consultório Médico", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("EQUIPODONT", "Equipe Odonto", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("SGESSO", "Sala Gesso", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("SPEQCIR", "Sala Pequena Cirurgia", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("SCIRAMB", "Sala Cirurgia Ambulatorial", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("QUANT", "...", QString(), false),
    TRegraCampo::Padrao("HORAS", "...", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("AGENCIA", "Agência", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("PROF", "Profissional Responsável", QString(), false, QString(), QString(), 50),
    TRegraCampo::Padrao("GESTOR", "Gestor", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("DIR", "DIR", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("ENDERECODIR", "Endereço DIR", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("FLG_MATRIZ", "Matriz", QString(), false),
    TRegraCampo::Padrao("FLG_RECEBE_ARQ_MATRIZ", "Recebe Transf. Matriz", QString(), false),
    TRegraCampo::Padrao("CD_MATRIZ", "Código Matriz", QString(), false),
    TRegraCampo::Padrao("CNES", "CNES", QString(), false, "VALUE IS NOT NULL", "O número do CNES é obrigatório!"),
    TRegraCampo::Padrao("CPF_PROF", "CPF Profissional", QString(), false, QString(), QString(), 14),
    TRegraCampo::Padrao("CNS_PROF", "CNS Profissional", QString(), false, QString(), QString(), 15),
    TRegraCampo::Padrao("CPF_DIRETOR_CLINICO", "CPF Diretor Clínico", QString(), false, QString(), QString(), 14),
    TRegraCampo::Padrao("CGC_PREST_SERV", "CNPJ Prest.Serviço", QString(), false, QString(), QString(), 18),
    TRegraCampo::Padrao("CGC_MANTENEDORA", "CNPJ Mantenedora", QString(), false, QString(), QString(), 18),
    TRegraCampo::Padrao("FIDESIVE", "FIDES/IVE %", QString(), false),
    TRegraCampo::Padrao("URGEMERG", "Urgência/Emergência %", QString(), true),
    TRegraCampo::Padrao("ORGAOEMISSOR", "Orgão Emissor", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("ORGAOLOCAL", "Orgão Local", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_AUDITOR", "Cód.Auditor", QString(), false, QString(), QString(), 7),
    TRegraCampo::Padrao("CD_LEITO_SITU_APOS_INTER", "Cód.Situação Leito Após Internação", QString(), false),
    TRegraCampo::Padrao("CD_LEITO_SITU_APOS_ALTA", "Cód.Situação Leito Após Alta", QString(), false),
    TRegraCampo::Padrao("FLG_BLOQUEIA_LEITO_INTER", "Bloquear Leito na Internação", QString(), false, QString(),
                        QString(), 7)};

const QStringList Chaves = {"CD_UNIDADE"};
// These names repeat the aliases that the base text gives to columns of the joined tables. An
// alias renamed there has to be renamed here too.
const QStringList Juntadas = {"MUNICIPIO",
                              "UF",
                              "ESTADO",
                              "FLUXO",
                              "PRESTADOR",
                              "TIPO",
                              "TURNO",
                              "AUDITOR",
                              "DE_LEITO_SITU_APOS_INTER",
                              "DE_LEITO_SITU_APOS_ALTA",
                              "DE_UNIDADE_CADASTRO"};
} // namespace

QString TCaduni::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0: return Base;
    // Gives the columns of the full query without rows, provided no unit has the code -1.
    case 1: return Base + " WHERE U.CD_UNIDADE = -1";
    case 2: return Base + " WHERE U.CD_UNIDADE = :CD_UNIDADE";
    // One value is tried both as unit code and as CNES, so two units can come back. Binding 12
    // finds unit 12 and also a unit 40 whose CNES is 12; the descending order puts unit 40 first,
    // which matters to a caller that reads just the first row.
    case 3: return Base + QStringLiteral(" WHERE U.CD_UNIDADE = :CNES OR U.CNES = :CNES ORDER BY U.CD_UNIDADE DESC");
    // The text adds no wildcards: the bound value must carry its own %, otherwise LIKE compares
    // against the whole name.
    case 4: return Base + " WHERE U.NOMEFANTASIA LIKE :NOMEFANTASIA";
    case 5:
        // ORDER BY 9 means the ninth column, the unnamed count of rows in EX_REQUISICAO, so units
        // with the most requests come first. A column inserted before the count would silently
        // change the sort. In standard SQL a null operand makes the whole || result null, so a
        // unit without NUMERO has a null ENDERECO even when LOGRADOURO is filled.
        return QStringLiteral("SELECT A.CD_UNIDADE, A.NOMEFANTASIA, A.CGC, A.LOGRADOURO||' '||A.NUMERO AS ENDERECO, "
                              "A.COMPLEMENTO, A.BAIRRO||'   CEP: '||A.CEP AS BAIRRO, A.TEL AS TELEFONE, A.CNES, "
                              "(SELECT COUNT(*) FROM EX_REQUISICAO WHERE CD_UNIDADE = A.CD_UNIDADE) FROM CADUNI A "
                              "ORDER BY 9 DESC ");
    case 6:
        // A null FLG_ATIVO fails this test, so such a unit is left out here although kind 12
        // accepts it. The row order is unspecified.
        return QStringLiteral("SELECT CD_UNIDADE, RAZAOSOCIAL,NOMEFANTASIA, CNES, CD_UNIDADE_CADASTRO FROM CADUNI "
                              "WHERE (FLG_ATIVO='S') ");
    case 7: return QStringLiteral("SELECT CD_AUDITOR, CD_UNIDADE_CADASTRO FROM CADUNI WHERE CD_UNIDADE = :CD_UNIDADE");
    case 8:
        // The INNER JOIN limits the list to units linked to the user in USUARIO_UNIDADE; a user
        // without links gets an empty list, not all units.
        return QStringLiteral("SELECT U.CD_UNIDADE, U.NOMEFANTASIA, U.CNES, U.CD_UNIDADE_CADASTRO FROM CADUNI U INNER "
                              "JOIN USUARIO_UNIDADE UU ON UU.CD_UNIDADE = U.CD_UNIDADE WHERE (UU.CODIGO = :CODIGO) AND "
                              "(U.FLG_ATIVO='S') ORDER BY U.NOMEFANTASIA ");
    case 9:
        // Returns active and inactive units alike and includes FLG_ATIVO so the caller can tell
        // them apart. Unlike kind 9 of CADUNI_PSF or CADUNI_INE, it is not the base text.
        return QStringLiteral("SELECT CD_UNIDADE, RAZAOSOCIAL, NOMEFANTASIA, CNES, CD_UNIDADE_CADASTRO, FLG_ATIVO FROM "
                              "CADUNI");
    case 10:
        // CHK is a constant, so every row starts out as 'S'; the cast fixes it at one character.
        // The comparison drops units whose CNES is null or at most 9999: 9999 is out, 10000 is in.
        // FLG_ATIVO is not looked at.
        return QStringLiteral("SELECT DISTINCT CD_UNIDADE, NOMEFANTASIA, CNES, CAST('S' AS CHAR(1)) AS CHK FROM CADUNI "
                              "WHERE CNES > 9999");
    // Matches CNES alone, whereas kind 3 also accepts the value as a unit code.
    case 11: return Base + " WHERE U.CNES = :CNES";
    case 12:
        // The list of kind 10 narrowed to active units and sorted by name. COALESCE counts a null
        // FLG_ATIVO as 'S', so a unit with no flag stays in and one marked 'N' drops out.
        return QStringLiteral("SELECT CD_UNIDADE, NOMEFANTASIA, CNES, CAST('S' AS CHAR(1)) AS CHK FROM CADUNI WHERE "
                              "(CNES > 9999) AND (COALESCE(FLG_ATIVO, 'S') = 'S') ORDER BY NOMEFANTASIA ");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCaduni, Regras, Chaves, Juntadas)
