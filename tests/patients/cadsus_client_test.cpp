// The national patient register's client as pure functions: the parameters each way
// sends for each combination of inputs, the two envelopes byte for byte, the token of the
// token service, and the reply fixtures of tests/patients/cadsus read into candidates.

#include "core/routines/u_ini.h"
#include "patients/u_mensagem_cadsus.h"
#include "patients/u_resposta_cadsus.h"
#include "patients/u_servico_cadsus.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The path starts at BS_SOURCE_DIR, so the test does not depend on the directory it runs in. A
// file that cannot be opened is reported by name without ending the test. The caller then gets
// empty bytes and its own comparison decides.
QByteArray Fixture(const char *Nome)
{
    QFile f(QStringLiteral(BS_SOURCE_DIR "/tests/patients/cadsus/") + QLatin1String(Nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Nome;
    return f.readAll();
}

// The parameter elements, written as the register's documentation shows them.
QString Cpf(const char *n)
{
    // The root tells a CPF from a card number: Cns below has the same shape and differs in the
    // root's last group. The digits go in as given, so callers write them bare, with no dots or
    // dash.
    return QStringLiteral("<livingSubjectId><value root=\"2.16.840.1.113883.13.237\" extension=\"%1\"/>"
                          "<semanticsText>LivingSubject.id</semanticsText></livingSubjectId>")
        .arg(QLatin1String(n));
}
QString Cns(const char *n)
{
    return QStringLiteral("<livingSubjectId><value root=\"2.16.840.1.113883.13.236\" extension=\"%1\"/>"
                          "<semanticsText>LivingSubject.id</semanticsText></livingSubjectId>")
        .arg(QLatin1String(n));
}
// Takes the value already in the form the way sends: 8 digits for credentials, 14 for the
// certificate, empty for a date that cannot exist.
QString Nasc(const char *v)
{
    return QStringLiteral("<livingSubjectBirthTime><value value=\"%1\"/>"
                          "<semanticsText>LivingSubject.birthTime</semanticsText></livingSubjectBirthTime>")
        .arg(QLatin1String(v));
}
// Nothing is escaped here. An expected value with markup characters has to be written already
// escaped, which is what lets the last case below check the client's own escaping.
QString Nome(const char *n)
{
    return QStringLiteral("<livingSubjectName><value use=\"L\"><given>%1</given></value>"
                          "<semanticsText>LivingSubject.Given</semanticsText></livingSubjectName>")
        .arg(QString::fromUtf8(n));
}
// The mother's name goes in a family element, while the patient's own goes in a given element.
// Swapping the two still gives well-formed XML, so this comparison is what would notice it.
QString Mae(const char *n)
{
    return QStringLiteral("<mothersMaidenName><value use=\"L\"><family>%1</family></value>"
                          "<semanticsText>Person.MothersName</semanticsText></mothersMaidenName>")
        .arg(QString::fromUtf8(n));
}

TEST(MensagemCadsus, EachWaySendsTheParametersItsInputsChoose)
{
    using V = TViaCNS;
    // The filter is filled by position: name, mother's name, CPF, card, birth date. Reordering the
    // members of TFiltroCNS could still compile and put a value in the wrong field. The mask goes
    // before the padding: "123.456.789-0_" leaves 1234567890, which becomes 01234567890, while an
    // empty mask counts as no CPF and lets the card be chosen.
    const struct {
        TFiltroCNS filtro;
        V via;
        // The elements are compared as one string, so their order counts: birth date, name,
        // mother. An empty string means that the inputs give no parameter to send.
        QString esperado;
    } casos[] = {
        // The CPF alone, whatever else is typed; ten digits get a leading zero.
        {{"Maria", "Ana", "123.456.789-01", "898000000000002", "15/03/1980"}, V::Credenciais, Cpf("12345678901")},
        {{"", "", "123.456.789-0_", "", ""}, V::Certificado, Cpf("01234567890")},
        // Else the card alone.
        {{"Maria", "", "___.___.___-__", " 898 0000 0000 0001 ", "15/03/1980"}, V::Certificado, Cns("898000000000001")},
        // Credentials: trimmed as typed, birth date first.
        {{" Maria Santos ", "", "", "", "15/03/1980"}, V::Credenciais, Nasc("19800315") + Nome("Maria Santos")},
        {{"", "Ana Santos", "", "", "15/03/1980"}, V::Credenciais, Nasc("19800315") + Mae("Ana Santos")},
        {{"Maria Santos", "Ana Santos", "", "", ""}, V::Credenciais, Nome("Maria Santos") + Mae("Ana Santos")},
        {{"Maria Santos", "Ana Santos", "", "", "15/03/1980"},
         V::Credenciais,
         Nasc("19800315") + Nome("Maria Santos") + Mae("Ana Santos")},
        {{"Maria Santos", "", "", "", "  /  /    "}, V::Credenciais, QString()}, // nothing it may send alone
        // Certificate: upper-cased, the date padded to 14 characters.
        {{"maria", "", "", "", "15/03/1980"}, V::Certificado, Nasc("19800315000000") + Nome("MARIA")},
        {{"maria", "ana", "", "", "15/03/1980"}, V::Certificado, Nasc("19800315000000") + Nome("MARIA") + Mae("ANA")},
        {{"", "", "", "", "15/03/1980"}, V::Certificado, Nasc("19800315000000")},
        {{"maria", "ana", "", "", "30/12/1899"}, V::Certificado, Nome("MARIA") + Mae("ANA")}, // the zero date
        // A birth date that is no date goes empty.
        {{"Maria", "", "", "", "31/02/1980"}, V::Credenciais, Nasc("") + Nome("Maria")},
        // Typed text is text, never markup.
        {{"A<B>&\"C\"", "", "", "", "15/03/1980"},
         V::Credenciais,
         Nasc("19800315") + Nome("A&lt;B&gt;&amp;&quot;C&quot;")},
    };
    // A case that fails does not stop the others. Several cases share a name, so the birth date is
    // printed beside it to tell them apart.
    for (const auto &c : casos)
        EXPECT_EQ(ParametrosCNS(c.filtro, c.via), c.esperado)
            << c.filtro.Nome.toStdString() << "/" << c.filtro.Nascimento.toStdString();
}

TEST(MensagemCadsus, TheEnvelopesAreTheGoldenOnes)
{
    // Both envelopes get the same parameters, so the two golden files differ by what each envelope
    // adds. Trimming drops the line end a text file closes with; any other change of spacing or
    // attribute order fails the comparison.
    const QString parametros = Nasc("19800315") + Nome("MARIA") + Mae("ANA");
    EXPECT_EQ(MontaEnvelopeCNS(parametros), Fixture("envelope_certificado.xml").trimmed());
    // The password holds & and < on purpose: the golden file shows the form in which they must
    // reach the XML.
    EXPECT_EQ(MontaEnvelopeCredenciaisCNS(parametros, {QStringLiteral("prefeitura.sus"), QStringLiteral("s&<enha")}),
              Fixture("envelope_credenciais.xml").trimmed());
}

TEST(MensagemCadsus, TheTokenIsTakenFromTheReply)
{
    // An empty token stands for none found, whatever the cause. In JSON the value must be a
    // string, so the number 42 gives nothing. Text that is not JSON is searched for the quoted
    // value after the word token: in the case with access "a" and token "b", the answer is b and
    // not the first quoted text.
    const struct {
        const char *resposta, *token;
    } casos[] = {
        {R"({"token": "eyJhbGciOi.eyJzdWIi.c2lnbmF0"})", "eyJhbGciOi.eyJzdWIi.c2lnbmF0"},
        {R"({"expires": 3600, "token":"abc"})", "abc"},
        {R"({"token": 42})", ""},
        {R"(token="xyz" other="no")", "xyz"},
        {R"(access: "a" token: "b")", "b"},
        {"no token here", ""},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ExtraiTokenCNS(QByteArray(c.resposta)), QLatin1String(c.token)) << c.resposta;
}

// The municipalities and neighbourhoods the local tables know.
TConsultasCNS Consultas()
{
    TConsultasCNS consultas;
    // A shortened code finds the municipality too: "350950" is a prefix of "3509502", and the
    // answer carries the full seven digits. The prefix may be of any length, even empty, so a test
    // that needs an unknown municipality must give a code that is no prefix.
    consultas.Municipio = [](const QString &codigo) -> std::optional<TMunicipioCNS> {
        if (QStringLiteral("3509502").startsWith(codigo))
            return TMunicipioCNS{QStringLiteral("3509502"), QStringLiteral("CAMPINAS-SP")};
        return std::nullopt;
    };
    // The neighbourhood is looked up by name together with the full municipality code. Passing the
    // shortened code would find nothing, so the municipality has to be resolved first. An empty
    // string means not found.
    consultas.Bairro = [](const QString &nome, const QString &municipio) {
        return nome == u"TAQUARAL" && municipio == u"3509502" ? QStringLiteral("00002") : QString();
    };
    return consultas;
}

TEST(RespostaCadsus, CandidatesAreReadAsTheRegisterGivesThem)
{
    const TRespostaCNS r = LeRespostaCNS(Fixture("resposta_candidatos.xml"), Consultas());
    // These two checks end the test when they fail, because the lines below index the list and
    // would read past its end.
    ASSERT_EQ(r.Situacao, TSituacaoRespostaCNS::Candidatos);
    ASSERT_EQ(r.Candidatos.size(), 2); // the one without a birth date is dropped
    const TCandidatoCNS &maria = r.Candidatos[0];
    EXPECT_EQ(maria.Nome, QStringLiteral("MARIA APARECIDA DOS SANTOS")); // not a relative's
    EXPECT_EQ(maria.Nascimento, QDate(1980, 3, 15));
    EXPECT_EQ(maria.Sexo, QStringLiteral("F"));
    // The reply's CPF is completed on the opposite side from the typed one, where ten digits get
    // their zero in front. One helper for both directions would break one of them.
    EXPECT_EQ(maria.Cpf, QStringLiteral("123.456.702-40"));     // padded on the right
    EXPECT_EQ(maria.Cns[0], QStringLiteral("898000000000002")); // listed twice, kept once
    EXPECT_EQ(maria.Cns[1], QStringLiteral("700500000000000"));
    EXPECT_EQ(maria.Cns[2], QString());
    EXPECT_EQ(maria.Filiacao1, QStringLiteral("ANTONIA DOS SANTOS"));
    EXPECT_EQ(maria.Filiacao2, QStringLiteral("JOSE DOS SANTOS"));
    EXPECT_EQ(maria.Fone, QStringLiteral("19-32345678"));
    EXPECT_EQ(maria.Fone2, QString()); // the placeholder number
    EXPECT_EQ(maria.Celular, QStringLiteral("19-991234567"));
    EXPECT_EQ(maria.Email, QStringLiteral("maria.santos@example.org"));
    EXPECT_EQ(maria.Cep, QStringLiteral("13040-000"));
    EXPECT_EQ(maria.CdMunicipio, QStringLiteral("3509502"));
    // The name has the form the local lookup returns for the code, so code and name are expected
    // to come from the same table row.
    EXPECT_EQ(maria.Municipio, QStringLiteral("CAMPINAS-SP"));
    EXPECT_EQ(maria.Bairro, QStringLiteral("TAQUARAL"));
    EXPECT_EQ(maria.CdBairro, QStringLiteral("00002"));
    EXPECT_EQ(maria.Nacionalidade, QStringLiteral("010"));
    EXPECT_EQ(maria.Numero, QStringLiteral("120"));
    // The kind of street is kept apart from its name: RUA goes to Tipo and the rest stays here.
    EXPECT_EQ(maria.Endereco, QStringLiteral("DAS PALMEIRAS"));
    EXPECT_EQ(maria.Tipo, QStringLiteral("RUA"));

    const TCandidatoCNS &joao = r.Candidatos[1];
    EXPECT_EQ(joao.Nascimento, QDate(1965, 1, 2));
    // The array is copied whole, so the comparison covers the order of the cards and the number of
    // places: an array of another size would fail it too.
    const QStringList cinco(std::begin(joao.Cns), std::end(joao.Cns));
    EXPECT_EQ(cinco,
              (QStringList{"100000000000001", "200000000000002", "300000000000003", "400000000000004",
                           "500000000000005"})); // the sixth and seventh dropped
    EXPECT_EQ(joao.Cpf, QStringLiteral("987.654.321-00"));
    EXPECT_EQ(joao.Fone, QStringLiteral("11-3333-5555")); // the later phone replaces
    EXPECT_EQ(joao.CdMunicipio, QString());               // unknown here
    EXPECT_EQ(joao.Municipio, QString());
    EXPECT_EQ(joao.Cep, QStringLiteral("01001-000"));
    EXPECT_EQ(joao.Bairro, QString());
    EXPECT_EQ(joao.CdBairro, QString());
}

TEST(RespostaCadsus, RefusedCredentialsFaultsAndNonDocumentsReadNoCandidate)
{
    // One counter serves every case and is compared once at the end, so a single lookup made for
    // any of these replies fails the test. Only the municipality lookup is set, as no candidate
    // should be read that needs the other.
    int consultas = 0;
    TConsultasCNS contadas;
    contadas.Municipio = [&](const QString &) -> std::optional<TMunicipioCNS> {
        ++consultas;
        return std::nullopt;
    };
    // The entity case is well formed, yet expected as not XML: b would expand to five copies of
    // a's ten letters, 50 characters, and the reply is refused instead of expanded. The last case
    // shows that the Candidatos state does not promise a candidate, so callers must still check
    // the list.
    const struct {
        QByteArray resposta;
        TSituacaoRespostaCNS situacao;
    } casos[] = {
        {Fixture("resposta_credenciais.xml"), TSituacaoRespostaCNS::CredenciaisRecusadas},
        {Fixture("falha_env.xml"), TSituacaoRespostaCNS::Falha},
        {Fixture("falha_s12.xml"), TSituacaoRespostaCNS::Falha},
        {"<html><body>Service Unavailable", TSituacaoRespostaCNS::NaoXml},
        {"", TSituacaoRespostaCNS::NaoXml},
        {"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><r>&b;</r>",
         TSituacaoRespostaCNS::NaoXml},
        {"<r>&desconhecida;</r>", TSituacaoRespostaCNS::NaoXml},
        // A Fault of another namespace is no SOAP fault: an empty answer.
        {"<x:Fault xmlns:x=\"urn:outro\"><subject/></x:Fault>", TSituacaoRespostaCNS::Candidatos},
    };
    for (const auto &c : casos) {
        const TRespostaCNS r = LeRespostaCNS(c.resposta, contadas);
        EXPECT_EQ(r.Situacao, c.situacao) << c.resposta.left(60).toStdString();
        EXPECT_TRUE(r.Candidatos.isEmpty()) << c.resposta.left(60).toStdString();
    }
    EXPECT_EQ(consultas, 0);
}

TEST(ConfigCadsus, TheSettingsSectionIsReadWithItsDefaultsAndRefusesWhatCannotBeUsed)
{
    // With no section in the text the defaults stand, and nothing is thrown for the missing
    // address. The second argument is the directory that relative paths in the settings start
    // from.
    const TConfigCadsus padrao = TConfigCadsus::LeIni(TArquivoIni::DeTexto(QString()), QStringLiteral("/etc/bs"));
    EXPECT_TRUE(padrao.EnderecoBase.isEmpty());
    EXPECT_EQ(padrao.TempoLimiteMs, 30000);
    const TConfigCadsus lida = TConfigCadsus::LeIni(
        TArquivoIni::DeTexto(QStringLiteral("[CADSUS]\nEnderecoBase=https://servicos.saude.gov.br/\n"
                                            "EnderecoToken=https://ehr-auth.saude.gov.br\nArquivoCA=ca/cadsus.pem\n"
                                            "TempoLimiteMs=15000\n")),
        QStringLiteral("/etc/bs"));
    // The slash that ends the configured address is dropped. The authority file below is joined to
    // the given directory: ca/cadsus.pem becomes /etc/bs/ca/cadsus.pem.
    EXPECT_EQ(lida.EnderecoBase, QStringLiteral("https://servicos.saude.gov.br"));
    EXPECT_EQ(lida.EnderecoToken, QStringLiteral("https://ehr-auth.saude.gov.br"));
    EXPECT_EQ(lida.ArquivoCA, QStringLiteral("/etc/bs/ca/cadsus.pem"));
    EXPECT_EQ(lida.TempoLimiteMs, 15000);
    // Each line stands alone in its section, so the exception can come from that setting and no
    // other: two schemes that are not https, a time limit of zero and a size that is no number.
    for (const char *ruim : {"EnderecoBase=http://servicos.saude.gov.br", "EnderecoToken=ftp://127.0.0.1",
                             "TempoLimiteMs=0", "TamanhoMaximoResposta=muito"})
        EXPECT_THROW(TConfigCadsus::LeIni(TArquivoIni::DeTexto(QStringLiteral("[CADSUS]\n") + QLatin1String(ruim)),
                                          QStringLiteral("/etc/bs")),
                     EConfigCadsus)
            << ruim;
}

} // namespace
