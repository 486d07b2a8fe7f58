/*
 * Reads and counts messages for their sender or recipient. Texto chooses the statement by kind:
 * the lists 3 to 5 extend the base B with a filter and the order MaisNovas, while 6 returns just a
 * number. Sender and recipient have separate deletion flags, so a message deleted by one stays
 * listed for the other.
 */
#include "tables/u_classe_recado.h"

namespace {

// Base text B. Ends with a blank.
const QString B = QStringLiteral(
    "SELECT R.*, U1.NOMECOMPLETO AS USUARIO_ORIGEM, U2.NOMECOMPLETO AS USUARIO_DESTINO FROM RECADO R LEFT "
    "JOIN USUARIOS U1 ON U1.CODIGO = R.CD_USUARIO_ORIGEM LEFT JOIN USUARIOS U2 ON U2.CODIGO = "
    "R.CD_USUARIO_DESTINO ");

// Day and time are separate columns, so both are needed: within a day the later HORA comes first.
const QString MaisNovas = QStringLiteral(" ORDER BY R.DATA DESC, R.HORA DESC");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE R.ID_RECADO IS NULL";
    case 2: return B + " WHERE R.ID_RECADO = :ID_RECADO ";
    case 3:
        // A null flag fails these tests, since neither = nor <> is true for null; an unread
        // message shows up only with FLG_LIDO 'N' and a deletion flag that is not null.
        return B +
            " WHERE (R.CD_USUARIO_DESTINO = :USUARIO_DESTINO) AND (R.FLG_LIDO = 'N') AND "
            "(R.FLG_EXCLUIDO_DESTINO <> 'S')" +
            MaisNovas;
    case 4:
        return B + " WHERE (R.CD_USUARIO_DESTINO = :USUARIO_DESTINO) AND (R.FLG_EXCLUIDO_DESTINO <> 'S')" + MaisNovas;
    case 5: return B + " WHERE (R.CD_USUARIO_ORIGEM = :USUARIO_ORIGEM) AND (R.FLG_EXCLUIDO_ORIGEM <> 'S')" + MaisNovas;
    case 6:
        // This filter has to stay equal to that of kind 3, or the number of unread messages will
        // differ from the list.
        return "SELECT COUNT(*) FROM RECADO WHERE (CD_USUARIO_DESTINO = :USUARIO_DESTINO) AND (FLG_LIDO = 'N') "
               "AND (FLG_EXCLUIDO_DESTINO <> 'S') ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, const QString &mascara = {}, int tamanho = -1, bool obrigatorio = false) {
        return TRegraCampo::Padrao(c, c, mascara, obrigatorio, {}, {}, tamanho);
    };
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    static const QString hora = QStringLiteral("!99:99;1;_");
    static const TRegrasCampo regras = {
        r("ID_RECADO", {}, -1, true),
        r("CD_USUARIO_ORIGEM"),
        r("CD_USUARIO_DESTINO"),
        r("MENSAGEM"),
        r("DATA", data),
        r("DATA_LEITURA", data),
        r("HORA", hora),
        r("HORA_LEITURA", hora),
        r("FLG_LIDO", {}, 1),
        r("FLG_EXCLUIDO_ORIGEM", {}, 1),
        r("FLG_EXCLUIDO_DESTINO", {}, 1),
    };
    return regras;
}

const QStringList Chaves = {"ID_RECADO"};
const QStringList Juntadas = {"USUARIO_ORIGEM", "USUARIO_DESTINO"};

} // namespace

QString TRecado::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TRecado, Regras(), Chaves, Juntadas)
