// Menus of the test screen: entries follow their actions, groups hide when all
// their entries are hidden, and only what shows can be clicked.

#include "driver_helpers.h"

namespace webdata {
namespace {

using Menus = UserOfPessoas;

// The page's id of a menu entry shown, to forge a click on it once it is hidden.
int itemId(const QJsonArray &items, const QString &caption)
{
    // Searches depth first and returns the first entry with the caption. Zero stands for "not
    // found", so a group without a match falls through to the next sibling.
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
    // Reads the menu again at each call, so the same lambda serves after every change. Two spaces
    // of indent stand for one level.
    auto shown = [&] { return user->menuItems("mnuPrincipal"); };
    EXPECT_EQ(shown(),
              (QStringList{"01. Cadastros", "  01.01. Pessoas", "  01.04. Tabelas", "    01.04.01. Tipos",
                           "02. Relatórios", "  02.01. Lista"}));
    // Tipos is the only entry of Tabelas and Lista the only one of Relatórios, so hiding two
    // actions removes four lines.
    onScreen([](PessoasForm &f) {
        f.acTipos->setVisible(false);
        f.acLista->setVisible(false);
    });
    EXPECT_EQ(shown(), (QStringList{"01. Cadastros", "  01.01. Pessoas"}));
    // With Pessoas gone, Cadastros has nothing left to show, and the whole menu is empty.
    onScreen([](PessoasForm &f) { f.acPessoas->setVisible(false); });
    EXPECT_TRUE(shown().isEmpty());
    // The six are the three entries and the three groups above them, all hidden by now.
    onScreen([](PessoasForm &f) { f.mnuPrincipal->showAll(); });
    EXPECT_EQ(shown().size(), 6);
}

TEST_F(Menus, ClickRunsTheActionOnlyWhenTheEntryShows)
{
    // The id has to be read while the entry shows, since a hidden entry is not among the items
    // sent to the page.
    const int tipos = itemId(user->properties("mnuPrincipal").value("items").toArray(), "01.04.01. Tipos");
    ASSERT_TRUE(user->clickMenuItem("mnuPrincipal", "mnTipos"));
    EXPECT_EQ(user->text("lblAcao"), "acTipos");
    ASSERT_TRUE(user->clickMenuItem("mnuPrincipal", "01.01. Pessoas")); // by caption too
    EXPECT_EQ(user->text("lblAcao"), "acPessoas");
    onScreen([](PessoasForm &f) {
        // Cleared so that the empty label below proves that no action ran, instead of showing the
        // last one.
        f.lblAcao->setText({});
        f.acTipos->setVisible(false);
    });
    EXPECT_FALSE(user->clickMenuItem("mnuPrincipal", "mnTipos"));     // not shown: nothing to click
    // Goes past the driver, which would refuse the click itself, to check that the server refuses
    // a hidden entry too.
    send("mnuPrincipal", "click", QJsonObject{{"item", tipos}});      // forged: it is hidden
    EXPECT_FALSE(user->clickMenuItem("mnuPrincipal", "mnCadastros")); // a group runs nothing
    EXPECT_EQ(user->text("lblAcao"), "");
    onScreen([](PessoasForm &f) {
        // Visible but disabled is a case of its own: the entry is back in the menu and still
        // cannot be clicked.
        f.acTipos->setVisible(true);
        f.acTipos->setEnabled(false);
    });
    EXPECT_FALSE(user->clickMenuItem("mnuPrincipal", "mnTipos"));
    EXPECT_EQ(user->text("lblAcao"), "");
}

TEST_F(Menus, SideTreeClicksExpandsAndCollapses)
{
    // Takes the first node from the current properties at each call, so it shows the state after
    // the latest click or change.
    auto group = [&] { return user->properties("menuLateral").value("nodes").toArray().at(0).toObject(); };
    EXPECT_EQ(user->treeNodes("menuLateral"), (QStringList{"Cadastros", "  Pessoas", "  Tipos"}));
    EXPECT_TRUE(group().value("expanded").toBool());
    EXPECT_EQ(group().value("icon").toString(), "folder");
    ASSERT_TRUE(user->clickTreeNode("menuLateral", "Pessoas"));
    EXPECT_EQ(user->text("lblAcao"), "acPessoas");
    // The screen closes the tree here, and the label is cleared so that a click getting through to
    // Pessoas would be seen.
    onScreen([](PessoasForm &f) {
        f.menuLateral->fullCollapse();
        f.lblAcao->setText({});
    });
    EXPECT_FALSE(group().value("expanded").toBool());
    EXPECT_FALSE(user->clickTreeNode("menuLateral", "Pessoas")); // inside a closed group
    EXPECT_EQ(user->text("lblAcao"), "");
    // The user's opening and closing is kept by the server: the node's "expanded" property follows
    // both calls.
    ASSERT_TRUE(user->expandTreeNode("menuLateral", "Cadastros"));
    EXPECT_TRUE(group().value("expanded").toBool());
    ASSERT_TRUE(user->expandTreeNode("menuLateral", "Cadastros", false));
    EXPECT_FALSE(group().value("expanded").toBool());
}

TEST_F(Menus, PopupItemsAndSeparators)
{
    // Separators are listed as "-". The second entry takes the caption of acLista, number
    // included, as in the main menu.
    EXPECT_EQ(user->menuItems("pmGrid"), (QStringList{"Atualizar", "-", "02.01. Lista"}));
    // The button points to its popup by the id the page knows it by.
    EXPECT_EQ(user->properties("btnOpcoes").value("menu").toInt(), user->properties("pmGrid").value("id").toInt());
    ASSERT_TRUE(user->clickMenuItem("pmGrid", "miAtualizar"));
    EXPECT_EQ(user->text("lblEventos"), "popup Atualizar");
    EXPECT_FALSE(user->clickMenuItem("pmGrid", "-")); // a separator runs nothing
    // This entry runs its action and so writes lblAcao, while Atualizar has a handler of its own
    // that writes lblEventos.
    ASSERT_TRUE(user->clickMenuItem("pmGrid", "miLista"));
    EXPECT_EQ(user->text("lblAcao"), "acLista");
}

} // namespace
} // namespace webdata
