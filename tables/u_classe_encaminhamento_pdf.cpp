/*
 * Supplies the SQL texts and the field rules for the table ENCAMINHAMENTO_PDF. Get_SQL hands its
 * kind number to Texto, which returns a statement with named parameters, and the macro at the end
 * receives the rules, the key and an empty list of joined columns.
 */
#include "tables/u_classe_encaminhamento_pdf.h"

namespace {

// Base text B. Ends with a blank.
const QString B = QStringLiteral("SELECT * FROM ENCAMINHAMENTO_PDF ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE ID_GUIA_ENCA = -1 ";
    case 2: return B + " WHERE (ID_GUIA_ENCA = :ID_GUIA_ENCA) AND (CD_UNIDADE = :CD_UNIDADE) ";
    case 3:
        // A guide's PDF is served once it is a day old or carries a certificate.
        return "SELECT PDF_ARQUIVO, PDF_CERTIFICADO FROM ENCAMINHAMENTO_PDF WHERE (ID_GUIA_ENCA = :ID_GUIA_ENCA) "
               "AND (CD_UNIDADE = :CD_UNIDADE) AND ((DATA <= CURRENT_DATE - 1) OR (PDF_CERTIFICADO IS NOT "
               "NULL)) ";
    case 5: return "SELECT PDF_ARQUIVO, PDF_CERTIFICADO FROM ENCAMINHAMENTO_PDF WHERE (CD_PROTOCOLO = :CD_PROTOCOLO) ";
    // A number without a case yields a null QString, so a caller can test isEmpty() before
    // preparing a query.
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, bool obrigatorio, int tamanho = -1, const QString &mascara = {}) {
        return TRegraCampo::Padrao(c, c, mascara, obrigatorio, {}, {}, tamanho);
    };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TRegrasCampo regras = {
        r("ID_GUIA_ENCA", true),         r("CD_UNIDADE", true),
        r("CD_USUARIO", true),           r("DATA", true, -1, "!99/99/9999;1;_"),
        r("CD_PROTOCOLO", false, 100),   r("PDF_ARQUIVO", false),
        r("PDF_CERTIFICADO", false, 50),
    };
    return regras;
}

const QStringList Chaves = {"ID_GUIA_ENCA"};

} // namespace

QString TEncaminhamento_pdf::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TEncaminhamento_pdf, Regras(), Chaves, QStringList())
