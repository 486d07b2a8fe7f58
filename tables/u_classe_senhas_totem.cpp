/*
 * Looks up the SENHAS_TOTEM query text by kind and supplies the field rules and the two-part key
 * to the class macro.
 */
#include "tables/u_classe_senhas_totem.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM SENHAS_TOTEM");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE CD_GERADOR IS NULL";
    // Filters on the first half of the key, so one CD_GERADOR can return several rows, one per
    // CD_ORDEM.
    case 2: return B + " WHERE CD_GERADOR = :CD_GERADOR";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, bool obrigatorio, int tamanho = -1) {
        return TRegraCampo::Padrao(c, c, {}, obrigatorio, {}, {}, tamanho);
    };
    // Built once, on the first call, and then shared by reference.
    static const TRegrasCampo regras = {
        r("CD_GERADOR", true, 20), r("CD_ORDEM", true),      r("DE_BOTAO", true, 50),    r("FG_PREFERENCIAL", true),
        r("SG_PREFIXO", true, 3),  r("CR_BOTAO", false, 20), r("TM_BOTAO_FONTE", false),
    };
    return regras;
}

const QStringList Chaves = {"CD_GERADOR", "CD_ORDEM"};

} // namespace

QString TSenhas_totem::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TSenhas_totem, Regras(), Chaves, QStringList())
