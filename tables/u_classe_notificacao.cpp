/*
 * Supplies the SELECT texts of NOTIFICACAO by numeric kind, through Texto, and the field rules
 * built on the first call of Regras.
 */
#include "tables/u_classe_notificacao.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM NOTIFICACAO");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE CD_NOTIFICACAO IS NULL";
    case 2: return B + " WHERE CD_NOTIFICACAO = :CD_NOTIFICACAO";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    // Shortens the rule list by using the column name as its label too. For example,
    // r("DE_PARAMETRO", {}, 20) gives an optional field without a mask and with size 20; -1 stands
    // for no size given.
    auto r = [](const char *c, const QString &mascara = {}, int tamanho = -1, bool obrigatorio = false) {
        return TRegraCampo::Padrao(c, c, mascara, obrigatorio, {}, {}, tamanho);
    };
    // The masks must be defined before the list below, which reads them while it is being built.
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    static const QString hora = QStringLiteral("!99:99;1;_");
    static const TRegrasCampo regras = {
        r("CD_NOTIFICACAO", {}, -1, true),
        r("FLG_TIPO_ENVIO"),
        r("DE_NOTIFICACAO", {}, 256),
        r("DE_PARAMETRO", {}, 20),
        r("FLG_ORIGEM", {}, 2),
        r("DT_ENVIO", data),
        r("DT_RETORNO", data),
        r("HR_ENVIO", hora),
        r("HR_RETORNO", hora),
        r("DE_RETORNO", {}, 50),
    };
    return regras;
}

const QStringList Chaves = {"CD_NOTIFICACAO"};

} // namespace

QString TNotificacao::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TNotificacao, Regras(), Chaves, QStringList())
