// Menus of the test screen: entries follow their actions, groups hide when all
// their entries are hidden, and only what shows can be clicked.

#include "driver_helpers.h"

namespace webdata {
namespace {

using Menus = UserOfPessoas;

QStringList captions(const QJsonArray &items)
{
    QStringList out;
    for (const auto &i : items) {
        out << i.toObject().value("text").toString();
        for (const QString &c : captions(i.toObject().value("items").toArray()))
            out << QStringLiteral("  ") + c;
    }
    return out;
}

int itemId(const QJsonArray &items, const QString &caption)
{
    for (const auto &i : items) {
        if (i.toObject().value("text").toString() == caption)
            return i.toObject().value("id").toInt();
        if (int id = itemId(i.toObject().value("items").toArray(), caption))
            return id;
    }
    return 0;
}

TEST_F(Menus, GroupsHideWhenAllTheirEntriesAreHidden)
{
    auto shown = [&] { return captions(user->properties("mnuPrincipal").value("items").toArray()); };
    EXPECT_EQ(shown(), (QStringList{"01. Cadastros", "  01.01. Pessoas", "  01.04. Tabelas", "    01.04.01. Tipos",
                                    "02. Relatórios", "  02.01. Lista"}));
    onScreen([](PessoasForm &f) { f.acTipos->setVisible(false); f.acLista->setVisible(false); });
    EXPECT_EQ(shown(), (QStringList{"01. Cadastros", "  01.01. Pessoas"}));
    onScreen([](PessoasForm &f) { f.acPessoas->setVisible(false); });
    EXPECT_TRUE(shown().isEmpty());
    onScreen([](PessoasForm &f) { f.mnuPrincipal->showAll(); });
    EXPECT_EQ(shown().size(), 6);
}

TEST_F(Menus, ClickRunsTheActionOnlyWhenTheEntryShows)
{
    const QJsonArray items = user->properties("mnuPrincipal").value("items").toArray();
    const int tipos = itemId(items, "01.04.01. Tipos");
    const int group = itemId(items, "01. Cadastros");
    send("mnuPrincipal", "click", QJsonObject{{"item", tipos}});
    EXPECT_EQ(user->text("lblAcao"), "acTipos");
    onScreen([](PessoasForm &f) { f.lblAcao->setText({}); f.acTipos->setVisible(false); });
    send("mnuPrincipal", "click", QJsonObject{{"item", tipos}});           // forged: it is hidden
    send("mnuPrincipal", "click", QJsonObject{{"item", group}});           // a group runs nothing
    EXPECT_EQ(user->text("lblAcao"), "");
    onScreen([](PessoasForm &f) { f.acTipos->setVisible(true); f.acTipos->setEnabled(false); });
    send("mnuPrincipal", "click", QJsonObject{{"item", tipos}});
    EXPECT_EQ(user->text("lblAcao"), "");
}

TEST_F(Menus, SideTreeClicksExpandsAndCollapses)
{
    auto tree = [&] { return user->properties("menuLateral").value("nodes").toArray(); };
    const QJsonObject group = tree().at(0).toObject();
    EXPECT_TRUE(group.value("expanded").toBool());
    EXPECT_EQ(group.value("icon").toString(), "folder");
    const int pessoas = group.value("nodes").toArray().at(0).toObject().value("id").toInt();
    send("menuLateral", "click", QJsonObject{{"node", pessoas}});
    EXPECT_EQ(user->text("lblAcao"), "acPessoas");
    onScreen([](PessoasForm &f) { f.menuLateral->fullCollapse(); f.lblAcao->setText({}); });
    EXPECT_FALSE(tree().at(0).toObject().value("expanded").toBool());
    send("menuLateral", "click", QJsonObject{{"node", pessoas}});          // inside a closed group
    EXPECT_EQ(user->text("lblAcao"), "");
    send("menuLateral", "click", QJsonObject{{"node", group.value("id").toInt()}, {"expand", true}});
    EXPECT_TRUE(tree().at(0).toObject().value("expanded").toBool());
}

TEST_F(Menus, PopupItemsAndSeparators)
{
    const QJsonArray items = user->properties("pmGrid").value("items").toArray();
    EXPECT_EQ(captions(items), (QStringList{"Atualizar", "-", "02.01. Lista"}));
    EXPECT_EQ(user->properties("btnOpcoes").value("menu").toInt(), user->properties("pmGrid").value("id").toInt());
    send("pmGrid", "click", QJsonObject{{"item", itemId(items, "Atualizar")}});
    EXPECT_EQ(user->text("lblEventos"), "popup Atualizar");
    send("pmGrid", "click", QJsonObject{{"item", itemId(items, "-")}});
    EXPECT_EQ(user->text("lblEventos"), "popup Atualizar");
}

} // namespace
} // namespace webdata
