// The profiles' list colours: read from whatever text the column holds into the list's
// rows and the colour edit, chosen and written back only where the module allows it.

#include "perfis_fixture.h"

namespace shelltest {
namespace {

// Adds profiles that the list of the module in Modulo will show. A test for another module must
// set Modulo before it calls Perfil, since the right is written with the value it has then.
class ProfileColours : public Perfis {
protected:
    // A profile that enters the module, with this stored colour text (NULL when none).
    void Perfil(int Codigo, const QString &Nome, const QString &Cor)
    {
        // A null Cor becomes an unquoted NULL; other text is put in quotes. Name and colour go in
        // through one arg call, so a percent sign in the name is not taken for the colour's place.
        Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, FLG_PERFIL, COR_GRID) VALUES (%1, '%2', 'S', %3)")
                    .arg(Codigo)
                    .arg(Nome, Cor.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + Cor + QLatin1Char('\'')));
        // Without this acModulo_ right the profile would exist but stay out of the list.
        Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO) VALUES (%1, 'acModulo_%2', '%2')")
                    .arg(Codigo)
                    .arg(Modulo));
    }
    QString Modulo = QStringLiteral("BS");
};

TEST_F(ProfileColours, RowsAndTheColourEditShowTheStoredColour)
{
    // The stored text may be a colour name in either case or a hexadecimal number. With no colour,
    // or a text that cannot be read such as azul, the list row is #f0f0f0 but the edit is white,
    // hence the two expected columns.
    struct Caso {
        int codigo;
        const char *nome;
        QString guardada;
        const char *linha; // the list row's background
        const char *campo; // the colour edit's background
    } casos[] = {
        {20, "A VERMELHO", "clRed", "#ff0000", "#ff0000"},      {21, "B NUMERO", "$0000FF00", "#00ff00", "#00ff00"},
        {22, "C MAIUSCULO", "CLSKYBLUE", "#a6caf0", "#a6caf0"}, {23, "D SEM COR", QString(), "#f0f0f0", "#ffffff"},
        {24, "E ILEGIVEL", "azul", "#f0f0f0", "#ffffff"},
    };
    for (const Caso &c : casos)
        Perfil(c.codigo, QString::fromLatin1(c.nome), c.guardada);
    AbrePeloMenu();
    Pesquisa(QString());
    // The names begin with A to E, so sorted by description they come before FARMACIA and
    // RECEPCAO, and list row i is case i.
    ASSERT_TRUE(user->sortByColumn(QStringLiteral("dbgLista"), QStringLiteral("Descrição")));
    const QStringList lista = Lista();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso &c = casos[i];
        ASSERT_EQ(lista.value(i), QStringLiteral("%1|%2").arg(c.codigo).arg(QString::fromLatin1(c.nome)));
        for (int coluna : {0, 1}) {
            EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), i, coluna, "b"), QString::fromLatin1(c.linha)) << c.nome;
            EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), i, coluna, "c"), QStringLiteral("#000000")) << c.nome;
        }
        // The edit shows the colour of the current row, so the row is clicked before the edit is
        // read.
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), i));
        EXPECT_EQ(user->properties(QStringLiteral("dbeCOR_GRID")).value("color").toString(),
                  QString::fromLatin1(c.campo))
            << c.nome;
    }
}

TEST_F(ProfileColours, ThisModuleNeverChangesAColour)
{
    AbrePeloMenu();
    Pesquisa(QStringLiteral("RECEPCAO"));
    EXPECT_FALSE(user->click(QStringLiteral("btnBusca_Cor")));
    // Changing the profile is allowed in this module, yet the button, the menu and the edit for
    // the colour must all stay refused while it is in edit.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnBusca_Cor")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeCOR_GRID")));
    EXPECT_FALSE(user->click(QStringLiteral("btnBusca_Cor")));
    EXPECT_FALSE(user->clickMenuItem(QStringLiteral("pmCores"), QStringLiteral("miRed")));
    EXPECT_FALSE(user->type(QStringLiteral("dbeCOR_GRID"), QStringLiteral("CLRED")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // The save goes through and leaves the stored colour as it was.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COR_GRID FROM USUARIOS WHERE CODIGO = 2")), QStringList{"clMoneyGreen"});
}

TEST_F(ProfileColours, AChosenColourIsWrittenByItsName)
{
    Modulo = QStringLiteral("MENU");
    // The starting colour is a number, so clRed in the column afterwards can only come from the
    // choice.
    Perfil(20, QStringLiteral("COLORIDO"), QStringLiteral("$00563412"));
    Abre(QStringLiteral("MENU"), 0);
    Pesquisa(QStringLiteral("COLORIDO"));
    // The colour is chosen only while the profile is being changed.
    EXPECT_FALSE(user->click(QStringLiteral("btnBusca_Cor")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnBusca_Cor")));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmCores"), QStringLiteral("miRed")));
    EXPECT_EQ(user->properties(QStringLiteral("dbeCOR_GRID")).value("color").toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCOR_GRID")), QStringLiteral("clRed"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COR_GRID FROM USUARIOS WHERE CODIGO = 20")), QStringList{"clRed"});
    // The list row takes the new colour after the save, with no search made by the test.
    EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), 0, 1, "b"), QStringLiteral("#ff0000"));
    // The menu was held open for one choice only.
    EXPECT_FALSE(user->clickMenuItem(QStringLiteral("pmCores"), QStringLiteral("miBlue")));
}

} // namespace
} // namespace shelltest
