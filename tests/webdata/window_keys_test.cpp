// The keyboard's way through a register window: access keys unique among the buttons
// shown (clashes moved, hidden buttons left out, the same keys in every state), Alt+letter
// refused for what cannot be pressed, Enter on a row as a double click, and the rows a
// grid that fills its window is told to show.

#include "driver_helpers.h"

#include "tests/support/qstring_printer.h"

using namespace webdata;

namespace {

class WindowKeys : public UserOfPessoas {
protected:
    void openRegister()
    {
        ASSERT_TRUE(user->pressAccessKey(QLatin1Char('d'))); // "Ca&dastro"
        ASSERT_EQ(user->topForm(), QStringLiteral("frmCadastro"));
    }
    // Each button's key and underlined place, as the page shows them ("s@0"; "-" for none).
    QStringList keys(const QStringList &buttons)
    {
        QStringList out;
        for (const QString &b : buttons) {
            const QJsonObject p = user->properties(b);
            const QString key = p.value("accessKey").toString();
            out.append(key.isEmpty() ? QStringLiteral("-")
                                     : QStringLiteral("%1@%2").arg(key).arg(p.value("accessAt").toInt()));
        }
        return out;
    }
    const QStringList buttons{"btnIncluir",  "btnAlterar", "btnImprimir", "btnSalvar",
                              "btnCancelar", "btnOculto",  "btnCopiar",   "btnSair"};
};

TEST_F(WindowKeys, KeysAreUniqueInTheWindowAndStayAcrossItsStates)
{
    openRegister();
    const QStringList browsing = keys(buttons);
    EXPECT_EQ(browsing, (QStringList{"i@0", "a@0", "m@1", "s@0", "c@0", "-", "n@7", "r@3"}));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('i'))); // Incluir: the record, in the edit state
    EXPECT_FALSE(user->isEnabled("btnIncluir"));
    EXPECT_EQ(keys(buttons), browsing);
    ASSERT_TRUE(user->type("dbeNome", "PEDRO HENRIQUE SANTO"));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('n'))); // "&Copiar nome", moved off Cancelar's C
    EXPECT_EQ(user->text("lblCopia"), "PEDRO HENRIQUE SANTO");
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('c')));
    EXPECT_TRUE(user->isEnabled("btnIncluir"));

    // A button that shows takes its marked letter; the one that had it moves again.
    onScreen<CadastroForm>([](CadastroForm &f) { f.btnOculto->setVisible(true); });
    EXPECT_EQ(keys({"btnOculto", "btnCopiar"}), (QStringList{"n@0", "o@1"}));
    onScreen<CadastroForm>([](CadastroForm &f) { f.btnOculto->setVisible(false); });
    EXPECT_EQ(keys({"btnOculto", "btnCopiar"}), (QStringList{"-", "n@7"}));
}

TEST_F(WindowKeys, AltLetterPressesOnlyWhatTheUserCouldPress)
{
    openRegister();
    // Browsing, "Salvar" is disabled: its key does nothing, and nothing changed.
    EXPECT_FALSE(user->pressAccessKey(QLatin1Char('s')));
    EXPECT_TRUE(user->isEnabled("btnIncluir"));
    // The main form's "Ca&dastro" is under the window: not the top window's key.
    EXPECT_FALSE(user->pressAccessKey(QLatin1Char('d')));
    // No button has this letter.
    EXPECT_FALSE(user->pressAccessKey(QLatin1Char('z')));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('m')));
    EXPECT_EQ(user->text("lblCopia"), "impresso");
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('r'))); // "Sai&r"
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPessoas"));
}

TEST_F(WindowKeys, EnterOnARowDoesWhatItsDoubleClickDoes)
{
    ASSERT_TRUE(user->pressKeyOnRow("dbgPessoas", 4, web::Key::Enter));
    EXPECT_EQ(user->text("lblEventos"), "dblclick 5");
    // A key handler that takes Enter keeps it to itself.
    onScreen([](PessoasForm &f) {
        f.dbgPessoas->keyDown().connect([](web::KeyEvent &key) { key.handled = key.key == web::Key::Enter; });
    });
    ASSERT_TRUE(user->pressKeyOnRow("dbgPessoas", 2, web::Key::Enter));
    EXPECT_EQ(user->text("lblEventos"), "key Enter 3");

    openRegister();
    ASSERT_TRUE(user->pressKeyOnRow("dbgLista", 1, web::Key::Enter)); // changes the row, as its double click
    EXPECT_FALSE(user->isEnabled("btnAlterar"));
    EXPECT_EQ(user->text("dbeNome"), "BRUNO");
}

TEST_F(WindowKeys, AGridThatFillsItsWindowShowsTheRowsThatFit)
{
    openRegister();
    auto fit = [this](const QString &grid, const QString &form, int rows) {
        send(grid, "click", QJsonObject{{"fit", rows}}, form);
    };
    ASSERT_EQ(user->gridRows("dbgLista").size(), 10);
    fit("dbgLista", "frmCadastro", 18);
    EXPECT_EQ(user->gridRows("dbgLista").size(), 18);
    EXPECT_EQ(user->properties("dbgLista").value("pageSize").toInt(), 18);
    // Nonsense is refused, and so is a grid that does not fill its window.
    fit("dbgLista", "frmCadastro", 0);
    fit("dbgLista", "frmCadastro", 100000);
    EXPECT_EQ(user->properties("dbgLista").value("pageSize").toInt(), 18);
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('r')));
    fit("dbgPessoas", "frmPessoas", 20);
    EXPECT_EQ(user->gridRows("dbgPessoas").size(), 10);
}

} // namespace

namespace {

// Escape in a field whose screen handles some keys: the handlers decide first; when none
// takes it, the window's cancel button is pressed while it can be, as from any other field
// and from a list.
TEST_F(WindowKeys, EscapeNoHandlerTookLeavesTheWindow)
{
    openRegister();
    bool escapeTaken = true;
    onScreen<CadastroForm>([&escapeTaken](CadastroForm &f) {
        f.dbeNome->keyDown().connect([&escapeTaken](web::KeyEvent &key) {
            if (key.key == web::Key::Enter || (key.key == web::Key::Escape && escapeTaken))
                key.handled = true;
        });
        f.dbeCpf->keyDown().connect([](web::KeyEvent &key) { key.handled = key.key == web::Key::Enter; });
    });
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('i'))); // editing: "Sair" cannot be pressed
    ASSERT_TRUE(user->pressKey("dbeNome", web::Key::Escape));
    escapeTaken = false;
    ASSERT_TRUE(user->pressKey("dbeNome", web::Key::Escape));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmCadastro"));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('c')));
    onScreen<CadastroForm>([](CadastroForm &f) { // a field the user reaches while browsing
        f.pgcCadastro->setActivePage(f.tsRegistro);
        f.dbeCpf->setEnabled(true);
    });
    ASSERT_TRUE(user->pressKey("dbeCpf", web::Key::Escape));
    EXPECT_NE(user->topForm(), QStringLiteral("frmCadastro"));
    // From the list too, which sends every Escape to the server.
    openRegister();
    ASSERT_TRUE(user->pressKey("dbgLista", web::Key::Escape));
    EXPECT_NE(user->topForm(), QStringLiteral("frmCadastro"));
}

} // namespace
