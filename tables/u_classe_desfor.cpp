/*
 * Gives the supplier queries by kind and the rules for the supplier's columns. Get_SQL goes
 * through Texto, where kind 3 is the one query not built on B and so returns two columns instead
 * of all. An unlisted kind gives an empty string.
 */
#include "tables/u_classe_desfor.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM DESFOR");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE CODIF IS NULL";
    case 2: return B + " WHERE CODIF = :CODIF";
    // Same filter as kind 5, but only code and name come back, enough for a lookup and too little
    // for editing the record.
    case 3: return "SELECT CODIF, NOME FROM DESFOR WHERE INSMF = :INSMF";
    case 4: return B + " WHERE NOME LIKE :NOME ";
    case 5: return B + " WHERE INSMF = :INSMF";
    case 12: return B + " WHERE CODIF_COMPRAS = :CODIF_COMPRAS ";
    // The parameter is called CNPJ although the column is INSMF, so a caller that binds INSMF as
    // for kinds 3 and 5 would leave this one unset.
    case 13: return B + " WHERE CODIF_NFE = 'S' AND INSMF = :CNPJ ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const QString telefone = QStringLiteral("!\\(999\\)9999-9999;1;_");
    // Size comes before mask here, the reverse of Padrao, and required is fixed to false; the key
    // therefore calls Padrao directly.
    auto r = [](const char *c, const QString &label, int tamanho = -1, const QString &mascara = {}) {
        return TRegraCampo::Padrao(c, label, mascara, false, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CODIF", "Cód.Fornecedor", {}, true),
        r("NOME", "Razão Social/Fornecedor", 80),
        r("ENDER", "Endereço", 50),
        r("COMPL", "Complemento", 20),
        r("CEP", "CEP", 9, "99999\\-999;1;_"),
        r("CEPCI", "Cidade", 30),
        r("UF", "UF", 2),
        r("INSMF", "CNPJ", 18),
        r("INEST", "Inscrição Estadual", 15),
        r("OBSER", "Observação", 30),
        r("VENCI", "Vencimento", -1, "!99/99/9999;1;_"),
        r("BANCO", "Banco", 3),
        r("AGENC", "Agência", 6),
        r("CONTA", "Conta Corrente", 15),
        r("TELEF", "Telefone", 15, telefone),
        r("FAX", "FAX", 15, telefone),
        r("NOMEFANTASIA", "Nome Fantasia", 80),
        r("CONTATO", "Contato", 50),
        r("CONTATO_FONE", "Telefone Contato", 15, telefone),
        r("HOMEPAGE", "Site na Internet", 50),
        r("EMAIL", "Email", 50),
    };
    return regras;
}

const QStringList Chaves = {"CODIF"};

} // namespace

QString TDesfor::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TDesfor, Regras(), Chaves, QStringList())
