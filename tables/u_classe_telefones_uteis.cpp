/*
 * Selects the SQL for TELEFONES_UTEIS with the municipality joined in, and supplies the field
 * rules, key and joined columns to the class macro.
 */
#include "tables/u_classe_telefones_uteis.h"

namespace {

// Base text B. Ends with a blank.
const QString B =
    QStringLiteral("SELECT O.*, M.MUNICIPIO, M.UF FROM TELEFONES_UTEIS O LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = "
                   "O.CD_MUNICIPIO ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE O.CONT IS NULL";
    case 2: return B + " WHERE O.CONT = :CONT";
    case 4: return B + " WHERE O.LUGAR LIKE :LUGAR";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    // The column name doubles as the label. Size comes before mask here, the reverse of Padrao, so
    // a required field such as CONT must spell out -1 and an empty mask to reach the last
    // argument.
    auto r = [](const char *c, int tamanho = -1, const QString &mascara = {}, bool obrigatorio = false) {
        return TRegraCampo::Padrao(c, c, mascara, obrigatorio, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        r("CONT", -1, {}, true),
        r("LUGAR", 60),
        r("TEL", 15, "!\\(999\\)9999-9999;1;_"),
        r("CD_MUNICIPIO", 7),
        r("ENDERECO", 60),
        r("NUMERO", 5),
        r("BAIRRO", 30),
        r("CEP", 10, "99999\\-999;1;_"),
        r("FLG_LAB"),
        r("CONSORCIO_TIPO", 10),
        r("FLG_MOSTRAR_RECIBO_CONSORCIO"),
        TRegraCampo::Padrao("VLR_COTA_MENSAL", "Valor Cota Mensal", {}, false),
    };
    return regras;
}

const QStringList Chaves = {"CONT"};
const QStringList Juntadas = {"MUNICIPIO", "UF"};

} // namespace

QString TTelefones_uteis::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TTelefones_uteis, Regras(), Chaves, Juntadas)
