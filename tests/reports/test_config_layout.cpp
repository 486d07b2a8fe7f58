// Settings of layout packages from the [Layout] section.
#include "core/routines/u_ini.h"
#include "reports/u_config_layout.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// Checks how TConfigLayout::LeIni turns ini text or a file into layout settings. A missing key
// leaves the default of a freshly built TConfigLayout, a given key replaces it, and a value that
// is out of range or malformed raises EConfigLayout. The second test reads the shipped example
// file and compares it with the same defaults, so a changed default must be changed there too.
TEST(ConfigLayout, ValuesDefaultsAndRefusals)
{
    const TConfigLayout padrao;
    const TConfigLayout vazio = TConfigLayout::LeIni(TArquivoIni::DeTexto({}));
    EXPECT_TRUE(vazio.SenhaPacote.isEmpty()) << "no password is made up";
    EXPECT_TRUE(vazio.Segredos().isEmpty());
    EXPECT_EQ(vazio.MaxEntradas, 64);
    EXPECT_EQ(vazio.MaxBytes, 50 * 1024 * 1024);
    EXPECT_EQ(vazio.MaxLinhasDados, 100);
    EXPECT_EQ(vazio.TempoLimite, std::chrono::seconds(120));
    EXPECT_EQ(vazio.Programa7z, padrao.Programa7z);

    // The section is written in lower case here and as [Layout] in the refusals below, so its name
    // must match in either case.
    const TConfigLayout dado = TConfigLayout::LeIni(TArquivoIni::DeTexto(QStringLiteral(
        "[layout]\nSenhaPacote=abcdefghijklmn\nMaxEntradasPacote=8\nMaxBytesPacote=1000\nMaxLinhasDados=5\n"
        "TempoLimite7z=3\nPrograma7z=/opt/7zz\nUrlEditorLayout=https://exemplo.gov.br/editor.zip\n")));
    EXPECT_EQ(dado.SenhaPacote, QStringLiteral("abcdefghijklmn"));
    EXPECT_EQ(dado.Segredos(), QStringList{QStringLiteral("abcdefghijklmn")});
    EXPECT_EQ(dado.MaxEntradas, 8);
    EXPECT_EQ(dado.MaxBytes, 1000);
    EXPECT_EQ(dado.MaxLinhasDados, 5);
    EXPECT_EQ(dado.TempoLimite, std::chrono::seconds(3));
    EXPECT_EQ(dado.Programa7z, QStringLiteral("/opt/7zz"));
    EXPECT_EQ(dado.UrlEditorLayout, QStringLiteral("https://exemplo.gov.br/editor.zip"));
    EXPECT_TRUE(vazio.UrlEditorLayout.isEmpty());

    // Each text holds one bad value, so a failure names its key. Zero, a negative, a word and an
    // empty value are refused, and so is 99999999999, which is past the 32-bit limit of
    // 2147483647. The address must be a full web one: other schemes and a bare file name are
    // refused.
    for (const char *ruim : {"MaxEntradasPacote=0", "MaxBytesPacote=-5", "MaxLinhasDados=cem",
                             "TempoLimite7z=", "MaxBytesPacote=99999999999", "UrlEditorLayout=javascript:alert(1)",
                             "UrlEditorLayout=file:///etc/passwd", "UrlEditorLayout=editor.zip"})
        EXPECT_THROW(
            TConfigLayout::LeIni(TArquivoIni::DeTexto(QStringLiteral("[Layout]\n") + QString::fromLatin1(ruim))),
            EConfigLayout)
            << ruim;
}

// The example file carries the installation's values: the limits of the defaults and a
// package password of the shape the desktop editor uses.
TEST(ConfigLayout, ExampleFileHasTheDefaults)
{
    const TConfigLayout exemplo =
        TConfigLayout::LeIni(TArquivoIni::Le(QStringLiteral(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini")));
    const TConfigLayout padrao;
    // Only the shape is checked, fourteen lower-case letters, so the example's password can change
    // without touching this test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]{14}$")).match(exemplo.SenhaPacote).hasMatch());
    EXPECT_EQ(exemplo.MaxEntradas, padrao.MaxEntradas);
    EXPECT_EQ(exemplo.MaxBytes, padrao.MaxBytes);
    EXPECT_EQ(exemplo.MaxLinhasDados, padrao.MaxLinhasDados);
    EXPECT_EQ(exemplo.TempoLimite, padrao.TempoLimite);
    EXPECT_EQ(exemplo.Programa7z, padrao.Programa7z);
    EXPECT_TRUE(exemplo.UrlEditorLayout.isEmpty()) << "the example offers no editor download";
}
