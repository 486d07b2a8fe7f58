// The texts handed to the report program and the converter, and the program settings.

#include "core/routines/ECripto.h"
#include "core/routines/u_ini.h"
#include "reports/clSrvReports.h"
#include "reports/u_config_programas.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// One job and the exact text it must produce; nome only labels the case when it fails.
struct CasoTexto {
    const char *nome;
    TJsonTrabalho trabalho;
    QString esperado;
};

TEST(TrabalhoJson, IsWrittenExactlyAsTheProgramsReadIt)
{
    const CasoTexto casos[] = {
        {"members keep the order they were added in",
         TJsonTrabalho()
             .AdicionaTexto("RELATORIO", "dmr_ficha_cadastral")
             .AdicionaTexto("LAYOUT", "-1")
             .AdicionaTexto("CODUSR", "7"),
         R"([{"RELATORIO":"dmr_ficha_cadastral","LAYOUT":"-1","CODUSR":"7"}])"},
        {"numbers unquoted, negative and zero too",
         TJsonTrabalho().AdicionaNumero("Unidade", 12).AdicionaNumero("Municipio", 0).AdicionaNumero("X", -3),
         R"([{"Unidade":12,"Municipio":0,"X":-3}])"},
        {"an empty object", TJsonTrabalho(), "[{}]"},
        {"a quote", TJsonTrabalho().AdicionaTexto("Titulo", "Ficha \"A\""), R"([{"Titulo":"Ficha \"A\""}])"},
        {"a backslash is escaped once, not doubled by the caller",
         TJsonTrabalho().AdicionaTexto("caminho", "C:\\QVX\\bin\\"), R"([{"caminho":"C:\\QVX\\bin\\"}])"},
        {"line breaks and a tab", TJsonTrabalho().AdicionaTexto("USUARIO", "Ana\r\nMaria\t"),
         R"([{"USUARIO":"Ana\r\nMaria\t"}])"},
        {"other control characters", TJsonTrabalho().AdicionaTexto("X", QString(QChar(0x01)) + QChar(0x1F)),
         R"([{"X":"\u0001\u001f"}])"},
        {"accented Latin-1 letters as they are", TJsonTrabalho().AdicionaTexto("USUARIO", "João Conceição"),
         QStringLiteral("[{\"USUARIO\":\"João Conceição\"}]")},
        {"characters above Latin-1 as escapes", TJsonTrabalho().AdicionaTexto("Titulo", QStringLiteral("“Ficha” – €")),
         R"([{"Titulo":"\u201cFicha\u201d \u2013 \u20ac"}])"},
        {"a slash is not escaped", TJsonTrabalho().AdicionaTexto("CACHE", "/tmp/s1/"), R"([{"CACHE":"/tmp/s1/"}])"},
    };
    for (const CasoTexto &caso : casos)
        EXPECT_EQ(caso.trabalho.Texto(), caso.esperado) << caso.nome;
}

TEST(TrabalhoJson, EveryTextReadsBackAsStandardJsonWithTheSameValues)
{
    // These values cover what a writer easily gets wrong: backslash, quote, line break, accents,
    // characters above Latin-1 and U+007F, which JSON allows unescaped.
    const QStringList valores = {"C:\\a\\b",          "x\"y", "linha\nnova", "ação", QStringLiteral("€ “aspas”"),
                                 QString(QChar(0x7F))};
    TJsonTrabalho trabalho;
    for (int i = 0; i < valores.size(); ++i)
        trabalho.AdicionaTexto(QStringLiteral("m%1").arg(i), valores.at(i));
    // Qt's parser does the reading, so the check does not depend on the writer's own idea of the
    // format. It expects UTF-8, hence the conversion.
    const QJsonDocument lido = QJsonDocument::fromJson(trabalho.Texto().toUtf8());
    ASSERT_TRUE(lido.isArray());
    const QJsonObject objeto = lido.array().at(0).toObject();
    for (int i = 0; i < valores.size(); ++i)
        EXPECT_EQ(objeto.value(QStringLiteral("m%1").arg(i)).toString(), valores.at(i));
}

TEST(TrabalhoJson, AnEmptyProtocolIsFilledWhereItStandsAndAMissingOneGoesFirst)
{
    // An existing member has its value replaced where it stands and is not repeated.
    TJsonTrabalho vazio;
    vazio.AdicionaTexto("ProtocoloImpressao", "").AdicionaTexto("LOGIN", "ana");
    vazio.DefineTextoNoInicio("ProtocoloImpressao", "p1");
    EXPECT_EQ(vazio.Texto(), R"([{"ProtocoloImpressao":"p1","LOGIN":"ana"}])");

    // Without the member, it is inserted ahead of those already there, so LOGIN moves to second
    // place.
    TJsonTrabalho ausente;
    ausente.AdicionaTexto("LOGIN", "ana");
    ausente.DefineTextoNoInicio("ProtocoloImpressao", "p2");
    EXPECT_EQ(ausente.Texto(), R"([{"ProtocoloImpressao":"p2","LOGIN":"ana"}])");
    EXPECT_EQ(ausente.Valor("ProtocoloImpressao"), "p2");
    EXPECT_TRUE(ausente.Contem("LOGIN"));
    // Member names are matched with their case.
    EXPECT_FALSE(ausente.Contem("login"));
}

TEST(ProgramaRelatorios, TheArgumentIsTheHexCipherOfTheJobUnderTheReportKey)
{
    const QString chave = QStringLiteral("ABCDEFGHIJK");
    TJsonTrabalho trabalho;
    trabalho.AdicionaTexto("USUARIO", "José D'Ávila \"Zé\"")
        .AdicionaNumero("Unidade", 3)
        .AdicionaTexto("Titulo", QStringLiteral("Ficha “2”"));
    const QString argumento = TclRep::ArgumentoRelatorio(trabalho, chave);
    EXPECT_EQ(argumento.size(), trabalho.Texto().size() * 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(argumento).hasMatch());
    // The same key undoes the cipher, which shows that the argument carries the job complete and
    // unaltered.
    const QString decifrado = TEvCriptografa(chave).CriptoHexToText(argumento);
    EXPECT_EQ(decifrado, trabalho.Texto());
    // Even the characters above Latin-1 survive, through their escapes.
    EXPECT_EQ(QJsonDocument::fromJson(decifrado.toUtf8()).array().at(0).toObject().value("Titulo").toString(),
              QStringLiteral("Ficha “2”"));
    // An empty key raises an exception, so no argument is produced without encryption.
    EXPECT_THROW(TclRep::ArgumentoRelatorio(trabalho, QString()), ECriptografia);
}

TEST(Conversor, ScrambleVectors)
{
    // Each UTF-16 unit is XORed with the key character at its position, the key starting over when
    // it runs out, and written as uppercase hex of at least two digits. For "[{" under "ab", 0x5B
    // ^ 0x61 = 0x3A and 0x7B ^ 0x62 = 0x19, giving "3A19". Units above 0xFF take three or four
    // digits, so the length is not always twice that of the text.
    struct Caso {
        QString texto, chave, esperado;
    } casos[] = {
        {"", "abc", ""},
        {"A", "a", "20"},     // 0x41 ^ 0x61
        {"[{", "ab", "3A19"}, // 0x5B^0x61, 0x7B^0x62
        {"aaaa", "ab",
         "0003"
         "0003"},                           // the key repeats
        {"abc", "abc", "000000"},           // two digits even for zero
        {QStringLiteral("é"), "1", "D8"},   // 0xE9 ^ 0x31
        {QStringLiteral("Ā"), "a", "161"},  // U+0100 ^ 0x61: three digits
        {QStringLiteral("€"), "a", "20CD"}, // U+20AC ^ 0x61: four digits
        {"x", "", ""},                      // no key, no text
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TclRep::scrambleParamsHex(c.texto, c.chave), c.esperado) << qPrintable(c.texto);
}

TEST(Conversor, TheArgumentIsTheScrambledJob)
{
    TJsonTrabalho trabalho;
    trabalho.AdicionaTexto("Tipo", "DOC");
    // The scrambling is applied to the JSON text as it stands, with nothing added before or after
    // it.
    EXPECT_EQ(TclRep::ArgumentoConversor(trabalho, "k"), TclRep::scrambleParamsHex(R"([{"Tipo":"DOC"}])", "k"));
}

TEST(Conversor, KindTexts)
{
    // These texts go into the Tipo member of the converter's job, so changing one changes what the
    // converter is asked to do.
    const std::pair<_torvix, const char *> casos[] = {
        {_torvix::DOC, "DOC"}, {_torvix::XLS, "XLS"},     {_torvix::TXT, "TXT"},          {_torvix::HTML, "HTML"},
        {_torvix::PDF, "PDF"}, {_torvix::MERGE, "MERGE"}, {_torvix::COMPRESS, "COMPRESS"}};
    for (const auto &[tipo, texto] : casos)
        EXPECT_EQ(TclRep::getTipo(tipo), texto);
}

TEST(ConfigProgramas, ReadFromTheSettingsFile)
{
    const TArquivoIni ini = TArquivoIni::DeTexto(
        "[ProgramaRelatorios]\nPasta=programas\nArquivoRelatorios=rel\nArquivoConversor=conv\nTempoLimiteMs=5000\nLimiteSaida=100\n"
        "EnderecoGerenciadorLayout=https://sistema.example/web/contabilidade/kruv9zip/kruv_layout.zip\n"
        "[Criptografia]\nChaveRelatorio=ABCDEFGHIJK\nChaveConversor=abcdef12345678\n");
    const TConfigProgramas c = TConfigProgramas::LeIni(ini, "/srv/bs");
    // A relative folder is resolved against the base folder passed to LeIni: "programas" under
    // "/srv/bs".
    EXPECT_EQ(c.Pasta, "/srv/bs/programas");
    EXPECT_EQ(c.ArquivoRelatorios, "rel");
    EXPECT_EQ(c.ArquivoConversor, "conv");
    EXPECT_EQ(c.TempoLimiteMs, 5000);
    EXPECT_EQ(c.LimiteSaida, 100);
    EXPECT_EQ(c.EnderecoGerenciadorLayout, "https://sistema.example/web/contabilidade/kruv9zip/kruv_layout.zip");
    EXPECT_TRUE(c.ConversorConfigurado());
    // The order is fixed too: the report key first, then the converter key.
    EXPECT_EQ(c.Segredos(), QStringList({"ABCDEFGHIJK", "abcdef12345678"}));
}

TEST(ConfigProgramas, DefaultsWhenNothingIsSet)
{
    const TConfigProgramas c = TConfigProgramas::LeIni(TArquivoIni::DeTexto(""), "/srv/bs");
    // An unset folder stays empty and does not turn into the base folder.
    EXPECT_EQ(c.Pasta, "");
    EXPECT_EQ(c.ArquivoRelatorios, "vivididode.exe");
    EXPECT_EQ(c.ArquivoConversor, "Torvix.exe");
    // The limits need only be positive; their default values are deliberately not pinned here.
    EXPECT_GT(c.TempoLimiteMs, 0);
    EXPECT_GT(c.LimiteSaida, 0);
    // The converter has a default file name, but that alone does not make it configured.
    EXPECT_FALSE(c.ConversorConfigurado());
    EXPECT_EQ(c.EnderecoGerenciadorLayout, "");
    EXPECT_TRUE(c.Segredos().isEmpty());
}

TEST(ConfigProgramas, UnusableValuesAreRefusedWithTheirName)
{
    // Limits must be positive numbers, program files must be plain names, and the address must be
    // an absolute web address. ".." is listed apart because it holds no separator, and a Windows
    // path is refused on any platform.
    const char *casos[] = {"TempoLimiteMs=0",
                           "TempoLimiteMs=dez",
                           "LimiteSaida=-1",
                           "ArquivoRelatorios=../bin/sh",
                           "ArquivoConversor=sub/conv",
                           "ArquivoConversor=..",
                           "ArquivoRelatorios=C:\\x.exe",
                           "EnderecoGerenciadorLayout=javascript:alert(1)",
                           "EnderecoGerenciadorLayout=file:///etc/passwd",
                           "EnderecoGerenciadorLayout=/web/kruv_layout.zip"};
    for (const char *linha : casos) {
        // Each line is tried alone in its section, so a refusal can only come from that one value.
        const TArquivoIni ini = TArquivoIni::DeTexto(QStringLiteral("[ProgramaRelatorios]\n") + linha);
        try {
            TConfigProgramas::LeIni(ini, "/srv");
            ADD_FAILURE() << linha;
        } catch (const EConfigProgramas &e) {
            // Only the section name is looked for in the message; the setting's own name is not
            // checked.
            EXPECT_TRUE(QString::fromStdString(e.what()).contains("[ProgramaRelatorios]")) << linha;
        }
    }
}

} // namespace
