/*
 * Reads the drawing records of custom fields, filtered by screen, by field, by questionnaire or by
 * a mix of them, and gives the rules for their columns. Get_SQL delegates to Texto, which extends
 * B; kinds 3 and 4 also sort for display, while the others promise no order.
 */
#include "tables/u_classe_desenho_campo_customizado.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM DESENHO_CAMPO_CUSTOMIZADO");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE ORIGEM IS NULL ";
    case 2: return B + " WHERE ORIGEM = :ORIGEM AND CAMPO = :CAMPO ";
    // A field without a tab position goes last, as if it stood at 999.
    case 3: return B + " WHERE ORIGEM = :ORIGEM ORDER BY COALESCE(TAB_ORDER, 999), CAMPO";
    // Example of the order: tab positions 5, null and 2 come out as 2, 5, null. Equal positions
    // are sorted by CAMPO, which keeps the sequence stable between runs.
    case 4:
        return B +
            " WHERE ORIGEM = :ORIGEM AND CD_QUESTIONARIO = :CD_QUESTIONARIO ORDER BY "
            "COALESCE(TAB_ORDER, 999), CAMPO";
    case 5: return B + " WHERE ORIGEM = :ORIGEM AND CAMPO = :CAMPO AND CD_QUESTIONARIO = :CD_QUESTIONARIO ";
    case 6: return B + " WHERE ORIGEM = :ORIGEM AND CD_QUESTIONARIO = :CD_QUESTIONARIO ";
    case 7: return B + " WHERE CD_QUESTIONARIO = :CD_QUESTIONARIO ";
    default: return {};
    }
}

// The tab position's rule leaves Required as the field has it.
TRegraCampo RegraTabOrder()
{
    TRegraCampo r = TRegraCampo::Padrao("TAB_ORDER", "TAB_ORDER", {}, false);
    // Padrao receives false for the flag; emptying the optional afterwards withdraws it, since
    // otherwise the rule would mark the field as not required.
    r.required.reset();
    return r;
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("ORIGEM", "ORIGEM", {}, true, {}, {}, 30),
        TRegraCampo::Padrao("CAMPO", "CAMPO", {}, true, {}, {}, 30),
        TRegraCampo::Padrao("PROPRIEDADES", "PROPRIEDADES", {}, false),
        RegraTabOrder(),
    };
    return regras;
}

const QStringList Chaves = {"ORIGEM", "CAMPO"};

} // namespace

QString TDesenho_campo_customizado::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TDesenho_campo_customizado, Regras(), Chaves, QStringList())
