/*
 * Supplies the queries on the link between professionals and units, and applies field rules and
 * update flags to their datasets. The three Set methods are written out instead of coming from the
 * class macro, because NOMEFANTASIA must take its rule from TCaduni. SetFieldsProperties walks the
 * field names and sends each one either there or to this class's SetFieldProperty.
 */
#include "tables/u_classe_unidade_prof.h"

#include "platform/data/dataset.h"
#include "tables/u_classe_caduni.h"

namespace {

// Base text B. Ends with a blank.
const QString B = QStringLiteral(
    "SELECT PU.*, U.NOMEFANTASIA FROM UNIDADE_PROF PU LEFT JOIN CADUNI U ON U.CD_UNIDADE = PU.CD_UNIDADE ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE PU.CD_MEDICO IS NULL";
    case 2: return B + " WHERE PU.CD_MEDICO = :CD_MEDICO";
    case 3: return B + " WHERE PU.CD_MEDICO = :CD_MEDICO AND PU.CD_UNIDADE = :CD_UNIDADE ";
    // MAX gives null when the professional has no team identifier in that unit, and the row is
    // still returned.
    case 4:
        // The last, unnamed column: the professional's highest team identifier there.
        return "SELECT PU.*, U.NOMEFANTASIA, (SELECT MAX(UPE.INE) FROM UNIDADE_PROF_ESPEC UPE WHERE "
               "UPE.CD_UNIDADE = PU.CD_UNIDADE AND UPE.CD_MEDICO = PU.CD_MEDICO) FROM UNIDADE_PROF PU "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = PU.CD_UNIDADE "
               "WHERE PU.CD_MEDICO = :CD_MEDICO AND PU.CD_UNIDADE = :CD_UNIDADE";
    // The other professionals of the unit; the one in :CD_MEDICO is left out.
    case 5:
        return "SELECT PU.CD_UNIDADE, PU.CD_MEDICO, M.NOME FROM UNIDADE_PROF PU "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = PU.CD_MEDICO "
               "WHERE PU.CD_UNIDADE = :CD_UNIDADE AND PU.CD_MEDICO <> :CD_MEDICO";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    // Built on first use, so it does not depend on the initialisation order of globals in other
    // source files.
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_UNIDADE", "Cód.Unidade", {}, true),
        TRegraCampo::Padrao("CD_MEDICO", "Cód.Profissional", {}, true, {}, {}, 7),
    };
    return regras;
}

} // namespace

QString TUnidade_prof::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

// The unit's name is shown as the health-unit register shows it.
void TUnidade_prof::SetFieldsProperties(data::DataSet &CDS) const
{
    const QStringList nomes = CDS.fieldDefs().names();
    for (const QString &nome : nomes) {
        // Names are raised to upper case so that the comparison and the rule lookup do not depend
        // on how the query spelled them.
        const QString chave = nome.toUpper();
        if (chave == QLatin1String("NOMEFANTASIA"))
            TCaduni::Class().SetFieldProperty(CDS, chave, chave);
        else
            SetFieldProperty(CDS, chave, chave);
    }
}

void TUnidade_prof::SetFieldProperty(data::DataSet &CDS, const QString &strFieldName,
                                     const QString &strLookupField) const
{
    AplicaRegra(Regras(), CDS, strFieldName, strLookupField);
}

void TUnidade_prof::SetProviderFlags(data::DataSet &sqlDS) const
{
    // Both key columns go in the first list; the second names the column that comes from the
    // CADUNI join.
    AplicaFlags(sqlDS, {"CD_UNIDADE", "CD_MEDICO"}, {"NOMEFANTASIA"});
}
