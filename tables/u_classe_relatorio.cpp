/*
 * Gives the SQL for each numbered query on RELATORIO and hands the class macro the field rules,
 * the key and the computed column. A number without a case yields an empty text, which
 * TDataSetClasse::Abre turns into an error.
 */
#include "tables/u_classe_relatorio.h"

namespace {
const QString Base = QStringLiteral("SELECT R.*, COALESCE(R.FLG_PADRAO,'N') AS FLG_IMP FROM RELATORIO R ");

const TRegrasCampo Regras = {TRegraCampo::Padrao("NOME", "Nome", QString(), true, QString(), QString(), 20),
                             TRegraCampo::Padrao("DESCRICAO", "Descrição", QString(), false, QString(), QString(), 60),
                             TRegraCampo::Padrao("ORIGEM", "Origem", QString(), false, QString(), QString(), 25),
                             TRegraCampo::Padrao("LAYOUT", "Layout", QString(), false),
                             TRegraCampo::Padrao("LAYOUT_ANTERIOR", "Layout Anterior", QString(), false),
                             TRegraCampo::Padrao("FLG_PADRAO", "Padrão", QString(), false)};

const QStringList Chaves = {"NOME"};
// FLG_IMP is worked out by the queries and is not a stored column.
const QStringList Juntadas = {"FLG_IMP"};
} // namespace

QString TRelatorio::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE R.NOME IS NULL";
    case 2: return Base + " WHERE R.NOME = :NOME";
    case 3:
        return QStringLiteral("SELECT R.*, COALESCE(R.FLG_PADRAO,'N') AS FLG_IMP FROM RELATORIO R WHERE (R.ORIGEM = "
                              ":ORIGEM) ");
    case 4: return Base + " WHERE R.ID_RELATORIO = :ID_RELATORIO";
    case 5:
        // Without an ORDER BY, the database picks which row FIRST 1 returns when an origin has
        // several layouts flagged 'S'.
        return QStringLiteral("SELECT FIRST 1 R.*, COALESCE(R.FLG_PADRAO,'N') AS FLG_IMP FROM RELATORIO R WHERE "
                              "(R.ORIGEM = :ORIGEM) AND (R.FLG_PADRAO='S') ");
    case 6:
        return QStringLiteral("SELECT R.NOME, COALESCE(R.FLG_PADRAO,'N') AS FLG_IMP FROM RELATORIO R WHERE (R.ORIGEM = "
                              ":ORIGEM) ");
    case 7:
        // FLG_IMP marks the layout that applies to :CD_UNIDADE: its exclusive layout wins, and the
        // flagged default counts when it has none. With A flagged 'S' and B exclusive to unit 5,
        // unit 5 gets A 'N' and B 'S', while unit 7 gets each layout's own FLG_PADRAO. A null flag
        // stays null here.
        return QStringLiteral("SELECT R.NOME, R.DESCRICAO, R.CD_UNIDADE_EXCLUSIVA, R.FLG_PADRAO, CASE WHEN "
                              "R.CD_UNIDADE_EXCLUSIVA = :CD_UNIDADE THEN 'S'      WHEN EXISTS(SELECT * FROM RELATORIO "
                              "WHERE (ORIGEM = R.ORIGEM) AND (CD_UNIDADE_EXCLUSIVA IS NOT NULL) AND "
                              "(CD_UNIDADE_EXCLUSIVA = :CD_UNIDADE)) THEN 'N'      ELSE R.FLG_PADRAO END AS FLG_IMP "
                              "FROM RELATORIO R WHERE (ORIGEM = :ORIGEM) ");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TRelatorio, Regras, Chaves, Juntadas)
