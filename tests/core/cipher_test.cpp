/*
 * Checks a keyed text cipher and the reading of its keys from a settings file. A table of texts,
 * keys and expected ciphertexts drives the conversions in both directions; later cases cover bad
 * hex, an empty key and the properties that keep a text and its two ciphertext forms in step. The
 * settings cases read keys from ini text held in memory, from the example file in the source tree
 * and from a path where no file exists.
 */
#include "core/routines/ECripto.h"
#include "core/shell/u_config_cripto.h"
#include "core/routines/u_ini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Appends one UTF-16 code unit at a time, because the expected ciphertexts hold control characters
// such as 0x0f and 0x0b that a string literal would not show.
QString deCodigos(std::initializer_list<char16_t> codigos)
{
    QString s;
    for (char16_t c : codigos)
        s.append(QChar(c));
    return s;
}

// bin has one character for each character of texto and hex has two digits, so "Zé" gives 2 codes
// and the 4 digits BA0B.
struct Vetor {
    QString texto;
    QString chave;
    QString bin;
    QString hex;
};

// Vectors computed independently from the cipher's definition; the portal and other
// modules depend on exactly these bytes.
const Vetor vetores[] = {
    {QStringLiteral("Ação de saúde: João"), QStringLiteral("TROCARJA"),
     deCodigos({0x3c, 0xb2, 0x29, 0x0f, 0x77, 0x6a, 0x2d, 0x38, 0xa1, 0x38, 0x3d, 0x6d, 0x3a, 0x3c, 0x70, 0x0b, 0x80,
                0x86, 0x17}),
     QStringLiteral("3CB2290F776A2D38A1383D6D3A3C700B808617")},
    {QStringLiteral("abc"), QStringLiteral("#"), deCodigos({0x47, 0x47, 0x47}), QStringLiteral("474747")},
    {QStringLiteral("senha123"), QStringLiteral("troca"), deCodigos({0x40, 0x43, 0x57, 0x04, 0x11, 0x16, 0x13, 0x18}),
     QStringLiteral("4043570411161318")},
    {QStringLiteral("[{\"CODIGO\":\"1\"}]"), QStringLiteral("#*@!"),
     deCodigos({0x76, 0x3f, 0x06, 0x16, 0x0d, 0x7c, 0x0a, 0x64, 0x74, 0x03, 0x68, 0x60, 0x74, 0x6c, 0x4b, 0x68}),
     QStringLiteral("763F06160D7C0A6474036860746C4B68")},
    {QStringLiteral("Zé"), QStringLiteral("TROCARCHAVE"), deCodigos({0xba, 0x0b}), QStringLiteral("BA0B")},
};

// Under the one-character key "#" the letters a, b and c all become 0x47, yet they must decipher
// back to "abc": the position counts as well as the key.
TEST(TEvCriptografa, EnciphersKnownVectorsInBothForms)
{
    for (const Vetor &v : vetores) {
        SCOPED_TRACE(v.texto.toStdString());
        TEvCriptografa cripto(v.chave);
        EXPECT_EQ(cripto.TextToCriptoBin(v.texto), v.bin);
        EXPECT_EQ(cripto.TextToCriptoHex(v.texto), v.hex);
        EXPECT_EQ(cripto.CriptoBinToText(v.bin), v.texto);
        EXPECT_EQ(cripto.CriptoHexToText(v.hex), v.texto);
        // Hex is written in upper case but must be read in either case.
        EXPECT_EQ(cripto.CriptoHexToText(v.hex.toLower()), v.texto);
    }
}

// The euro sign is U+20AC, and two hex digits per character have no room for its high byte, so the
// hex round trip must differ. The 10 characters still give exactly 20 digits.
TEST(TEvCriptografa, BinFormKeepsSixteenBitCharactersHexFormOnlyTheLowByte)
{
    TEvCriptografa cripto(QStringLiteral("TROCARJA"));
    const QString texto = QStringLiteral("Preço € 10");
    EXPECT_EQ(cripto.CriptoBinToText(cripto.TextToCriptoBin(texto)), texto);
    EXPECT_NE(cripto.CriptoHexToText(cripto.TextToCriptoHex(texto)), texto);
    EXPECT_EQ(cripto.TextToCriptoHex(texto).size(), texto.size() * 2);
}

// 33 digits are read as 16 pairs, and the lone 7 at the end is dropped without an error.
TEST(TEvCriptografa, OddHexLengthIgnoresTheLastCharacter)
{
    TEvCriptografa cripto(QStringLiteral("#*@!"));
    EXPECT_EQ(cripto.CriptoHexToText(QStringLiteral("763F06160D7C0A6474036860746C4B68") + QLatin1Char('7')),
              QStringLiteral("[{\"CODIGO\":\"1\"}]"));
}

// Each sample has an even length, so the rule for an odd last character cannot hide the bad digit.
// "3CG2" starts with a good pair, and the blank and the minus sign catch a lenient number parser.
TEST(TEvCriptografa, InvalidHexIsReportedNotDeciphered)
{
    TEvCriptografa cripto(QStringLiteral("TROCARJA"));
    for (const QString &hex :
         {QStringLiteral("3CG2"), QStringLiteral("ZZ"), QStringLiteral("3C 2"), QStringLiteral("-1")}) {
        SCOPED_TRACE(hex.toStdString());
        try {
            cripto.CriptoHexToText(hex);
            ADD_FAILURE() << "no error";
        } catch (const ECriptografia &e) {
            EXPECT_EQ(e.motivo(), ECriptografia::Motivo::HexInvalido);
        }
    }
}

// The constructor accepts an empty key; the error comes only when there is text to convert.
TEST(TEvCriptografa, EmptyKeyFailsForTextButEmptyTextGivesEmpty)
{
    TEvCriptografa cripto{QString()};
    EXPECT_EQ(cripto.TextToCriptoBin(QString()), QString());
    EXPECT_EQ(cripto.CriptoHexToText(QString()), QString());
    try {
        cripto.TextToCriptoHex(QStringLiteral("abc"));
        ADD_FAILURE() << "no error";
    } catch (const ECriptografia &e) {
        EXPECT_EQ(e.motivo(), ECriptografia::Motivo::ChaveVazia);
    }
    EXPECT_THROW(cripto.CriptoBinToText(QStringLiteral("abc")), ECriptografia);
}

TEST(TEvCriptografa, PropertiesRecomputeOnlyOnChangeAndNewKeyClearsThem)
{
    TEvCriptografa cripto(QStringLiteral("troca"));
    cripto.setText(QStringLiteral("senha123"));
    EXPECT_EQ(cripto.CriptoHex(), QStringLiteral("4043570411161318"));
    EXPECT_EQ(cripto.CriptoBin(), vetores[2].bin);

    // Setting one form replaces the text, and the other form must then follow the new text rather
    // than keep the value for senha123.
    cripto.setCriptoHex(QStringLiteral("474747"));
    EXPECT_EQ(cripto.CriptoHex(), QStringLiteral("474747"));
    EXPECT_EQ(cripto.CriptoBin(), cripto.TextToCriptoBin(cripto.Text()));
    EXPECT_EQ(cripto.TextToCriptoHex(cripto.Text()), QStringLiteral("474747"));

    // Depends on the table's order: index 2 must stay the vector for senha123 under the key troca.
    cripto.setCriptoBin(vetores[2].bin);
    EXPECT_EQ(cripto.Text(), QStringLiteral("senha123"));
    EXPECT_EQ(cripto.CriptoHex(), QStringLiteral("4043570411161318"));

    // A failed conversion leaves the properties as they were.
    EXPECT_THROW(cripto.setCriptoHex(QStringLiteral("XY")), ECriptografia);
    EXPECT_EQ(cripto.Text(), QStringLiteral("senha123"));

    // Setting the same key again keeps the values; a different key empties the text and both
    // forms.
    cripto.setKey(QStringLiteral("troca"));
    EXPECT_EQ(cripto.Text(), QStringLiteral("senha123"));
    cripto.setKey(QStringLiteral("outra"));
    EXPECT_TRUE(cripto.Text().isEmpty());
    EXPECT_TRUE(cripto.CriptoBin().isEmpty());
    EXPECT_TRUE(cripto.CriptoHex().isEmpty());
}

// The same key name in another section is ignored, names match in any case and with blanks around
// the equals sign, and quotes keep the semicolon, comma and backslash as they are. The absent
// ChaveRelatorio stays empty and is left out of Segredos.
TEST(TConfigCripto, ReadsKeysLiterallyFromTheSettingsFile)
{
    const TArquivoIni ini = TArquivoIni::DeTexto(QStringLiteral(
        "[Outra]\nChaveGeral=errada\n[criptografia]\n; comentário\nChaveGeral=\";,\\x\"\nchaveportal = ABCDEFGH\nChaveSenha=abcde\n"));
    const TConfigCripto config = TConfigCripto::LeIni(ini);
    EXPECT_EQ(config.ChaveGeral, QStringLiteral(";,\\x"));
    EXPECT_EQ(config.ChavePortal, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(config.ChaveSenha, QStringLiteral("abcde"));
    EXPECT_TRUE(config.ChaveRelatorio.isEmpty());
    EXPECT_EQ(config.Segredos(),
              (QStringList{QStringLiteral(";,\\x"), QStringLiteral("ABCDEFGH"), QStringLiteral("abcde")}));
}

// The size checks matter to the case checks below them, since an empty key would equal its own
// upper and lower case.
TEST(TConfigCripto, ExampleFileHoldsEveryKeyInItsShape)
{
    const TConfigCripto config =
        TConfigCripto::LeArquivo(QStringLiteral(BS_SOURCE_DIR "/core/config/criptografia.exemplo.ini"));
    EXPECT_EQ(config.ChaveGeral.size(), 4);
    EXPECT_EQ(config.ChavePortal.size(), 8);
    EXPECT_EQ(config.ChaveSenha.size(), 5);
    EXPECT_EQ(config.ChaveRelatorio.size(), 11);
    EXPECT_EQ(config.ChavePortal, config.ChavePortal.toUpper());
    EXPECT_EQ(config.ChaveSenha, config.ChaveSenha.toLower());
}

TEST(TConfigCripto, MissingFileLeavesKeysEmpty)
{
    // A fresh temporary directory guarantees that nada.ini does not exist; reading it must give
    // empty keys, not an exception.
    QTemporaryDir pasta;
    const TConfigCripto config = TConfigCripto::LeArquivo(QDir(pasta.path()).filePath(QStringLiteral("nada.ini")));
    EXPECT_TRUE(config.ChavePortal.isEmpty());
}

} // namespace
