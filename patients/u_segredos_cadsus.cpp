/*
 * Reads the register's credentials and certificate from the single settings row CONT = 1, querying
 * the database again on every call. UsaCertificadoCadsus decides which way applies and
 * CertificadoCadsus delivers the certificate; both use Vigente, so they agree on expiry.
 */
#include "patients/u_segredos_cadsus.h"

#include "core/data/u_dm_principal.h"
#include "platform/text/date_text.h"

namespace {

const QString LeCredenciais = QStringLiteral("SELECT CNS_USUARIO, CNS_SENHA FROM DADOSMUNICIPIOS WHERE CONT = 1");
const QString LeCertificado = QStringLiteral(
    "SELECT CR_VENCIMENTO, CR_ARQUIVO, CR_SENHA, CR_ID, CR_CPF_CNPJ FROM DADOSMUNICIPIOS WHERE CONT = 1");
// Asks the database only whether a file is stored, so the choice of screen loads neither the
// certificate nor its password.
const QString LeEscolha = QStringLiteral(
    "SELECT CR_VENCIMENTO, FLG_CNS_BARRAMENTO, CR_ARQUIVO IS NOT NULL AND OCTET_LENGTH(CR_ARQUIVO) > 0 AS TEM_ARQUIVO "
    "FROM DADOSMUNICIPIOS WHERE CONT = 1");

bool Vigente(const QVariant &Vencimento)
{
    // A blank or unreadable expiry text counts as expired.
    const text::Parsed<QDate> data = text::parseDate(Vencimento.toString().trimmed());
    return data.ok() && *data.value > QDate::currentDate();
}

} // namespace

TCredenciaisCNS CredenciaisCadsus()
{
    const QVariantMap linha = dm()->LeValores(LeCredenciais);
    return {linha.value(QStringLiteral("CNS_USUARIO")).toString(), linha.value(QStringLiteral("CNS_SENHA")).toString()};
}

std::optional<TCertificadoCadsus> CertificadoCadsus()
{
    const QVariantMap linha = dm()->LeValores(LeCertificado);
    const QByteArray arquivo = linha.value(QStringLiteral("CR_ARQUIVO")).toByteArray();
    // A missing row, an expired date and an empty file all give the same answer: no certificate.
    if (linha.isEmpty() || !Vigente(linha.value(QStringLiteral("CR_VENCIMENTO"))) || arquivo.isEmpty())
        return std::nullopt;
    return TCertificadoCadsus{arquivo, linha.value(QStringLiteral("CR_SENHA")).toString(),
                              linha.value(QStringLiteral("CR_ID")).toString(),
                              linha.value(QStringLiteral("CR_CPF_CNPJ")).toString()};
}

bool UsaCertificadoCadsus(bool RespeitaBarramento)
{
    const QVariantMap linha = dm()->LeValores(LeEscolha);
    // The "D" flag matters only when the caller asks for it; otherwise a current certificate with
    // a file is enough.
    return !linha.isEmpty() && Vigente(linha.value(QStringLiteral("CR_VENCIMENTO"))) &&
        linha.value(QStringLiteral("TEM_ARQUIVO")).toBool() &&
        !(RespeitaBarramento && linha.value(QStringLiteral("FLG_CNS_BARRAMENTO")).toString() == u"D");
}
