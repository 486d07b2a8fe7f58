/*
 * Builds the queries for the settings table DADOSMUNICIPIOS and a long list of rules for its
 * columns. Get_SQL picks the full joined query, the same query fixed to the row with CONT = 1, or
 * a short one for the site settings. The rules come from the local helper Regra, which keeps "not
 * given" apart from "given as empty or zero" through optional values. The key default, the key
 * rule and the literal 1 in the queries all depend on the same convention that the settings live
 * in row 1.
 */
#include "tables/u_classe_dadosmunicipios.h"

#include <optional>

namespace {
// LEFT joins matter here because there is a single settings row: with an inner join, one unset
// unit, status or professional would make the whole row vanish. CADUNI is joined twice and
// ENCA_STATUS five times, once for each column that points to them, so each description gets an
// alias of its own. A pointer that is null or finds no match yields a null description and nothing
// else changes.
const QString Base =
    QStringLiteral("SELECT D.*, U.NOMEFANTASIA AS ESTOQUE, U2.NOMEFANTASIA AS INTERNA, S.DE_ENCA_STATUS, "
                   "S1.DE_ENCA_STATUS AS DE_ENCA_STATUS_RESULTADO, S2.DE_ENCA_STATUS AS DE_STATUS_GUIA_AGENDADA, "
                   "S3.DE_ENCA_STATUS AS DE_STATUS_INICIAL_GUIA, S4.DE_ENCA_STATUS AS DE_STATUS_AGENDA_EXCLUIDA, "
                   "M.NOME AS MEDICO_FAT_SADT FROM DADOSMUNICIPIOS D "
                   "LEFT JOIN CADUNI U ON U.CD_UNIDADE = D.CD_UNIDADE_ESTOQUE "
                   "LEFT JOIN CADUNI U2 ON U2.CD_UNIDADE = D.CD_UNIDADE_INTERNA "
                   "LEFT JOIN ENCA_STATUS S ON S.ID_ENCA_STATUS = D.ID_ENCA_STATUS "
                   "LEFT JOIN ENCA_STATUS S1 ON S1.ID_ENCA_STATUS = D.ID_ENCA_STATUS_RESULTADO "
                   "LEFT JOIN ENCA_STATUS S2 ON S2.ID_ENCA_STATUS = D.ID_STATUS_GUIA_AGENDADA "
                   "LEFT JOIN ENCA_STATUS S3 ON S3.ID_ENCA_STATUS = D.ID_ENCA_STATUS_INICIAL "
                   "LEFT JOIN ENCA_STATUS S4 ON S4.ID_ENCA_STATUS = D.ID_STATUS_GUIA_AGEND_EXC "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = D.CD_MEDICO_FAT_SADT");

// A rule of this class: the label and the required flag always, the rest only when
// given (a size is set on a field of any type).
TRegraCampo Regra(const QString &chave, const QString &label, std::optional<QString> mascara = {},
                  bool obrigatorio = false, std::optional<QString> restricao = {}, std::optional<int> tamanho = {},
                  std::optional<QString> padrao = {})
{
    // Starts from an empty rule, so a property that is not assigned below stays as TRegraCampo's
    // own defaults leave it.
    TRegraCampo r;
    // The column name is what links the rule to its field, so it must be spelled as the query
    // returns it.
    r.chave = chave;
    r.displayLabel = label;
    // An omitted mask leaves the optional empty, which says nothing about the mask. Passing an
    // empty QString would be different: the optional would then hold a value, namely a blank mask.
    r.editMask = mascara;
    // The constraint is SQL-like text about VALUE, handed on unchanged and not evaluated here.
    // CONT and CLIENTE are the two rules that give one.
    r.customConstraint = restricao;
    // This parameter is a plain bool, so the rule states it even when the caller leaves it out:
    // the default false is a definite "not required", not a "leave as it is".
    r.required = obrigatorio;
    // Zero counts as a given size, since an optional holding 0 is not empty. QTD_BLOCK_FARMA
    // passes 0 and so has a size in its rule, while BRASAO passes nothing and has none.
    r.size = tamanho;
    // Only CONT passes a default expression, the text 1, which is the value the single-row queries
    // below look for. Changing it would create settings rows that those queries do not find.
    r.defaultExpression = padrao;
    return r;
}

// Only CONT is required; CLIENTE has a not-null constraint but its required flag stays false, so
// the two checks are independent. From BRASAO on the label simply repeats the column name, and
// from FLG_RECUPERA_REQUISICAO on each rule also gives a size, for example 1 for the FLG columns
// and 15 for the SENHA_LIBERAR ones. In the two date masks the doubled backslash is one backslash
// in the resulting string, which makes the slash after it a literal character. Empty braces hold
// the place of an argument that is not given.
const TRegrasCampo Regras = {
    Regra("CONT", "Código", {}, true, "VALUE IS NOT NULL", {}, "1"),
    Regra("CLIENTE", "Cliente", {}, false, "VALUE IS NOT NULL", {}, {}),
    Regra("MUNICIPIO", "Município", {}, false, {}, {}, {}),
    Regra("ENDERECO", "Endereço", {}, false, {}, {}, {}),
    Regra("BAIRRO", "Bairro", {}, false, {}, {}, {}),
    Regra("CEP", "CEP", MascaraCep, false, {}, {}, {}),
    Regra("ESTADO", "UF", {}, false, {}, {}, {}),
    Regra("FONE", "Telefone", MascaraFone, false, {}, {}, {}),
    Regra("FAX", "FAX", MascaraFone, false, {}, {}, {}),
    Regra("CGC", "CNPJ", MascaraCnpj, false, {}, {}, {}),
    Regra("SITE", "Endereço eletrônico", {}, false, {}, {}, {}),
    Regra("EMAIL", "Email", {}, false, {}, {}, {}),
    Regra("FA_IMP", "Tipo Impressão da F.A.", {}, false, {}, {}, {}),
    Regra("FLAG_ARREDONDA_EXAME", "Arredondar Resultado Exame", {}, false, {}, {}, {}),
    Regra("FLAG_ATU_HORA_FA", "Atualizar Hora da F.A. na impressão", {}, false, {}, {}, {}),
    Regra("FLAG_BLOQUEAR_MEDICAMENTOS", "Bloquear Medicamentos", {}, false, {}, {}, {}),
    Regra("SENHA_LIBERAR_MED", "Senha Liberação Medicamentos", {}, false, {}, {}, {}),
    Regra("FLAG_RETORNO_1", "Tipo Retorno", {}, false, {}, {}, {}),
    Regra("FLAG_RETORNO_2", "Período Retorno", {}, false, {}, {}, {}),
    Regra("FLAG_RETORNO_3", "Intercalar Retorno/Consulta", {}, false, {}, {}, {}),
    Regra("FLAG_AGENDA_TIPO_HORA", "Tipo Hora Agendamento", {}, false, {}, {}, {}),
    Regra("BACKUP", "Data Último Backup", {}, false, {}, {}, {}),
    Regra("FLG_BLOCK_FARMA", "Bloqueia Lançamento", {}, false, {}, {}, {}),
    Regra("DT_BLOCK_FARMA_INI", "Bloqueio Lançamento Dt.Inicial", QStringLiteral("!99\\/99\\/9999;1;_"), false, {}, {},
          {}),
    Regra("DT_BLOCK_FARMA_FIM", "Bloqueio Lançamento Dt.Final", QStringLiteral("!99\\/99\\/9999;1;_"), false, {}, {},
          {}),
    Regra("QTD_BLOCK_FARMA", "Bloqueio Lançamento Dias/Meses", {}, false, {}, 0, {}),
    Regra("BRASAO", "BRASAO"),
    Regra("FLG_CADSOCIAL_ACENTOS", "FLG_CADSOCIAL_ACENTOS"),
    Regra("FLG_LOTE_AUTOMATICO", "FLG_LOTE_AUTOMATICO"),
    Regra("CD_UNIDADE_ESTOQUE", "CD_UNIDADE_ESTOQUE"),
    Regra("FLG_SALDO_NA_DATA", "FLG_SALDO_NA_DATA"),
    Regra("CD_UNIDADE_INTERNA", "CD_UNIDADE_INTERNA"),
    Regra("BACKUP_HORA", "BACKUP_HORA"),
    Regra("FLG_FAR_CARENCIA", "FLG_FAR_CARENCIA"),
    Regra("FLG_FAR_CONTROLE_LOTE", "FLG_FAR_CONTROLE_LOTE"),
    Regra("CONNECTION_TIMEOUT", "CONNECTION_TIMEOUT"),
    Regra("ID_STATUS_GUIA_AGENDADA", "ID_STATUS_GUIA_AGENDADA"),
    Regra("WS_DATA", "WS_DATA"),
    Regra("FLAG_BLOQUEAR_MUNICIPIO", "FLAG_BLOQUEAR_MUNICIPIO"),
    Regra("FLAG_AGENDA_FA", "FLAG_AGENDA_FA"),
    Regra("FLAG_AC_UNIDADE", "FLAG_AC_UNIDADE"),
    Regra("FLAG_ORDEM_FA", "FLAG_ORDEM_FA"),
    Regra("ID_ENCA_STATUS", "ID_ENCA_STATUS"),
    Regra("ID_ENCA_STATUS_RESULTADO", "ID_ENCA_STATUS_RESULTADO"),
    Regra("LAB_REQ_DIA", "LAB_REQ_DIA"),
    Regra("LAB_EXA_DIA_GERAL", "LAB_EXA_DIA_GERAL"),
    Regra("LAB_REQ_DIA_SOLIC", "LAB_REQ_DIA_SOLIC"),
    Regra("LAB_EXA_DIA_DOM", "LAB_EXA_DIA_DOM"),
    Regra("LAB_EXA_DIA_SEG", "LAB_EXA_DIA_SEG"),
    Regra("LAB_EXA_DIA_TER", "LAB_EXA_DIA_TER"),
    Regra("LAB_EXA_DIA_QUA", "LAB_EXA_DIA_QUA"),
    Regra("LAB_EXA_DIA_QUI", "LAB_EXA_DIA_QUI"),
    Regra("LAB_EXA_DIA_SEX", "LAB_EXA_DIA_SEX"),
    Regra("LAB_EXA_DIA_SAB", "LAB_EXA_DIA_SAB"),
    Regra("FLG_SITE_PADRAO", "FLG_SITE_PADRAO"),
    Regra("ID_ENCA_STATUS_INICIAL", "ID_ENCA_STATUS_INICIAL"),
    Regra("AGT_CD_MOTORISTA", "AGT_CD_MOTORISTA"),
    Regra("AGT_CD_VEICULO", "AGT_CD_VEICULO"),
    Regra("FLG_RECUPERA_REQUISICAO", "FLG_RECUPERA_REQUISICAO", {}, false, {}, 1),
    Regra("FLG_CNS_BPI", "FLG_CNS_BPI", {}, false, {}, 1),
    Regra("FLG_REPLICA_USOMUN", "FLG_REPLICA_USOMUN", {}, false, {}, 1),
    Regra("FLG_LIBERA_SADT", "FLG_LIBERA_SADT", {}, false, {}, 1),
    Regra("FLG_OBRIGA_TIPOATEND_FA", "FLG_OBRIGA_TIPOATEND_FA", {}, false, {}, 1),
    Regra("FLG_OBRIGA_TIPOLANCTO", "FLG_OBRIGA_TIPOLANCTO", {}, false, {}, 1),
    Regra("FLG_AGENDAR_OUTRA_UNIDADE", "FLG_AGENDAR_OUTRA_UNIDADE", {}, false, {}, 1),
    Regra("FLG_USAR_PAINEL", "FLG_USAR_PAINEL", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE1", "FLG_MOSTRAR_SITE1", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE2", "FLG_MOSTRAR_SITE2", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE3", "FLG_MOSTRAR_SITE3", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE4", "FLG_MOSTRAR_SITE4", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE5", "FLG_MOSTRAR_SITE5", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE6", "FLG_MOSTRAR_SITE6", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE7", "FLG_MOSTRAR_SITE7", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE8", "FLG_MOSTRAR_SITE8", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE9", "FLG_MOSTRAR_SITE9", {}, false, {}, 1),
    Regra("FLG_MOSTRAR_SITE10", "FLG_MOSTRAR_SITE10", {}, false, {}, 1),
    Regra("FLG_CD_INTERNACAO", "FLG_CD_INTERNACAO", {}, false, {}, 1),
    Regra("FLG_LOTE_0", "FLG_LOTE_0", {}, false, {}, 1),
    Regra("FLG_BLOQUEIO_COMPETENCIA", "FLG_BLOQUEIO_COMPETENCIA", {}, false, {}, 1),
    Regra("FLG_GUIA_UNIDADE", "FLG_GUIA_UNIDADE", {}, false, {}, 1),
    Regra("FLG_GUIA_REGULACAO", "FLG_GUIA_REGULACAO", {}, false, {}, 1),
    Regra("FLG_SOMENTE_CONFERIDO", "FLG_SOMENTE_CONFERIDO", {}, false, {}, 1),
    Regra("FLG_CIND_FORCA_ANAMNESE", "FLG_CIND_FORCA_ANAMNESE", {}, false, {}, 1),
    Regra("FLG_CIND_FORCA_CONDUTA", "FLG_CIND_FORCA_CONDUTA", {}, false, {}, 1),
    Regra("FLG_CIND_FORCA_CID", "FLG_CIND_FORCA_CID", {}, false, {}, 1),
    Regra("FLG_CODO_FORCA_ANAMNESE", "FLG_CODO_FORCA_ANAMNESE", {}, false, {}, 1),
    Regra("FLG_CODO_FORCA_CONDUTA", "FLG_CODO_FORCA_CONDUTA", {}, false, {}, 1),
    Regra("FLG_CODO_FORCA_CID", "FLG_CODO_FORCA_CID", {}, false, {}, 1),
    Regra("FLG_CSOC_FORCA_ANAMNESE", "FLG_CSOC_FORCA_ANAMNESE", {}, false, {}, 1),
    Regra("FLG_CSOC_FORCA_CONDUTA", "FLG_CSOC_FORCA_CONDUTA", {}, false, {}, 1),
    Regra("FLG_CPERMITE_REABRIR_CONSULTA", "FLG_CPERMITE_REABRIR_CONSULTA", {}, false, {}, 1),
    Regra("FLG_HISTORICO_FA", "FLG_HISTORICO_FA", {}, false, {}, 1),
    Regra("FLG_LOG_SQL", "FLG_LOG_SQL", {}, false, {}, 1),
    Regra("FLG_VIAGEM_NOME_ACOMP", "FLG_VIAGEM_NOME_ACOMP", {}, false, {}, 1),
    Regra("FLG_PRONT_FISICO", "FLG_PRONT_FISICO", {}, false, {}, 1),
    Regra("FLG_ESTOQUE_RECEITA", "FLG_ESTOQUE_RECEITA", {}, false, {}, 1),
    Regra("FLG_PAINEL_SIMPLES", "FLG_PAINEL_SIMPLES", {}, false, {}, 1),
    Regra("FLG_FORCA_PRIMEIRO", "FLG_FORCA_PRIMEIRO", {}, false, {}, 1),
    Regra("FLG_FAP_FORA_CONSULTORIO", "FLG_FAP_FORA_CONSULTORIO", {}, false, {}, 1),
    Regra("FLG_ALTERA_CD_MEDICO", "FLG_ALTERA_CD_MEDICO", {}, false, {}, 1),
    Regra("FLG_BLOQUEAR_MUNICIPIO_AGENDA", "FLG_BLOQUEAR_MUNICIPIO_AGENDA", {}, false, {}, 1),
    Regra("FLG_CGER_ESUS", "FLG_CGER_ESUS", {}, false, {}, 1),
    Regra("FLG_BLOQUEAR_GESTANTE", "FLG_BLOQUEAR_GESTANTE", {}, false, {}, 1),
    Regra("FLG_BLOQUEAR_HORA_FA", "FLG_BLOQUEAR_HORA_FA", {}, false, {}, 1),
    Regra("FLG_FALTA_AGENDA", "FLG_FALTA_AGENDA", {}, false, {}, 1),
    Regra("FLG_CONFIRMAR_TRANSF", "FLG_CONFIRMAR_TRANSF", {}, false, {}, 1),
    Regra("FLG_CONFIRMAR_OBS", "FLG_CONFIRMAR_OBS", {}, false, {}, 1),
    Regra("FLG_AGETRANSP_TIPO", "FLG_AGETRANSP_TIPO", {}, false, {}, 1),
    Regra("FLG_AGC_DUPLICIDADE", "FLG_AGC_DUPLICIDADE", {}, false, {}, 1),
    Regra("FLG_AGC_FUTURO", "FLG_AGC_FUTURO", {}, false, {}, 1),
    Regra("FLG_AGC_FALTA", "FLG_AGC_FALTA", {}, false, {}, 1),
    Regra("FLG_TRANSF_USUARIO", "FLG_TRANSF_USUARIO", {}, false, {}, 1),
    Regra("FLG_FATURA_SADT", "FLG_FATURA_SADT", {}, false, {}, 1),
    Regra("FLG_FA_TISS", "FLG_FA_TISS", {}, false, {}, 1),
    Regra("FLG_VIAGEM_UNIDADE", "FLG_VIAGEM_UNIDADE", {}, false, {}, 1),
    Regra("FLG_VALIDAR_LOTACAO", "FLG_VALIDAR_LOTACAO", {}, false, {}, 1),
    Regra("CD_MEDICO_AUTO", "CD_MEDICO_AUTO", {}, false, {}, 1),
    Regra("PRONTUARIO_SISAIH", "PRONTUARIO_SISAIH", {}, false, {}, 20),
    Regra("WS_REF", "WS_REF", {}, false, {}, 7),
    Regra("CD_MEDICO_FAT_SADT", "CD_MEDICO_FAT_SADT", {}, false, {}, 7),
    Regra("WS_LOCATION", "WS_LOCATION", {}, false, {}, 200),
    Regra("SENHA_LIBERAR_ENCA", "SENHA_LIBERAR_ENCA", {}, false, {}, 15),
    Regra("SENHA_LIBERAR_LABO", "SENHA_LIBERAR_LABO", {}, false, {}, 15),
    Regra("SENHA_LIBERAR_AGENDA", "SENHA_LIBERAR_AGENDA", {}, false, {}, 15),
    Regra("CNS_USUARIO", "CNS_USUARIO", {}, false, {}, 100),
    Regra("CNS_SENHA", "CNS_SENHA", {}, false, {}, 100),
    Regra("NOVO_SERVIDOR", "NOVO_SERVIDOR", {}, false, {}, 50),
};

// The same column that the queries compare with 1, so the key of the settings row is known without
// asking the database.
const QStringList Chaves = {"CONT"};
// These eight names come from the joined tables and are descriptions, not stored settings. Mind
// the close pairs: MEDICO_FAT_SADT is the professional's name, while CD_MEDICO_FAT_SADT is the
// stored code that has a rule above; likewise ESTOQUE is a unit's name and CD_UNIDADE_ESTOQUE its
// code. To change what is shown, the code is the column to write.
const QStringList Juntadas = {"ESTOQUE",
                              "INTERNA",
                              "DE_ENCA_STATUS",
                              "DE_ENCA_STATUS_RESULTADO",
                              "DE_STATUS_GUIA_AGENDADA",
                              "DE_STATUS_INICIAL_GUIA",
                              "DE_STATUS_AGENDA_EXCLUIDA",
                              "MEDICO_FAT_SADT"};
} // namespace

QString TDadosMunicipios::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    // No WHERE clause, so the number of rows is whatever the table holds; code that counts on
    // exactly the settings row should ask for kind 1 or 2.
    case 0:
    case 9: return Base;
    // Kind 1 is not an empty dataset here: it is the settings row, like kind 2.
    case 1:
    // The 1 is written into the text, so there is no parameter to bind before opening the query.
    // The D prefix is required, because Base names the table by that alias.
    case 2: return Base + " WHERE D.CONT = 1";
    // Reads just the site address, the show flags 1 to 8 and the default-site flag, with no joins.
    // None of the joined descriptions is present in this result, and neither is CONT, so the row
    // cannot be identified by its key from these columns.
    case 4:
        return QStringLiteral(
            "SELECT SITE, FLG_MOSTRAR_SITE1, FLG_MOSTRAR_SITE2, FLG_MOSTRAR_SITE3, FLG_MOSTRAR_SITE4, "
            "FLG_MOSTRAR_SITE5, FLG_MOSTRAR_SITE6, FLG_MOSTRAR_SITE7, FLG_MOSTRAR_SITE8, "
            "FLG_SITE_PADRAO FROM DADOSMUNICIPIOS WHERE CONT = 1");
    // Kind 3 has no query here and falls through to this null string together with the other
    // unlisted numbers.
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TDadosMunicipios, Regras, Chaves, Juntadas)
