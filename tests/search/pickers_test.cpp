// The pickers of the registers' lookup buttons: the generic dialog filled by PesquisaCampo
// and its variants, and the neighbourhood and street dialogs, driven as the user drives
// them: what a box, an option and a fixed filter list; what reaches the field or the edit;
// a picker over a picker; the remembered choices; "Novo" and its refusal.

#include "search_fixture.h"

#include "core/search/f_pesquisa_bairro.h"
#include "core/search/f_pesquisa_logradouro.h"
#include "core/data/u_dm_principal.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/shell/u_registro_telas.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <QJsonArray>
#include <QJsonObject>

namespace searchtest {
namespace {

// Takes the first open form that holds a dataset named cdsTeste, so it finds the test screen even
// with a picker on top of it. It asks for the current session, which is why the tests call it
// inside user->run or NaSessao. The result is a reference and cannot be null, so a missing screen
// is reported by throwing.
data::Field &CampoDaTela(const QString &campo)
{
    for (web::Form *f : web::Session::current()->openForms())
        if (auto *cds = f->find<data::ClientDataSet>(QStringLiteral("cdsTeste")))
            return *cds->fieldByName(campo);
    throw std::logic_error("frmTeste is not open");
}

// Same walk as CampoDaTela, but for the edit that PesquisaEdit writes to.
web::Edit &EditDaTela()
{
    for (web::Form *f : web::Session::current()->openForms())
        if (auto *e = f->find<web::Edit>(QStringLiteral("edCodigo")))
            return *e;
    throw std::logic_error("frmTeste is not open");
}

class Pickers : public SearchTest {
protected:
    // These rows add to those the base fixture leaves: the expected lists also hold codes not
    // inserted here, such as 3509502 and 3550308. CADMUN ends up with eight rows and REGIAO with
    // seven, and the tests compare whole lists and counts, so a new row here changes their
    // expectations.
    void SetUp() override
    {
        SearchTest::SetUp();
        Executa(QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('3549904', 'SAO JOSE DOS "
                               "CAMPOS', 'SP')"));
        Executa(QStringLiteral(
            "INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('3548708', 'SAO BERNARDO DO CAMPO', 'SP')"));
        Executa(QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('3100001', 'VARZEA VERDE', "
                               "'MG')"));
        // The doubled quote is SQL's escape, so the stored name is D'AVILA with one apostrophe, as
        // the tests type it.
        Executa(
            QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('3100002', 'D''AVILA', 'MG')"));
        Executa(QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('3100003', 'VERDE NOVO', "
                               "'GO')"));
        // Three employees tell the filter and the option apart: 3 begins with SAO but is inactive,
        // 4 begins with it and is active, 5 is active and only contains it.
        Executa(QStringLiteral("INSERT INTO CADFUNC (CD_FUNC, NOME, FLG_ATIVO) VALUES (3, 'SAO INATIVO', 'N')"));
        Executa(QStringLiteral("INSERT INTO CADFUNC (CD_FUNC, NOME, FLG_ATIVO) VALUES (4, 'SAO ATIVO', 'S')"));
        Executa(QStringLiteral("INSERT INTO CADFUNC (CD_FUNC, NOME, FLG_ATIVO) VALUES (5, 'JOAO SAO PEDRO', 'S')"));
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00004', 'CENTRO "
                               "NORTE', '3100001')"));
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00005', 'D''ABADIA', "
                               "'3100002')"));
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00006', 'VILA VERDE', "
                               "'3509502')"));
        // ALFA comes before CENTRO NORTE by description, but its municipality VERDE NOVO comes
        // after VARZEA VERDE. A search by municipality therefore shows which of the two columns
        // the rows are sorted by.
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00007', 'ALFA', "
                               "'3100003')"));
        // CENTRAL does not begin with CENTRO, but its neighbourhood CENTRO NORTE does, so a street
        // search for CENTRO can reach this row only through the neighbourhood.
        Executa(
            QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, CD_TIPOLOGR, NOME, CD_BAIRRO, CD_MUNICIPIO) VALUES (4, "
                           "1, 'CENTRAL', '00004', '3100001')"));
        Executa(
            QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, CD_TIPOLOGR, NOME, CD_BAIRRO, CD_MUNICIPIO) VALUES (5, "
                           "3, 'D''ABADIA', '00005', '3100002')"));
        // Takes the messages raised so far and drops them, so that a test sees only its own.
        NovasMensagens();
    }

    // Types into the box of the dialog on top, with the option, and searches.
    void Pesquisa(int opcao, const QString &texto, int campo = -1)
    {
        // The field is chosen before the text is typed because changing it empties the box of the
        // neighbourhood dialog. With the default -1 the field combo is left alone, as in the
        // searches made in the generic picker.
        if (campo >= 0) {
            ASSERT_TRUE(user->select(QStringLiteral("cmbCampo"), campo));
        }
        // A failed ASSERT leaves only this helper, which must return void for it; the calling test
        // carries on with its next line.
        ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), opcao));
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), texto));
        ASSERT_TRUE(user->pressKey(QStringLiteral("edConteudo"), web::Key::Enter));
    }

    // Reads back what the dialogs saved for user 3, one "TELA.OPCAO=VALOR" per row, for example
    // PESQ_RUAS.CAMPO=0. The ORDER BY fixes the sequence, so a test can compare the whole list.
    QStringList Preferencias()
    {
        QStringList linhas;
        fb::Statement st(bancos->saude.connection());
        st.prepare(QStringLiteral("SELECT TELA, OPCAO, VALOR FROM USUARIO_PREFERENCIA WHERE CD_USUARIO = 3 ORDER BY "
                                  "TELA, OPCAO"));
        st.execute();
        while (st.next())
            linhas << st.value(0).toString() + QLatin1Char('.') + st.value(1).toString() + QLatin1Char('=') +
                    st.value(2).toString();
        return linhas;
    }
};

// Each case searches once in a dialog of its own and cancels it.
TEST_F(Pickers, TheGenericPickerListsWhatItsBoxOptionAndFilterAllow)
{
    // The expected codes do more than name the rows: their order is the grid's order, and their
    // number decides whether "Ok" is enabled and what the record counter shows.
    struct Caso {
        const char *tabela, *codigo, *nomes, *filtro;
        // Index in cmbOpcao: 0 is "Começando com", 1 is "Contendo".
        int opcao;
        const char *texto;
        QStringList codigos;
        QStringList titulos;
    };
    const QStringList tresColunas = {"Código", "Descrição", "UF"};
    const QStringList duasColunas = {"Código", "Descrição"};
    // With SAO and the active filter, option 0 gives employee 4 alone, while option 1 gives 5 and
    // then 4, since JOAO SAO PEDRO sorts before SAO ATIVO. Codes play no part in the order: in the
    // full list 3100002, D'AVILA, stands second.
    const Caso casos[] = {
        // an empty box lists every row, sorted by the first shown column
        {"CADMUN",
         "CD_MUNICIPIO",
         "MUNICIPIO, UF",
         "",
         0,
         "",
         {"3509502", "3100002", "3543402", "3548708", "3549904", "3550308", "3100001", "3100003"},
         tresColunas},
        {"CADMUN", "CD_MUNICIPIO", "MUNICIPIO", "", 0, "SAO", {"3548708", "3549904", "3550308"}, duasColunas},
        {"CADMUN", "CD_MUNICIPIO", "MUNICIPIO", "", 1, "CAMP", {"3509502", "3548708", "3549904"}, duasColunas},
        // an apostrophe is part of the text searched
        {"CADMUN", "CD_MUNICIPIO", "MUNICIPIO, UF", "", 0, "D'AVILA", {"3100002"}, tresColunas},
        {"CADMUN", "CD_MUNICIPIO", "MUNICIPIO", "", 1, "' OR ''='", {}, duasColunas},
        // a code column read without its alias
        {"CADMUN M", "M.CD_MUNICIPIO", "M.MUNICIPIO, M.UF", "", 0, "RIB", {"3543402"}, tresColunas},
        {"CADFUNC", "CD_FUNC", "NOME", "(FLG_ATIVO = 'S')", 0, "SAO", {"4"}, duasColunas},
        {"CADFUNC", "CD_FUNC", "NOME", "(FLG_ATIVO = 'S')", 1, "SAO", {"5", "4"}, duasColunas},
        {"CADFUNC", "CD_FUNC", "NOME", "(FLG_ATIVO = 'S')", 0, "", {"2", "1", "5", "4"}, duasColunas},
        // a filter that says WHERE itself is used as written
        {"CADFUNC", "CD_FUNC", "NOME", " WHERE FLG_ATIVO = 'N'", 0, "SAO", {"3"}, duasColunas},
    };
    for (const Caso &c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        // The picker is still open when run returns. The call inside waits for the dialog to
        // close, while the lines below drive the dialog from outside.
        user->run([&] {
            PesquisaCampoFiltro(QStringLiteral("Teste"), tabela, QString::fromLatin1(c.codigo),
                                QString::fromLatin1(c.nomes), QString::fromLatin1(c.filtro),
                                CampoDaTela(QStringLiteral("CD_MUNICIPIO")));
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesquisa_Simples")) << c.tabela;
        EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty()) << "nothing is searched before the user asks";
        Pesquisa(c.opcao, QString::fromUtf8(c.texto));
        EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 0), c.codigos) << c.tabela << " " << c.texto;
        QStringList titulos;
        for (const QJsonValue &col : user->properties(QStringLiteral("dbgLista")).value("columns").toArray())
            titulos << col.toObject().value("title").toString();
        // The first two titles are compared by their text; for a third column only its presence is
        // checked, through the size.
        EXPECT_EQ(titulos.mid(0, 2), c.titulos.mid(0, 2)) << c.nomes;
        EXPECT_EQ(titulos.size(), c.titulos.size()) << c.nomes;
        EXPECT_EQ(user->isEnabled(QStringLiteral("btnok")), !c.codigos.isEmpty()) << c.texto;
        // The counter shows current row and total: three hits read 1/3, an empty result 0/0.
        EXPECT_EQ(user->text(QStringLiteral("pnRecNo")),
                  c.codigos.isEmpty() ? QStringLiteral("0/0") : QStringLiteral("1/%1").arg(c.codigos.size()));
        ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
        // CampoTeste spells a null field "<null>". The search has just made a row current, and
        // cancelling must still not write its code.
        EXPECT_EQ(CampoTeste(QStringLiteral("CD_MUNICIPIO")), QStringLiteral("<null>"));
    }
    // Messages pile up until they are taken, so one check after the loop covers every case: a
    // search without hits says nothing in this dialog.
    EXPECT_TRUE(NovasMensagens().isEmpty());
}

// What each picker hands back on "Ok" after a search, on "Ok" before any search, and on
// "Cancelar".
TEST_F(Pickers, TheChosenCodeReachesTheFieldOrTheEdit)
{
    // PesquisaCampo writes to a dataset field, PesquisaEdit to an edit box. Each case checks both
    // places, so a code landing in the wrong one is noticed too.
    enum Destino { Campo, Edit };
    struct Caso {
        Destino destino;
        bool pesquisa;
        const char *botao;
        const char *campo, *edit;
        QStringList mensagens;
    };
    // "SAO B" matches only SAO BERNARDO DO CAMPO, 3548708. "Ok" before any search leaves the
    // target empty without a message; "Cancelar" is silent for a field but raises a message for an
    // edit.
    const Caso casos[] = {
        {Campo, true, "btnok", "3548708", "", {}},
        {Campo, false, "btnok", "<null>", "", {}},
        {Campo, true, "btncancel", "<null>", "", {}},
        {Edit, true, "btnok", "<null>", "3548708", {}},
        {Edit, false, "btnok", "<null>", "", {}},
        {Edit, true, "btncancel", "<null>", "", {"Nenhum Registro foi Selecionado!"}},
    };
    for (const Caso &c : casos) {
        // Brings both targets back to empty before each case. A pick leaves the dataset in edit
        // mode, so that edit is cancelled first; then the null is written and posted as a fresh
        // change.
        NaSessao([] {
            data::Field &campo = CampoDaTela(QStringLiteral("CD_MUNICIPIO"));
            campo.dataSet()->cancel();
            campo.dataSet()->edit();
            campo.clear();
            campo.dataSet()->post();
            EditDaTela().setText(QString());
        });
        // Set only once PesquisaCampo has returned, which happens when the button below closes the
        // dialog. It is declared outside the lambda, and captured by reference, so that it can be
        // read after that click.
        bool editando = false;
        user->run([&] {
            if (c.destino == Campo) {
                PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                              QStringLiteral("MUNICIPIO, UF"), CampoDaTela(QStringLiteral("CD_MUNICIPIO")));
                editando = CampoDaTela(QStringLiteral("CD_MUNICIPIO")).dataSet()->isEditing();
            } else {
                PesquisaEdit(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                             QStringLiteral("MUNICIPIO"), EditDaTela());
            }
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesquisa_Simples"));
        // Asked for the form's own name, text gives the caption, which the picker builds from the
        // title passed to it.
        EXPECT_EQ(user->text(QStringLiteral("frmPesquisa_Simples")), QStringLiteral(".: Pesquisando Municípios"));
        if (c.pesquisa)
            Pesquisa(0, QStringLiteral("SAO B"));
        ASSERT_TRUE(user->click(QString::fromLatin1(c.botao)));
        EXPECT_EQ(CampoTeste(QStringLiteral("CD_MUNICIPIO")), QString::fromLatin1(c.campo)) << c.botao;
        // A code written to the field leaves the dataset in edit mode, unposted, so the register's
        // user can still save or cancel it. An untouched field must not start an edit. For the
        // edit box the flag keeps its initial false.
        EXPECT_EQ(editando, c.destino == Campo && QLatin1String(c.campo) != QLatin1String("<null>"));
        EXPECT_EQ(user->text(QStringLiteral("edCodigo")), QString::fromLatin1(c.edit));
        EXPECT_EQ(NovasMensagens(), c.mensagens) << c.botao;
    }
}

// A lookup of a register opened from a picker opens a picker of its own; cancelling it
// leaves the first one with its rows, box and option.
TEST_F(Pickers, APickerOverAPickerIsItsOwn)
{
    user->run([] {
        PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                      QStringLiteral("MUNICIPIO"), CampoDaTela(QStringLiteral("CD_MUNICIPIO")));
    });
    Pesquisa(1, QStringLiteral("SAO"));
    // Kept to compare with the grid once the second picker is gone. The size is asserted because
    // the second row is indexed at the end.
    const QList<QStringList> linhas = user->gridRows(QStringLiteral("dbgLista"));
    ASSERT_EQ(linhas.size(), 3);
    user->run([] {
        PesquisaCampoSimples(QStringLiteral("Bairros"), QStringLiteral("REGIAO"), QStringLiteral("CD_BAIRRO"),
                             QStringLiteral("DESCRICAO"), CampoDaTela(QStringLiteral("CD_BAIRRO")));
    });
    // Both pickers have the same form and control names, so from here each name reaches the one on
    // top. The depth is what tells that a second dialog exists rather than the first one being
    // filled anew.
    ASSERT_EQ(user->modalDepth(), 2);
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty());
    EXPECT_EQ(user->text(QStringLiteral("frmPesquisa_Simples")), QStringLiteral(".: Pesquisando Bairros"));
    Pesquisa(0, QStringLiteral("CENTRO"));
    ASSERT_EQ(user->gridRows(QStringLiteral("dbgLista")).size(), 2);
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    ASSERT_EQ(user->modalDepth(), 1);
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")), linhas);
    EXPECT_EQ(user->text(QStringLiteral("edConteudo")), QStringLiteral("SAO"));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Contendo"));
    EXPECT_EQ(user->text(QStringLiteral("frmPesquisa_Simples")), QStringLiteral(".: Pesquisando Municípios"));
    // Row 1 is the second row; Enter on it chooses it and closes the picker, as "Ok" would. The
    // code must come from the first picker's own rows and go to its own field, while the
    // neighbourhood field of the cancelled picker stays null.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 1));
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgLista"), 1, web::Key::Enter));
    EXPECT_EQ(user->modalDepth(), 0);
    EXPECT_EQ(CampoTeste(QStringLiteral("CD_MUNICIPIO")), linhas.at(1).at(0));
    EXPECT_EQ(CampoTeste(QStringLiteral("CD_BAIRRO")), QStringLiteral("<null>"));
}

// "Começando com" or "Contendo" is remembered per user and per table, whichever button
// closed the dialog; so are the address dialogs' two choices, each dialog on its own.
TEST_F(Pickers, TheChoicesAreRememberedPerUserAndDialog)
{
    // The code column serves twice, as the column searched and as the name of the target field in
    // cdsTeste. The inner lambda copies its captures because the picker stays open after this
    // helper has returned.
    auto generico = [this](const char *tabela, const char *codigo, const char *nome) {
        user->run([=] {
            PesquisaCampoSimples(QStringLiteral("T"), QString::fromLatin1(tabela), QString::fromLatin1(codigo),
                                 QString::fromLatin1(nome), CampoDaTela(QString::fromLatin1(codigo)));
        });
    };
    generico("CADMUN", "CD_MUNICIPIO", "MUNICIPIO");
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Começando com"));
    ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    // Opened again after "Cancelar", the picker shows the option chosen before. This time it is
    // closed with "Ok", and the stored 1 must survive that as well.
    generico("CADMUN", "CD_MUNICIPIO", "MUNICIPIO");
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Contendo"));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    // Another table starts from the default although CADMUN already remembers "Contendo".
    generico("REGIAO", "CD_BAIRRO", "DESCRICAO");
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Começando com"));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));

    user->run([] { frmPesq_Bairro()->showModal(); });
    ASSERT_TRUE(user->select(QStringLiteral("cmbCampo"), 1));
    ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    user->run([] { frmPesq_Bairro()->showModal(); });
    EXPECT_EQ(user->shownText(QStringLiteral("cmbCampo")), QStringLiteral("Município"));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Contendo"));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    // The street dialog has had no choice made in it, so it opens with its first field and option
    // in spite of those just saved by the neighbourhood dialog.
    user->run([] { frmPesq_Logradouro()->showModal(); });
    EXPECT_EQ(user->shownText(QStringLiteral("cmbCampo")), QStringLiteral("Descrição"));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Começando"));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    // Closing saves the choices even when nobody changed them, hence the zeros for PESQ_REGIAO and
    // PESQ_RUAS. The generic picker has only an option to save. Its entry for the table REGIAO is
    // separate from the neighbourhood dialog's PESQ_BAIRRO.
    EXPECT_EQ(Preferencias(),
              (QStringList{"PESQ_BAIRRO.CAMPO=1", "PESQ_BAIRRO.OPCAO=1", "PESQ_CADMUN.OPCAO=1", "PESQ_REGIAO.OPCAO=0",
                           "PESQ_RUAS.CAMPO=0", "PESQ_RUAS.OPCAO=0"}));
}

// The neighbourhood dialog sorts by the field chosen; the street dialog always by name.
// The text is searched in upper case, the column as stored.
TEST_F(Pickers, TheAddressPickersSearchTheChosenColumn)
{
    enum Dialogo { Bairro, Logradouro };
    struct Caso {
        Dialogo dialogo;
        // Indexes into cmbCampo and cmbOpcao. The same field index means different columns in the
        // two dialogs: 1 is the municipality for neighbourhoods and the neighbourhood for streets.
        int campo, opcao;
        const char *texto;
        QStringList codigos;
    };
    // The lower case "d'abadia" finds D'ABADIA, stored in capitals, with its apostrophe taken as
    // text. An empty text lists all seven neighbourhoods by description, from ALFA, 00007, to VILA
    // VERDE, 00006.
    const Caso casos[] = {
        {Bairro, 1, 1, "VERDE", {"00004", "00007"}}, // by municipality, and sorted by it
        {Bairro, 0, 1, "VERDE", {"00006"}},
        {Bairro, 0, 0, "d'abadia", {"00005"}},
        {Bairro, 0, 0, "", {"00007", "00002", "00001", "00004", "00005", "00003", "00006"}},
        {Logradouro, 1, 0, "CENTRO", {"1", "4"}},
        {Logradouro, 0, 1, "EIRO", {"2"}},
        {Logradouro, 2, 0, "CAMP", {"1", "3", "2"}},
        {Logradouro, 0, 0, "D'AB", {"5"}},
        {Logradouro, 0, 0, "NADA", {}},
    };
    for (const Caso &c : casos) {
        QString escolhido;
        user->run([&] {
            // Both dialogs share the base TPesquisaEndereco; casting one branch gives the
            // conditional a common type. The row is read after showModal has returned, so the
            // dataset has to keep its current row when the dialog closes.
            TPesquisaEndereco *dialogo =
                c.dialogo == Bairro ? static_cast<TPesquisaEndereco *>(frmPesq_Bairro()) : frmPesq_Logradouro();
            if (dialogo->showModal() == web::ModalResult::Ok)
                escolhido = dialogo->cdsPesquisa
                                ->fieldByName(c.dialogo == Bairro ? QStringLiteral("CD_BAIRRO")
                                                                  : QStringLiteral("CD_LOGRADOURO"))
                                ->asString();
        });
        // Before any search "Ok" is disabled here, whereas the generic picker's accepts a click at
        // that point and hands back nothing.
        EXPECT_FALSE(user->isEnabled(QStringLiteral("btnOk")));
        Pesquisa(c.opcao, QString::fromUtf8(c.texto), c.campo);
        EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 0), c.codigos) << c.texto;
        EXPECT_EQ(user->isEnabled(QStringLiteral("btnOk")), !c.codigos.isEmpty()) << c.texto;
        // Without hits there is no row to double-click, so the dialog is left by its cancel
        // button.
        if (c.codigos.isEmpty()) {
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
            continue;
        }
        // A double click chooses the row and closes the dialog with the result Ok, which lets the
        // lambda above fill in the code.
        ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgLista"), 0));
        EXPECT_EQ(escolhido, c.codigos.first()) << c.texto;
    }
    // Changing the neighbourhood dialog's field empties its box.
    user->run([] { frmPesq_Bairro()->showModal(); });
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("CENTRO")));
    ASSERT_TRUE(user->select(QStringLiteral("cmbCampo"), 1));
    EXPECT_EQ(user->text(QStringLiteral("edConteudo")), QString());
    // Escape is pressed on the grid, not in the box, and closes the dialog from there.
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbgLista"), web::Key::Escape));
    EXPECT_EQ(user->modalDepth(), 0);
}

// "Novo" opens the register for a new entry (Tag 10) and searches again, so the new row can
// be picked; while that register is open it refuses with the dialog's own text.
TEST_F(Pickers, NovoOpensTheRegisterForANewEntry)
{
    // Sets what "Salvar" does in that register. The new name begins with SAO, so the search
    // repeated afterwards has to find it.
    AoSalvar(QStringLiteral("TfrmMunicipios"), [] {
        dm()->ExecutarComando(
            QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('3599999', 'SAO NOVO', 'SP')"));
    });
    // This street has neither neighbourhood nor municipality, yet it must be listed: the street
    // search may not drop rows that lack them.
    AoSalvar(QStringLiteral("TfrmLogradouros"), [] {
        dm()->ExecutarComando(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, NOME) VALUES (9, 'EIRO NOVO')"));
    });
    struct Caso {
        const char *classe;   // the register "Novo" opens
        bool registroAberto;  // already open on the session
        const char *texto;    // searched before "Novo"
        int antes, depois;    // rows before and after
        const char *mensagem; // the refusal
    };
    // The cases share one database and depend on their order: the first saves SAO NOVO and takes
    // the count from 3 to 4, so the second starts at 4. The streets go from 1 to 2 in the same
    // way.
    const Caso casos[] = {
        {"TfrmMunicipios", false, "SAO", 3, 4, ""},
        {"TfrmMunicipios", true, "SAO", 4, 4, "Este cadastro já está aberto. Feche-o e tente novamente!"},
        {"TfrmLogradouros", false, "EIRO", 1, 2, ""},
        {"TfrmLogradouros", true, "EIRO", 2, 2, "O Cadastro de Logradouros já está aberto. Feche-o e tente novamente!"},
        {"TfrmBairros", true, "", 7, 7, "O Cadastro de Bairros já está aberto. Feche-o e tente novamente!"},
    };
    for (const Caso &c : casos) {
        const QString classe = QString::fromLatin1(c.classe);
        // Opened with show(), the register does not count as modal, so the depth checked later is
        // that of the picker alone.
        if (c.registroAberto)
            user->run([&] { RegistroTelas().Instancia(classe)->show(); });
        // Municipalities go through the generic picker, whose button names are written in lower
        // case; the address dialogs spell theirs btnNovo and btnCancelar.
        const bool generico = classe == u"TfrmMunicipios";
        user->run([&] {
            if (generico)
                PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                              QStringLiteral("MUNICIPIO"), CampoDaTela(QStringLiteral("CD_MUNICIPIO")), classe);
            else if (classe == u"TfrmLogradouros")
                frmPesq_Logradouro()->showModal();
            else {
                // The neighbourhood dialog hides "Novo" unless its caller shows it, which has to
                // happen before showModal, since that call does not return until the dialog
                // closes.
                frmPesq_Bairro()->btnNovo->setVisible(true);
                frmPesq_Bairro()->showModal();
            }
        });
        const QString novo = generico ? QStringLiteral("btnnovo") : QStringLiteral("btnNovo");
        ASSERT_TRUE(user->isVisible(novo)) << c.classe;
        // Streets need "Contendo", because EIRO stands inside the name of the one found first; the
        // municipalities are searched by their beginning.
        Pesquisa(generico ? 0 : 1, QString::fromLatin1(c.texto));
        EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).size(), c.antes) << c.classe;
        ASSERT_TRUE(user->click(novo));
        // An empty message marks the cases where the register opens. It then lies modally over the
        // picker, and "Salvar" both runs the insert set above and closes it.
        if (*c.mensagem) {
            EXPECT_EQ(NovasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        } else {
            ASSERT_EQ(user->modalDepth(), 2) << c.classe;
            EXPECT_EQ(user->text(QStringLiteral("lblTag")), QStringLiteral("10"));
            ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        }
        // Either way only the picker is left. After a save its rows show that the search was
        // repeated; after a refusal the count stays as it was.
        ASSERT_EQ(user->modalDepth(), 1);
        EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).size(), c.depois) << c.classe;
        ASSERT_TRUE(user->click(generico ? QStringLiteral("btncancel") : QStringLiteral("btnCancelar")));
        // The register opened before the picker is on top again once the picker is gone, and is
        // closed so that the next case starts without it.
        if (c.registroAberto) {
            ASSERT_TRUE(user->click(QStringLiteral("btnFechar")));
        }
    }
    // Without a register the generic picker offers no "Novo"; the neighbourhood dialog hides its own.
    user->run([] {
        PesquisaCampoSimples(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                             QStringLiteral("MUNICIPIO"), CampoDaTela(QStringLiteral("CD_MUNICIPIO")));
    });
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnnovo")));
    // A click on a hidden button is refused, so visibility alone is enough to withhold the action.
    EXPECT_FALSE(user->click(QStringLiteral("btnnovo")));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    // Making the button visible in the last case does not carry over: this opening hides it again.
    user->run([] { frmPesq_Bairro()->showModal(); });
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnNovo")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
}

} // namespace
} // namespace searchtest
