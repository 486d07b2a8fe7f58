// The layout manager on a real session: its list of the origin's layouts, the defaults it
// marks and the print that follows, new layouts and their keys, renaming, copying and
// deleting, each applied at once with its audit row.

#include "gerenciador_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "reports/f_relatorios.h"

#include <QRegularExpression>

namespace impressaotest {
namespace {

// Drives the layout manager through the simulated user and compares what it shows with what it
// stores. A test puts its layouts in place with GravaLayoutDescrito, opens the manager with Abre,
// presses buttons or menu items and answers the prompts. Linhas then gives the layouts as
// key|description|origin|mark, ordered by description, while LayoutDe gives the template under a
// key. Where the effect on printing matters, the manager is closed first and the text of the next
// PDF is searched.
class Gerenciador : public GerenciadorTest {};

// Sets nothing but the title, so the title found in a printed PDF tells which stored layout was
// used.
LayoutArmazenado Titulado(const char *titulo)
{
    LayoutArmazenado l;
    l.titulo = QString::fromUtf8(titulo);
    return l;
}

TEST_F(Gerenciador, ListsTheOriginsLayoutsByDescriptionWithTheirDefaultMark)
{
    // Stored in the reverse of the expected order, so a list in order of insertion would fail. The
    // third layout belongs to another origin, BS_ETQ, and must not be listed although it is marked
    // S.
    GravaLayoutDescrito(QStringLiteral("B1"), QStringLiteral("BETA"), QStringLiteral("S"));
    GravaLayoutDescrito(QStringLiteral("A1"), QStringLiteral("ALFA"), QStringLiteral("N"));
    GravaLayout(QStringLiteral("OUTRA"), QStringLiteral("BS_ETQ"), QStringLiteral("S"), LayoutArmazenado().xml());
    ASSERT_NO_FATAL_FAILURE(Abre());
    EXPECT_EQ(user->text(QStringLiteral("frmRelatorios")), QStringLiteral(".: Gerenciador de Relatórios"));
    const QList<QStringList> linhas = user->gridRows(QStringLiteral("dbgModelos"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).at(0), QStringLiteral("ALFA"));
    EXPECT_EQ(linhas.at(1).at(0), QStringLiteral("BETA"));
    // Without an editor address there is no download link.
    EXPECT_FALSE(user->isVisible(QStringLiteral("urlDownload")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmListaTeste"));
}

TEST_F(Gerenciador, TheDownloadLinkOpensTheEditorsAddressOfTheSettings)
{
    // Starts from the fixture's settings and changes only the address, before the manager opens,
    // because the link's visibility is checked as soon as the window shows.
    TConfigLayout config = Config();
    config.UrlEditorLayout = QStringLiteral("https://editor.exemplo.gov.br/instalador.zip");
    DefineConfigLayout(config);
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->isVisible(QStringLiteral("urlDownload")));
    EXPECT_EQ(user->text(QStringLiteral("urlDownload")),
              QStringLiteral("Clique aqui para fazer o download do Gerenciador de Layout"));
    ASSERT_TRUE(user->click(QStringLiteral("urlDownload")));
    // Both the open command and the address must be in the same batch sent to the page; found in
    // two separate batches they would not count.
    bool aberto = false;
    for (const QByteArray &lote : user->sentToPage())
        aberto = aberto || (lote.contains("\"open\"") && lote.contains("https://editor.exemplo.gov.br/instalador.zip"));
    EXPECT_TRUE(aberto);
}

TEST_F(Gerenciador, PadraoMarksEachRowItIsPressedOnAndTheNextPrintUsesAMarkedLayout)
{
    // One layout starts with the mark N and the other with a null mark. Pressing the button has to
    // turn either of them into S.
    GravaLayoutDescrito(QStringLiteral("L1"), QStringLiteral("PRIMEIRO"), QStringLiteral("N"),
                        Titulado("PRIMEIRO LAYOUT").xml());
    GravaLayoutDescrito(QStringLiteral("L2"), QStringLiteral("SEGUNDO"), QString(), Titulado("SEGUNDO LAYOUT").xml());
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgModelos"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnPadrao")));
    // Rows count from zero, so row 1 is SEGUNDO. Only L2 changes, and as the sole marked layout it
    // must be the one that prints.
    EXPECT_EQ(Linhas(), (QStringList{"L1|PRIMEIRO|LIS_USUARIOS|N", "L2|SEGUNDO|LIS_USUARIOS|S"}));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_TRUE(TextoPdf(Imprime()).contains(QStringLiteral("SEGUNDO LAYOUT")));

    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgModelos"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnPadrao")));
    // Marking a second layout does not clear the first: both now carry S. Code that reads the
    // default must therefore cope with several marked layouts of one origin.
    EXPECT_EQ(Linhas(), (QStringList{"L1|PRIMEIRO|LIS_USUARIOS|S", "L2|SEGUNDO|LIS_USUARIOS|S"}));
    EXPECT_TRUE(user->messages().isEmpty()) << "no message on success";
    // Each change left its audit row.
    int auditadas = 0;
    // The third field of a log line is the table name, and each match adds one. Two presses give
    // two rows, so storing the layouts during the setup must not add any for this table.
    for (const QString &linha : LinhasLog())
        auditadas += linha.section(u'|', 2, 2) == u"RELATORIO";
    EXPECT_EQ(auditadas, 2);
}

TEST_F(Gerenciador, OriginalUnmarksEveryLayoutAndTheBuiltInTemplatePrintsAgain)
{
    GravaLayoutDescrito(QStringLiteral("L1"), QStringLiteral("UM"), QStringLiteral("S"), Titulado("UM").xml());
    GravaLayoutDescrito(QStringLiteral("L2"), QStringLiteral("DOIS"), QStringLiteral("S"), Titulado("DOIS").xml());
    GravaLayoutDescrito(QStringLiteral("L3"), QStringLiteral("TRES"), QString(), Titulado("TRES").xml());
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->click(QStringLiteral("btnOriginal")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Deseja realmente restaurar o modelo Original ?"));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));
    // The order is that of the descriptions, DOIS, TRES, UM, hence L2, L3, L1. L3 had a null mark
    // and ends with N as well, so the command writes every row of the origin and not just those
    // marked S.
    EXPECT_EQ(Linhas(), (QStringList{"L2|DOIS|LIS_USUARIOS|N", "L3|TRES|LIS_USUARIOS|N", "L1|UM|LIS_USUARIOS|N"}));
    EXPECT_TRUE(user->notes().contains(QStringLiteral("Modelo Original restaurado com sucesso!")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    // The built-in template's title, not a stored one.
    const QString texto = TextoPdf(Imprime());
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTA DE USUÁRIOS"))) << texto.toStdString();
}

TEST_F(Gerenciador, WithoutRowsPadraoAndOriginalSaySoAndRowCommandsAskForOne)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    struct Caso {
        const char *menu; // empty: the button
        const char *controle;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"", "btnPadrao", "Nenhum relatório para ser alterado!"},
        {"", "btnOriginal", "Nenhum relatório para ser alterado!"},
        {"pmOpcoes", "Renomeart1", "Selecione um relatório."},
        {"pmOpcoes", "Copiar1", "Selecione um Relatório"},
        {"pmOpcoes", "Excluir1", "Selecione um Relatório"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        // An empty menu name has the terminating zero as its first character, which is false, so
        // the case clicks a button instead of a menu item.
        ASSERT_TRUE(*c.menu ? user->clickMenuItem(QString::fromLatin1(c.menu), QString::fromLatin1(c.controle))
                            : user->click(QString::fromLatin1(c.controle)));
        EXPECT_EQ(user->lastMessage(), QString::fromUtf8(c.mensagem));
        // The message is closed before the next case, which needs the manager back on top to take
        // its click.
        ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    }
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(Gerenciador, NovoStoresTheCurrentTemplateUnderATrimmedUpperCaseDescriptionNeverTwice)
{
    GravaLayoutDescrito(QStringLiteral("E1"), QStringLiteral("ESTOQUE"), QStringLiteral("S"));
    ASSERT_NO_FATAL_FAILURE(Abre());
    struct Caso {
        const char *texto;
        bool aceito;
    };
    // Names are compared after trimming and upper-casing: "  Estoque " becomes ESTOQUE and is
    // refused like the exact text. " Estoque mensal " becomes ESTOQUE MENSAL, which is free.
    const Caso casos[] = {{"ESTOQUE", false}, {"estoque", false}, {"  Estoque ", false}, {" Estoque mensal ", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const QStringList antes = Linhas();
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Novo1")));
        ASSERT_TRUE(Responde(QString::fromUtf8(c.texto)));
        if (c.aceito) {
            EXPECT_TRUE(user->notes().contains(QStringLiteral("Layout criado com sucesso!")));
            EXPECT_EQ(Linhas().size(), antes.size() + 1);
        } else {
            // The message quotes the name trimmed but in the case it was typed, so "  Estoque " is
            // shown as (Estoque), not as the upper-case form used for the comparison.
            EXPECT_EQ(user->lastMessage(),
                      QStringLiteral("O nome escolhido (") + QString::fromUtf8(c.texto).trimmed() +
                          QStringLiteral("), já foi utilizado!, escolha outro nome para este modelo"));
            EXPECT_TRUE(user->notes().contains(QStringLiteral("Operação cancelada!")));
            ASSERT_TRUE(user->answer(QStringLiteral("OK")));
            EXPECT_EQ(Linhas(), antes);
        }
    }
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2);
    // ESTOQUE sorts before ESTOQUE MENSAL, so the new layout is the second line. Its mark is N:
    // creating a layout does not make it the default.
    const QStringList nova = linhas.at(1).split(u'|');
    EXPECT_EQ(nova.at(1), QStringLiteral("ESTOQUE MENSAL"));
    EXPECT_EQ(nova.at(2), QStringLiteral("LIS_USUARIOS"));
    EXPECT_EQ(nova.at(3), QStringLiteral("N"));
    // The screen's current template, as the engine writes it.
    QByteArray atual;
    // Taken from the report object inside the session, then compared byte for byte with the stored
    // template. Any change in how the engine writes a layout affects both sides alike.
    NaSessao([&] { atual = Tela()->repLista->Relatorio.layoutBlob(); });
    EXPECT_EQ(LayoutDe(nova.at(0)), atual);
}

TEST_F(Gerenciador, NovoAsksAgainForABlankNameAndCancelledSavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Novo1")));
    ASSERT_TRUE(Responde(QStringLiteral("   ")));
    // A blank name brings the prompt back by itself, without an OK on the message, so the text is
    // looked for among all messages. Cancelling that second prompt must leave nothing stored.
    EXPECT_TRUE(user->messages().contains(QStringLiteral("Nome de relatório inválido")));
    ASSERT_EQ(user->topForm(), QStringLiteral("PromptBox")) << "asked again";
    ASSERT_TRUE(user->answer(QStringLiteral("Cancelar")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"));
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(Gerenciador, NewKeysCarryTheDescriptionAndTheTimeAndNeverCollide)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    struct Caso {
        const char *descricao;
        const char *forma;
    };
    // A key has 20 characters: the description in upper case, without accents and with underscores
    // for spaces, then digits up to the limit. ESTOQUE has 7 letters and gets 13 digits,
    // ESTOQUE_MENSAL has 14 and gets 6. RELACAO_DE_BOLSAS_DO fills all 20, so the rest of the
    // description is cut and no digit fits.
    const Caso casos[] = {
        {"Estoque", "^ESTOQUE\\d{13}$"},
        {"Estoque Mensal", "^ESTOQUE_MENSAL\\d{6}$"},
        {"Doações do mês", "^DOACOES_DO_MES\\d{6}$"},
        {"Relação de bolsas do estoque", "^RELACAO_DE_BOLSAS_DO$"},
    };
    for (const Caso &c : casos) {
        QString nome;
        NaSessao([&] { nome = frmRelatorios()->GeraNomeLayout(QString::fromUtf8(c.descricao)); });
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.forma)).match(nome).hasMatch()) << nome.toStdString();
    }

    // Two long descriptions of one start: both stored, each under a key of its own.
    for (const char *texto :
         {"Relação de bolsas do estoque A", "Relação de bolsas do estoque B", "Relação de bolsas do estoque C"}) {
        // All three descriptions shorten to RELACAO_DE_BOLSAS_DO, the form without digits, so the
        // plain key can serve only one of them. Storing the others needs a different key within
        // the same 20 characters.
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Novo1")));
        ASSERT_TRUE(Responde(QString::fromUtf8(texto)));
    }
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 3) << linhas.join(u'\n').toStdString();
    // A set drops repeated keys, so a size of 3 shows that each layout has its own.
    QSet<QString> nomes;
    for (const QString &l : linhas) {
        const QString nome = l.section(u'|', 0, 0);
        EXPECT_LE(nome.size(), 20);
        nomes.insert(nome);
    }
    EXPECT_EQ(nomes.size(), 3);
}

TEST_F(Gerenciador, RenomearChangesTheSelectedRowOnlyAndRefusesBlankOrUsedNames)
{
    // Two layouts share a description, which Novo would refuse but stored data may hold. Their
    // different marks, S and N, let the final check tell them apart.
    GravaLayoutDescrito(QStringLiteral("D1"), QStringLiteral("DUPLO"), QStringLiteral("S"));
    GravaLayoutDescrito(QStringLiteral("D2"), QStringLiteral("DUPLO"), QStringLiteral("N"));
    GravaLayoutDescrito(QStringLiteral("O1"), QStringLiteral("OUTRO"), QStringLiteral("N"));
    ASSERT_NO_FATAL_FAILURE(Abre());
    const QStringList antes = Linhas();

    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgModelos"), 1));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Renomeart1")));
    // The prompt opens with the current description filled in. Unlike Novo, a blank answer here
    // ends the command with a message instead of asking again.
    EXPECT_EQ(user->text(QStringLiteral("PromptBox.value")), QStringLiteral("DUPLO"));
    ASSERT_TRUE(Responde(QStringLiteral("  ")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Nome de relatório inválido."));
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_EQ(Linhas(), antes);

    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgModelos"), 1));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Renomeart1")));
    // The lower-case answer collides with OUTRO, so case is ignored here too, while the message
    // repeats the text as typed.
    ASSERT_TRUE(Responde(QStringLiteral("outro")));
    EXPECT_EQ(user->lastMessage(),
              QStringLiteral("O nome escolhido (outro), já foi utilizado, escolha outro nome para o layout."));
    EXPECT_TRUE(user->notes().contains(QStringLiteral("Operação cancelada.")));
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_EQ(Linhas(), antes);

    // The second of two rows sharing a description: that row, found by its key.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgModelos"), 1));
    // Equal descriptions leave the order of D1 and D2 open, so the test reads which key the
    // clicked row holds instead of assuming one. It must be read before renaming, since the list
    // is sorted by description and the row moves.
    QString selecionado;
    NaSessao([&] { selecionado = dm()->cdsRelatorio->fieldByName(QStringLiteral("NOME"))->asString(); });
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Renomeart1")));
    ASSERT_TRUE(Responde(QStringLiteral(" Renomeado ")));
    EXPECT_TRUE(user->notes().contains(QStringLiteral("Layout renomeado com sucesso.")));
    const QString outro = selecionado == u"D1" ? QStringLiteral("D2") : QStringLiteral("D1");
    // The mark stays with its key. If D2 was selected, the result is D1 with DUPLO and S, then O1,
    // then D2 with RENOMEADO and N; if D1 was, the two keys and their marks change places.
    const QStringList esperado =
        QStringList{outro + "|DUPLO|LIS_USUARIOS|" + (outro == u"D1" ? "S" : "N"), "O1|OUTRO|LIS_USUARIOS|N",
                    selecionado + "|RENOMEADO|LIS_USUARIOS|" + (selecionado == u"D1" ? "S" : "N")};
    EXPECT_EQ(Linhas(), esperado);
}

TEST_F(Gerenciador, CopiarStoresTheSelectedTemplateAndExcluirRemovesTheSelectedRow)
{
    GravaLayoutDescrito(QStringLiteral("C1"), QStringLiteral("ORIGEM DA COPIA"), QStringLiteral("S"),
                        Titulado("COPIADO").xml());
    ASSERT_NO_FATAL_FAILURE(Abre());
    // No row is clicked first: with a single layout, the freshly opened list already has it
    // selected.
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Copiar1")));
    ASSERT_TRUE(Responde(QStringLiteral("copia")));
    EXPECT_TRUE(user->notes().contains(QStringLiteral("Layout copiado com Sucesso!")));
    QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2);
    // The name is stored in upper case and the mark is N although the source has S, so a copy
    // takes over the template but not the default.
    EXPECT_TRUE(linhas.at(0).endsWith(QStringLiteral("|COPIA|LIS_USUARIOS|N")));
    EXPECT_EQ(LayoutDe(linhas.at(0).section(u'|', 0, 0)), LayoutDe(QStringLiteral("C1")));

    // The list is sorted by description: COPIA first.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgModelos"), 1));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("Excluir1")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Deseja realmente excluir o Modelo: ORIGEM DA COPIA ?"));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));
    EXPECT_TRUE(user->notes().contains(QStringLiteral("Modelo removido com sucesso!")));
    // The rows are read again after the deletion. The copy must survive the removal of its source,
    // and the open grid must drop to one row without the manager being reopened.
    linhas = Linhas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.at(0).endsWith(QStringLiteral("|COPIA|LIS_USUARIOS|N")));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgModelos")).size(), 1);
}

} // namespace
} // namespace impressaotest
