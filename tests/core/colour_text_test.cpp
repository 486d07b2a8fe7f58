// Colours as the registers store them in text columns: every form another program may have
// written is read, and what this system writes reads back as the same colour.

#include "core/routines/u_cores.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourText, StoredTextsReadAsTheColoursTheyName)
{
    struct Caso {
        const char *texto;
        const char *cor; // "" none
    } casos[] = {
        {"clRed", "#ff0000"},
        {"CLRED", "#ff0000"}, // typed in an upper-case edit
        {"  clMoneyGreen ", "#c0dcc0"},
        {"clNavy", "#000080"},
        {"clBtnFace", "#f0f0f0"},
        {"clWindow", "#ffffff"},
        {"$000000FF", "#ff0000"}, // blue first: this is red
        {"$00FF8000", "#0080ff"},
        {"$0080ff00", "#00ff80"},
        {"255", "#ff0000"},
        {"16777215", "#ffffff"},
        {"", ""},
        {"   ", ""},
        {"clNaoExiste", ""},
        {"$FF00000F", ""}, // a window colour by index: no colour of a stored text
        {"-16777201", ""},
        {"$XYZ", ""},
        {"vermelho", ""},
    };
    for (const Caso &c : casos) {
        const std::optional<QColor> cor = CorDoTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(cor ? cor->name() : QString(), QString::fromLatin1(c.cor)) << c.texto;
    }
}

TEST(ColourText, ColoursAreWrittenByNameOrAsTheirNumberBlueFirst)
{
    struct Caso {
        QColor cor;
        const char *texto;
    } casos[] = {
        {QColor(255, 0, 0), "clRed"},
        {QColor(0xC0, 0xDC, 0xC0), "clMoneyGreen"},
        {QColor(Qt::white), "clWhite"},
        {QColor(0x00, 0x80, 0xFF), "$00FF8000"},
        {QColor(0xF0, 0xF0, 0xF0), "$00F0F0F0"}, // the button face has no name of its own to write
        {QColor(0x12, 0x34, 0x56), "$00563412"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(TextoDaCor(c.cor), QString::fromLatin1(c.texto)) << c.cor.name().toStdString();
        EXPECT_EQ(CorDoTexto(TextoDaCor(c.cor)), c.cor) << c.texto;
    }
}

TEST(ColourText, EveryColourOfferedRoundTripsUnderItsOwnName)
{
    for (const TCorPadrao &c : CoresPadrao()) {
        EXPECT_EQ(TextoDaCor(c.Cor), c.Nome);
        EXPECT_EQ(CorDoTexto(c.Nome), c.Cor) << c.Nome.toStdString();
    }
}

} // namespace
