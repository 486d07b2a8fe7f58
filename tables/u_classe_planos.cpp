/*
 * Maps a query kind to a SELECT that extends one base text with a WHERE clause, so the kinds
 * return the same columns. The rules, the two-column key and the list of joined columns are
 * constants handed to the closing macro. A kind that is not listed gives an empty string instead
 * of an error.
 */
#include "tables/u_classe_planos.h"

namespace {
// The left join keeps a plan without a procedure; its three PR columns are then null.
const QString Base = QStringLiteral("SELECT P.*, PR.CD_PROCED, PR.DE_PROCED, PR.CD_TABELA FROM PLANOS P LEFT JOIN "
                                    "PROCEDIMENTO PR ON PR.ID_PROCED = P.ID_PROCED ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_CONVENIO", "Convênio", QString(), true),
    TRegraCampo::Padrao("CD_PLANO", "Plano", QString(), true, QString(), QString(), 15),
    TRegraCampo::Padrao("DE_PLANO", "Descrição do Plano", QString(), false, QString(), QString(), 40),
    TRegraCampo::Padrao("MULT_HOSP", "% Hospital", QString(), false),
    TRegraCampo::Padrao("MULT_PROF", "% Profissional", QString(), false),
    TRegraCampo::Padrao("MULT_MED", "% Medicamento", QString(), false),
    TRegraCampo::Padrao("MULT_MAT", "% Material", QString(), false),
    TRegraCampo::Padrao("MULT_SADT", "% SADT", QString(), false),
    TRegraCampo::Padrao("MULT_OPM", "% OPM", QString(), false),
    TRegraCampo::Padrao("ID_PROCED", "ID Procedimento", QString(), false),
    TRegraCampo::Padrao("CD_PROCED", "Cód.Procedimento", QString(), false),
    TRegraCampo::Padrao("DE_PROCED", "Descrição Procedimento", QString(), false, QString(), QString(), 60),
    TRegraCampo::Padrao("CD_TABELA", "Tabela", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("TIPO_DIARIA", "Tipo Diária (D,H)", QString(), false, QString(), QString(), 1)};

const QStringList Chaves = {"CD_CONVENIO", "CD_PLANO"};
// These come from PROCEDIMENTO and are no columns of PLANOS.
const QStringList Juntadas = {"CD_PROCED", "DE_PROCED", "CD_TABELA"};
} // namespace

QString TPlanos::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE P.CD_CONVENIO IS NULL";
    // Binds just half of the key, so it returns all plans of the insurer; kind 3 adds CD_PLANO to
    // pick one.
    case 2: return Base + " WHERE P.CD_CONVENIO = :CD_CONVENIO";
    case 3: return Base + " WHERE P.CD_CONVENIO = :CD_CONVENIO AND P.CD_PLANO = :CD_PLANO";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TPlanos, Regras, Chaves, Juntadas)
