/*
 * Holds the query texts and field rules of the health professionals. Get_SQL delegates to Texto,
 * which adds a filter to the base text B, except for one self-contained text that lists staffing.
 * The rules, key and joined columns go to the shared class macro.
 */
#include "tables/u_classe_cadmedico.h"

namespace {

// Base text B. Ends with a blank.
const QString B =
    QStringLiteral("SELECT M.*, C.DE_CBO, E.ESPECIFICACAO, V.DE_TIPO_VINCULO, A.DE_TIPO_ATO FROM CADMEDICO M LEFT JOIN "
                   "ESPECIALIDADES E ON E.CD_ESPEC = M.CARGO LEFT JOIN TU_CBO C ON C.CD_CBO = E.CD_CBO LEFT JOIN "
                   "TIPO_VINCULO V ON V.CD_TIPO_VINCULO = M.CD_TIPO_VINCULO LEFT JOIN TIPO_ATO A ON A.CD_TIPO_ATO = "
                   "M.CD_TIPO_ATO ");

// A number without a case, 5 among them, gives an empty string.
QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE M.CD_MEDICO IS NULL ";
    case 2: return B + " WHERE M.CD_MEDICO = :CD_MEDICO ";
    // Either document is enough to match, so several professionals can come back; the descending
    // order puts the highest code first.
    case 3: return B + " WHERE M.CPF = :CPF OR M.CNS = :CNS " + "ORDER BY M.CD_MEDICO DESC";
    case 4: return B + " WHERE M.NOME LIKE :NOME ";
    case 6: return B + " WHERE M.NOME = :NOME ";
    // ESPECIALIDADES is joined twice: EC follows the contract specialty in M.CARGO, EL the
    // specialty of the staffing row. A professional with three staffing rows appears three times;
    // one with none still appears once, with the LOTACAO columns null.
    case 7:
        // One row per staffing row of each professional in the range.
        return "SELECT M.*, EC.CD_CBO AS CONTRATO_CBO, EC.ESPECIFICACAO AS CONTRATO_ESPECIALIDADE, "
               "V.DE_TIPO_VINCULO, U.NOMEFANTASIA AS LOTACAO_UNIDADE, EL.ESPECIFICACAO AS "
               "LOTACAO_ESPECIALIDADE, EL.CD_CBO AS LOTACAO_CBO FROM CADMEDICO M "
               "LEFT JOIN ESPECIALIDADES EC ON EC.CD_ESPEC = M.CARGO "
               "LEFT JOIN TIPO_VINCULO V ON V.CD_TIPO_VINCULO = M.CD_TIPO_VINCULO "
               "LEFT JOIN UNIDADE_PROF_ESPEC UPE ON UPE.CD_MEDICO = M.CD_MEDICO "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = UPE.CD_UNIDADE "
               "LEFT JOIN ESPECIALIDADES EL ON EL.CD_ESPEC = UPE.CD_ESPEC "
               "WHERE M.CD_MEDICO BETWEEN :CD_MEDICO1 AND :CD_MEDICO2 ORDER BY M.CD_MEDICO";
    default: return {};
    }
}

// The list is a function static, so it is built on the first call and then reused.
const TRegrasCampo &Regras()
{
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    // Takes the size before the mask, unlike Padrao, so most entries can stop after the size. It
    // fixes the fourth argument at false, which is why CD_MEDICO calls Padrao directly.
    auto r = [](const char *c, const QString &label, int tamanho = -1, const QString &mascara = {},
                const QString &restricao = {}, const QString &mensagem = {}) {
        return TRegraCampo::Padrao(c, label, mascara, false, restricao, mensagem, tamanho);
    };
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_MEDICO", "Código", {}, true, {}, {}, 7),
        r("NOME", "Nome do Profissional", 60),
        r("CARGO", "CARGO", 3),
        r("ENDERECO", "Endereço", 60),
        r("CIDADE", "Cidade", 60),
        r("FONE", "Telefone", 14, "!\\(999\\)9999-9999;1;_"),
        r("QTDE", "Qtd.Consultas"),
        r("TIPCODIGO", "Conselho", 10),
        r("ABREVIACAO", "Tratamento", 25),
        r("CNS", "CNS", 15),
        r("CPF", "CPF", 14),
        r("NUMEROCR", "Nº Conselho", 15),
        r("UFCR", "Nº Conselho", 2),
        r("CD_TIPO_VINCULO", "Tipo Vínculo", 2),
        r("CD_TIPO_ATO", "Tipo Ato", 2),
        r("FLG_TIPO", "Tipo", 1, {}, "(FLG_TIPO = 'P') OR (FLG_TIPO = 'S') OR (FLG_TIPO = 'O') OR (FLG_TIPO = 'B')",
          "Tipo de Cadastro Inválido!"),
        r("FLG_CREDOR", "Credor", 1),
        r("DT_ADMISSAO", "Data Admissão", -1, data),
        r("DT_DEMISSAO", "Data Demissão", -1, data),
        r("FLG_ATIVO", "Ativo", 1, {}, "(FLG_ATIVO = 'T') OR (FLG_ATIVO = 'F')", "Tipo Inválido!"),
    };
    return regras;
}

const QStringList Chaves = {"CD_MEDICO"};
// DE_CBO is reached through the specialty: M.CARGO finds E, and E.CD_CBO finds C. A professional
// without a matching specialty therefore has both ESPECIFICACAO and DE_CBO null.
const QStringList Juntadas = {"ESPECIFICACAO", "DE_TIPO_VINCULO", "DE_TIPO_ATO", "DE_CBO"};

} // namespace

QString TCadmedico::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TCadmedico, Regras(), Chaves, Juntadas)
