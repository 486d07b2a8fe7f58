// The settings of the local prints, section [Relatorios].

#include "reports/u_config_relatorios.h"

#include "core/routines/u_ini.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigRelatorios, ThePdfAuthorComesFromTheSettingsOrKeepsItsDefault)
{
    const QString padrao = TConfigRelatorios().AutorPdf;
    const std::pair<const char *, QString> casos[] = {
        {"[Relatorios]\nAutorPdf=Hemocentro Regional\n", QStringLiteral("Hemocentro Regional")},
        {"[relatorios]\nautorpdf=  Secretaria de Saúde  \n", QStringLiteral("Secretaria de Saúde")},
        {"[Relatorios]\nAutorPdf=\n", padrao},
        {"[Outra]\nAutorPdf=Outro\n", padrao},
    };
    for (const auto &[ini, autor] : casos)
        EXPECT_EQ(TConfigRelatorios::LeIni(TArquivoIni::DeTexto(QString::fromUtf8(ini))).AutorPdf, autor) << ini;
}

// The example installation says who writes the PDFs, and the default is the same text.
TEST(ConfigRelatorios, TheExampleSettingsNameTheDefaultAuthor)
{
    const TArquivoIni exemplo = TArquivoIni::Le(QStringLiteral(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini"));
    EXPECT_EQ(exemplo.Valor(QStringLiteral("Relatorios"), QStringLiteral("AutorPdf")), TConfigRelatorios().AutorPdf);
}

} // namespace
