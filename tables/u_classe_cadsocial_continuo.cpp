/*
 * Supplies the SELECT text for CADSOCIAL_CONTINUO, whole or for one patient, with the rules, key
 * and joined columns that go to the closing macro. An unknown kind gives an empty string.
 */
#include "tables/u_classe_cadsocial_continuo.h"

namespace {
// CADPRO alone decides where DISC1 and UNID1 come from: null reads CADEST_OUTROS through
// CD_MEDICAMENTO, anything else reads CADEST. A row holding both codes is therefore described from
// CADEST, and a CADPRO without a match there gives null, with no second try in CADEST_OUTROS.
const QString Base =
    QStringLiteral("SELECT PC.*, CASE WHEN PC.CADPRO IS NULL THEN OP.DISC1 ELSE P.DISC1 END AS DISC1, CASE "
                   "WHEN PC.CADPRO IS NULL THEN OP.UNID1 ELSE P.UNID1 END AS UNID1, C.NOME AS PACIENTE FROM "
                   "CADSOCIAL_CONTINUO PC LEFT JOIN CADEST P ON P.CADPRO = PC.CADPRO LEFT JOIN "
                   "CADEST_OUTROS OP ON OP.CD_MEDICAMENTO = PC.CD_MEDICAMENTO LEFT JOIN CADSOCIAL C ON "
                   "C.NMATRICULA = PC.NMATRICULA ");

const TRegrasCampo Regras = {TRegraCampo::Padrao("NMATRICULA", "NMATRICULA", QString(), true),
                             TRegraCampo::Padrao("CD_ITEM", "CD_ITEM", QString(), true),
                             TRegraCampo::Padrao("CADPRO", "CADPRO", QString(), false, QString(), QString(), 11),
                             TRegraCampo::Padrao("CD_MEDICAMENTO", "CD_MEDICAMENTO", QString(), false),
                             TRegraCampo::Padrao("POSOLOGIA", "POSOLOGIA", QString(), false, QString(), QString(), 200),
                             TRegraCampo::Padrao("DOSE_DIARIA", "DOSE_DIARIA", QString(), false),
                             TRegraCampo::Padrao("DOSE_RECEITA", "DOSE_RECEITA", QString(), false)};
const QStringList Chaves = {"CD_ITEM", "NMATRICULA"};
const QStringList Juntadas = {"DISC1", "UNID1", "PACIENTE"};
} // namespace

QString TCadsocial_continuo::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Stays empty as long as no patient is numbered -1.
    case 1: return Base + " WHERE PC.NMATRICULA = -1";
    case 2: return Base + " WHERE PC.NMATRICULA = :NMATRICULA";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCadsocial_continuo, Regras, Chaves, Juntadas)
