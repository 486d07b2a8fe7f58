/*
 * Finds attached documents by the record they belong to, such as a patient, an appointment, a
 * requisition or a trip, and describes the columns of the register. Most kinds of Get_SQL filter
 * Base, which works out a type and a remark for display; kinds 8 and 11 read the table alone and
 * add a signature column.
 */
#include "tables/u_classe_documento_anexo.h"

namespace {
// The requisition is matched on unit and number together. Where one is found, the type becomes
// RADIOLOGIA and OBS is composed: number 12 with remark PE ends in "REQ: 12 OBS: PE". In SQL a
// null operand makes the whole concatenation null, so OBS then needs date and remark both filled.
const QString Base =
    QStringLiteral("SELECT DA.*, CASE WHEN R.RX_REQ_NUMERO IS NULL THEN T.DE_TIPO_ANEXO ELSE 'RADIOLOGIA' "
                   "END AS DE_TIPO_ANEXO, CASE WHEN R.RX_REQ_NUMERO IS NULL THEN DA.OBSERVACAO ELSE 'DATA: "
                   "'||R.DT_REQ||' -> REQ: '||R.RX_REQ_NUMERO||' OBS: '||DA.OBSERVACAO END AS OBS FROM "
                   "DOCUMENTO_ANEXO DA LEFT JOIN TIPO_ANEXO T ON T.ID_TIPO_ANEXO = DA.ID_TIPO_ANEXO LEFT "
                   "JOIN RX_REQUISICAO R ON R.CD_UNIDADE = DA.CD_UNIDADE AND R.RX_REQ_NUMERO = "
                   "DA.RX_REQ_NUMERO ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("ID_ANEXO", "ID_ANEXO", QString(), true),
    TRegraCampo::Padrao("NMATRICULA", "NMATRICULA", QString(), false),
    TRegraCampo::Padrao("DT_ANEXOU", "DT_ANEXOU", MascaraData, false),
    TRegraCampo::Padrao("ID_TIPO_ANEXO", "ID_TIPO_ANEXO", QString(), false),
    TRegraCampo::Padrao("CD_PROF", "CD_PROF", QString(), false),
    TRegraCampo::Padrao("NUMERO", "NUMERO", QString(), false, QString(), QString(), 20),
    TRegraCampo::Padrao("PAGINA", "PAGINA", QString(), false),
    TRegraCampo::Padrao("VALOR", "VALOR", QString(), false),
    TRegraCampo::Padrao("OBSERVACAO", "OBSERVACAO", QString(), false, QString(), QString(), 200),
    TRegraCampo::Padrao("FLAG_DIGITAL", "FLAG_DIGITAL", QString(), false, QString(), QString(), 1)};

const QStringList Chaves = {"ID_ANEXO"};
// Both are computed in Base. DE_TIPO_ANEXO and OBS are for display; the stored values are
// ID_TIPO_ANEXO and OBSERVACAO.
const QStringList Juntadas = {"DE_TIPO_ANEXO", "OBS"};
} // namespace

QString TDocumento_anexo::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE DA.ID_ANEXO IS NULL";
    case 2: return Base + " WHERE DA.ID_ANEXO = :ID_ANEXO";
    case 3: return Base + " WHERE DA.NMATRICULA = :NMATRICULA";
    case 4: return Base + " WHERE DA.NFICHA = :NFICHA";
    case 5: return Base + " WHERE DA.CD_AGENDA = :CD_AGENDA";
    case 6: return Base + QStringLiteral(" WHERE DA.CD_UNIDADE = :CD_UNIDADE AND DA.RX_REQ_NUMERO = :RX_REQ_NUMERO");
    // Also finds documents whose radiology requisition belongs to the patient, even if the
    // document itself carries no NMATRICULA. Without a requisition R is null and only the first
    // test can match.
    case 7: return Base + " WHERE DA.NMATRICULA = :NMATRICULA OR R.NMATRICULA = :NMATRICULA ";
    // ASSINATURA is a typed null: the result gains a binary column with no content from the
    // database. Kind 11 has the same shape but selects by CD_RX_PROF.
    case 8:
        return QStringLiteral("SELECT DA.*, CAST(NULL AS BLOB SUB_TYPE 0 SEGMENT SIZE 1024) AS ASSINATURA FROM "
                              "DOCUMENTO_ANEXO DA WHERE DA.CD_PROF IS NOT NULL");
    case 10: return Base + " WHERE DA.ID_ENCAMINHAMENTO = :ID_ENCAMINHAMENTO";
    case 11:
        return QStringLiteral("SELECT DA.*, CAST(NULL AS BLOB SUB_TYPE 0 SEGMENT SIZE 1024) AS ASSINATURA FROM "
                              "DOCUMENTO_ANEXO DA WHERE DA.CD_RX_PROF IS NOT NULL");
    case 12: return Base + " WHERE DA.ID_INTERNACAO = :ID_INTERNACAO";
    case 13: return Base + " WHERE DA.EX_REQ_NUMERO = :EX_REQ_NUMERO";
    // The highest ID_ANEXO comes first.
    case 14: return Base + " WHERE DA.ID_VIAGEM = :ID_VIAGEM ORDER BY DA.ID_ANEXO DESC";
    case 15: return Base + " WHERE DA.ID_PRESCRICAO = :ID_PRESCRICAO";
    case 16: return Base + " WHERE DA.ID_QUESTIONARIO = :ID_QUESTIONARIO";
    case 17: return Base + " WHERE DA.ID_RECADO = :ID_RECADO";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TDocumento_anexo, Regras, Chaves, Juntadas)
