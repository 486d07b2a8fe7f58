// Access keys handed out over the buttons of a window: the marked letters, the moves
// of the ones that clash, and the keys of unmarked buttons outside the Tab order.

#include "platform/web/access_keys.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace web;

namespace {

// Buttons and keys pair up by index. A wish is the caption and, when true follows it, a button
// outside the Tab order.
struct Case {
    const char *what;
    std::vector<AccessKeyWish> buttons;
    // Per button: the key ("" for none) and the underlined character's place.
    std::vector<std::pair<const char *, int>> keys;
};

TEST(AccessKeys, EachButtonShownGetsALetterNoOtherHas)
{
    // Places count in the caption as shown, without its marks: "Salvar && &Fechar" shows as
    // "Salvar & Fechar", so F is at 9 and not at 11. For &Confirmar, &Cancelar and &Alterar, the
    // second button loses c to the first, cannot take a because Alterar's mark holds it, and ends
    // with n at 2.
    const std::vector<Case> cases{
        {"marked letters that differ stay", {{"&Salvar"}, {"&Cancelar"}}, {{"s", 0}, {"c", 0}}},
        {"the later of two marks moves to an initial of its own words",
         {{"&Confirmar"}, {"&Cancelar Instalação / Desprezar "}},
         {{"c", 0}, {"i", 9}}},
        {"without a free initial it moves to its first free letter", {{"&Salvar"}, {"&Sair"}}, {{"s", 0}, {"a", 1}}},
        {"a mark further on keeps its letter before a moved one takes it",
         {{"&Confirmar"}, {"&Cancelar"}, {"&Alterar"}},
         {{"c", 0}, {"n", 2}, {"a", 0}}},
        {"an unmarked button outside the Tab order takes a free letter",
         {{"&Incluir"}, {"Imprimir", true}},
         {{"i", 0}, {"m", 1}}},
        {"an unmarked button in the Tab order has no key", {{"Gravar"}}, {{"", -1}}},
        {"accents and case do not count", {{"&Época"}, {"&alterar"}, {"Ação", true}}, {{"e", 0}, {"a", 0}, {"c", 1}}},
        {"a doubled & is an ampersand", {{"P&&D"}, {"Salvar && &Fechar"}}, {{"", -1}, {"f", 9}}},
        {"a mark on a sign moves to a letter", {{"&-Novo"}}, {{"n", 1}}},
        {"a digit is a key", {{"&1 Opção"}, {"&Opção"}}, {{"1", 0}, {"o", 0}}},
        {"with every letter taken there is none", {{"&Ab"}, {"&Ba"}, {"&Ab"}}, {{"a", 0}, {"b", 0}, {"", -1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All captions go in together, since a button's key depends on the marks of those after it
        // as well as before it.
        const std::vector<AccessKey> keys = assignAccessKeys(c.buttons);
        // The loop indexes both lists by the same i, so a difference in size has to stop the test
        // first.
        ASSERT_EQ(keys.size(), c.keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            // A null key character stands for no key and is compared as empty text.
            EXPECT_EQ(keys[i].key.isNull() ? QString() : QString(keys[i].key), QString::fromUtf8(c.keys[i].first))
                << c.buttons[i].caption.toStdString();
            EXPECT_EQ(keys[i].at, c.keys[i].second) << c.buttons[i].caption.toStdString();
        }
    }
}

TEST(AccessKeys, CaptionsShowWithoutTheirMarks)
{
    EXPECT_EQ(plainCaption(QStringLiteral("&Salvar")), "Salvar");
    EXPECT_EQ(plainCaption(QStringLiteral("Ca&ncelar")), "Cancelar");
    EXPECT_EQ(plainCaption(QStringLiteral("P&&D &Relatório")), "P&D Relatório");
    // An ampersand with nothing after it marks no letter, so it stays in the caption.
    EXPECT_EQ(plainCaption(QStringLiteral("Fim&")), "Fim&");
}

} // namespace
