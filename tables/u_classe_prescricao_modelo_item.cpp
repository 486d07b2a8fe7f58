/*
 * Reads the items of a prescription model together with descriptions from other tables. Get_SQL
 * passes the kind to Texto, which adds a WHERE clause to the shared base B; the rules, key and
 * joined columns go to the closing macro. The left joins keep an item whose product, service or
 * application row is missing, with nulls in the columns taken from there.
 */
#include "tables/u_classe_prescricao_modelo_item.h"

namespace {

// Base text B: an item shows its product's description, or its service's when it has
// no product. Ends with a blank.
const QString B =
    QStringLiteral("SELECT I.*, CASE WHEN I.CADPRO IS NOT NULL THEN P.DISC1 ELSE S.DE_SERVICO END AS DISC1, P.UNID1, "
                   "A.DE_APLICACAO FROM PRESCRICAO_MODELO_ITEM I LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO LEFT JOIN "
                   "CADSERVICO S ON S.CD_SERVICO = I.CD_SERVICO LEFT JOIN APLICACAO_MEDICACAO A ON A.CD_APLICACAO = "
                   "I.CD_APLICACAO ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    // The filters name the key columns without the alias I, so a joined table with a column of the
    // same name would make them ambiguous.
    case 1: return B + " WHERE CD_PRESCRICAO_MODELO IS NULL ";
    case 2: return B + " WHERE CD_PRESCRICAO_MODELO = :CD_PRESCRICAO_MODELO ";
    case 3:
        // Both key parts together select one item; kind 2 binds the model alone and returns all
        // its items.
        return B + " WHERE CD_PRESCRICAO_MODELO = :CD_PRESCRICAO_MODELO " +
            "AND CD_PRESCRICAO_ITEM = :CD_PRESCRICAO_ITEM ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, bool obrigatorio = false, int tamanho = -1) {
        return TRegraCampo::Padrao(c, c, {}, obrigatorio, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        r("CD_PRESCRICAO_MODELO", true),
        r("CD_PRESCRICAO_ITEM", true),
        r("CADPRO", false, 11),
        r("ID_PROCED"),
        r("CD_SERVICO"),
        r("QUANTIDADE"),
        r("REPETIR"),
        r("REPETIR_INTERVALO"),
        r("REPETIR_INTERVALOR_TIPO"),
        r("UNIDADE", false, 10),
    };
    return regras;
}

const QStringList Chaves = {"CD_PRESCRICAO_MODELO", "CD_PRESCRICAO_ITEM"};
// UNID1 is read from the product only, so an item that has just a service shows null there.
const QStringList Juntadas = {"DISC1", "UNID1", "DE_APLICACAO"};

} // namespace

QString TPrescricao_modelo_item::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TPrescricao_modelo_item, Regras(), Chaves, Juntadas)
