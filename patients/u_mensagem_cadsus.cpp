/*
 * Writes the patient query for the national register as SOAP text and reads the access token out
 * of a reply. ParametrosCNS picks the search criteria, and its result is then wrapped by one of
 * two envelope builders, with or without a security header. The builders insert that text
 * unchanged, so escaping belongs to the small element writers. An empty result from ParametrosCNS
 * means the filter gives too little to search by, so check for it before building an envelope.
 */
#include "patients/u_mensagem_cadsus.h"

#include "core/routines/u_datas.h"
#include "core/routines/u_texto.h"
#include "platform/text/date_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {


QString Escapa(const QString &Texto)
{
    // Covers angle brackets, the ampersand and the double quote, so the result fits element text
    // and double-quoted attributes; an apostrophe stays as it is.
    return Texto.toHtmlEscaped();
}

QString Identificador(const QString &Raiz, const QString &Numero)
{
    return QStringLiteral("<livingSubjectId><value root=\"%1\" extension=\"%2\"/>"
                          "<semanticsText>LivingSubject.id</semanticsText></livingSubjectId>")
        .arg(Raiz, Escapa(Numero));
}

QString Nascimento(const QString &Valor)
{
    // Not escaped, because ValorNascimento yields only digits or nothing.
    return QStringLiteral("<livingSubjectBirthTime><value value=\"%1\"/>"
                          "<semanticsText>LivingSubject.birthTime</semanticsText></livingSubjectBirthTime>")
        .arg(Valor);
}

QString Nome(const QString &Texto)
{
    return QStringLiteral("<livingSubjectName><value use=\"L\"><given>%1</given></value>"
                          "<semanticsText>LivingSubject.Given</semanticsText></livingSubjectName>")
        .arg(Escapa(Texto));
}

QString Mae(const QString &Texto)
{
    return QStringLiteral("<mothersMaidenName><value use=\"L\"><family>%1</family></value>"
                          "<semanticsText>Person.MothersName</semanticsText></mothersMaidenName>")
        .arg(Escapa(Texto));
}

// "YYYYMMDD" (and six zeros in the certificate way), or empty for a text that is no date.
QString ValorNascimento(const QString &Texto, TViaCNS Via)
{
    const text::Parsed<QDate> data = text::parseDate(Texto.trimmed());
    if (!data.ok())
        return {};
    // 5 March 1980 gives "19800305", or "19800305000000" in the certificate way.
    const QString valor = data.value->toString(QStringLiteral("yyyyMMdd"));
    return Via == TViaCNS::Certificado ? valor + QStringLiteral("000000") : valor;
}

QByteArray Envelope(const QString &Cabecalho, const QString &Parametros)
{
    // The parts are joined with + and not with arg(), so a percent sign in the parameters is not
    // taken for a place marker. The header has to stand before the body.
    const QString texto =
        QStringLiteral(
            "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
            "xmlns:urn=\"urn:ihe:iti:xds-b:2007\" xmlns:urn1=\"urn:oasis:names:tc:ebxml-regrep:xsd:lcm:3.0\" "
            "xmlns:urn2=\"urn:oasis:names:tc:ebxml-regrep:xsd:rim:3.0\" xmlns:urn3=\"urn:ihe:iti:xds-b:2007\">") +
        Cabecalho +
        QStringLiteral(
            "<soap:Body>"
            "<PRPA_IN201305UV02 xmlns=\"urn:hl7-org:v3\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:schemaLocation=\"urn:hl7-org:v3 ./schema/HL7V3/NE2008/multicacheschemas/PRPA_IN201305UV02.xsd\" "
            "ITSVersion=\"XML_1.0\">"
            "<id root=\"2.16.840.1.113883.4.714\" extension=\"123456\"/>"
            "<creationTime value=\"20070428150301\"/>"
            "<interactionId root=\"2.16.840.1.113883.1.6\" extension=\"PRPA_IN201305UV02\"/>"
            "<processingCode code=\"T\"/>"
            "<processingModeCode code=\"T\"/>"
            "<acceptAckCode code=\"AL\"/>"
            "<receiver typeCode=\"RCV\"><device classCode=\"DEV\" determinerCode=\"INSTANCE\">"
            "<id root=\"2.16.840.1.113883.3.72.6.5.100.85\"/></device></receiver>"
            "<sender typeCode=\"SND\"><device classCode=\"DEV\" determinerCode=\"INSTANCE\">"
            "<id root=\"2.16.840.1.113883.3.72.6.2\"/><name>CADSUS</name></device></sender>"
            "<controlActProcess classCode=\"CACT\" moodCode=\"EVN\">"
            "<code code=\"PRPA_TE201305UV02\" codeSystem=\"2.16.840.1.113883.1.6\"/>"
            "<queryByParameter>"
            "<queryId root=\"1.2.840.114350.1.13.28.1.18.5.999\" extension=\"1840997084\"/>"
            "<statusCode code=\"new\"/>"
            "<responseModalityCode code=\"R\"/>"
            "<responsePriorityCode code=\"I\"/>"
            "<parameterList>") +
        Parametros +
        QStringLiteral("</parameterList></queryByParameter></controlActProcess></PRPA_IN201305UV02>"
                       "</soap:Body></soap:Envelope>");
    return texto.toUtf8();
}

} // namespace

QString ParametrosCNS(const TFiltroCNS &Filtro, TViaCNS Via)
{
    QString cpf = ApenasNumeros(Filtro.Cpf);
    // A CPF has eleven digits, so ten are read as one whose leading zero was lost: "1234567890"
    // becomes "01234567890". Other lengths go as they are.
    if (cpf.size() == 10)
        cpf.prepend(u'0');
    // An identifier settles the search alone: a CPF makes the card number, names and date ignored,
    // and a card number the names and date.
    if (!cpf.isEmpty())
        return Identificador(RaizCpf, cpf);
    const QString cns = ApenasNumeros(Filtro.Cns);
    if (!cns.isEmpty())
        return Identificador(RaizCns, cns);

    const bool credenciais = Via == TViaCNS::Credenciais;
    const QString nome = credenciais ? Filtro.Nome.trimmed() : Filtro.Nome.trimmed().toUpper();
    const QString mae = credenciais ? Filtro.NomeMae.trimmed() : Filtro.NomeMae.trimmed().toUpper();
    const bool temNome = !nome.isEmpty(), temMae = !mae.isEmpty(), temData = DataPreenchida(Filtro.Nascimento);
    const QString nascimento = temData ? Nascimento(ValorNascimento(Filtro.Nascimento, Via)) : QString();
    // This way needs two of the three criteria, so a name alone returns empty. With date and name,
    // the mother is added when given.
    if (credenciais) {
        if (temData && temNome)
            return nascimento + Nome(nome) + (temMae ? Mae(mae) : QString());
        if (temData && temMae)
            return nascimento + Mae(mae);
        if (temNome && temMae)
            return Nome(nome) + Mae(mae);
        return {};
    }
    // Here one criterion is enough.
    return nascimento + (temNome ? Nome(nome) : QString()) + (temMae ? Mae(mae) : QString());
}

QByteArray MontaEnvelopeCNS(const QString &Parametros)
{
    return Envelope(QString(), Parametros);
}

QByteArray MontaEnvelopeCredenciaisCNS(const QString &Parametros, const TCredenciaisCNS &Credenciais)
{
    // One arg() call puts in both values and does not rescan inserted text; with two chained
    // calls, a user name containing "%2" would be altered.
    const QString cabecalho =
        QStringLiteral(
            "<soap:Header>"
            "<wsse:Security "
            "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
            "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">"
            "<wsse:UsernameToken wsu:Id=\"Uo-6190592589850042-214897855r5c0371-5\">"
            "<wsse:Username>%1</wsse:Username>"
            "<wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
            "oasis-200401-wss-username-token-profile-1.0#PasswordText\">%2</wsse:Password>"
            "</wsse:UsernameToken></wsse:Security></soap:Header>")
            .arg(Escapa(Credenciais.Usuario), Escapa(Credenciais.Senha));
    return Envelope(cabecalho, Parametros);
}

QString ExtraiTokenCNS(const QByteArray &Resposta)
{
    const QJsonDocument json = QJsonDocument::fromJson(Resposta);
    if (json.isObject()) {
        const QJsonValue token = json.object().value(QStringLiteral("token"));
        // A JSON object is final: a missing or non-string token gives empty, and the text scan
        // below is not tried.
        return token.isString() ? token.toString() : QString();
    }
    const QString texto = QString::fromUtf8(Resposta);
    const qsizetype palavra = texto.indexOf(QStringLiteral("token"));
    if (palavra < 0)
        return {};
    // The 6 skips the word and the quote that closes it. In "token":"abc" the word is at 1, the
    // search starts at 7, the quotes are found at 8 and 12, and the three characters between them
    // are returned.
    const qsizetype abre = texto.indexOf(u'"', palavra + 6);
    const qsizetype fecha = abre < 0 ? -1 : texto.indexOf(u'"', abre + 1);
    // A reply that ends before the closing quote gives empty, not half a token.
    return fecha < 0 ? QString() : texto.mid(abre + 1, fecha - abre - 1);
}
