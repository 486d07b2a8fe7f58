// The register pattern's own steps, which the profiles register replaces with its own: the
// description search of the table class, the key and description checks, the key edit, the
// delete of the edit dataset's row, the list print and the quick insert that closes once
// its row is saved. Proven on a small member over the places of origin of blood bags.

#include "perfis_fixture.h"

#include "core/registers/f_cadastro_base.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_provedores.h"
#include "core/shell/u_registro_telas.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_origem.h"

namespace shelltest {
namespace {

// The edit dataset a data module would hold: made once per session on Tdm.
data::ClientDataSet *Origens()
{
    // The dataset is looked up by name before it is built, so a second form opened in the same
    // session shares it. That also keeps the key rule, the audit and the new-record handler below
    // from being attached twice to one dataset.
    Tdm *d = dm();
    if (auto *cds = d->find<data::ClientDataSet>(QStringLiteral("cdsOrigemTeste")))
        return cds;
    TDataSetClasse origem =
        CriaDataSetProvedor(*d, QStringLiteral("OrigemTeste"), TBs_origem::Class(), QStringLiteral("BS_ORIGEM"),
                            *d->Conexao, TRetornoProvedor::DevolveAoCliente);
    // A key of 0 asks for a new one at save time, and another typed key is kept. With rows 1 and 2
    // in the table, saving 0 stores 3, while typing 1 collides with the existing row and is
    // refused.
    ChaveNova(origem, QStringLiteral("CD_ORIGEM"), TQuandoChave::Zero);
    Audita(origem);
    // Starting a new row at 0 makes the generated key the default: a user who leaves the field
    // alone passes the required-key check and still gets the next number.
    origem.cds->events().onNewRecord.connect(
        [](data::DataSet &ds) { ds.fieldByName(QStringLiteral("CD_ORIGEM"))->setValue(0); });
    return origem.cds;
}

TDefinicaoCadastro DefinicaoOrigem()
{
    TDefinicaoCadastro d;
    d.Nome = QStringLiteral("frmOrigemTeste");
    d.Legenda = QStringLiteral(".: Cadastro de Locais de Origem das Bolsas");
    d.TituloEdicao = QStringLiteral("Detalhes do Local de Origem da Bolsa");
    d.Classe = &TBs_origem::Class();
    // This dataset is held by the session's data module, so the definition has to be built while
    // that session is current. AbreOrigens sees to it by creating the form inside user->run.
    d.Edicao = Origens();
    d.Chave = QStringLiteral("CD_ORIGEM");
    d.ColunaPesquisa = QStringLiteral("DE_ORIGEM");
    d.Opcao = QStringLiteral("Bs_Cad_Origem");
    d.ChaveObrigatoria = QStringLiteral("O código do Local de Origem é obrigatório!");
    d.DescricaoObrigatoria = QStringLiteral("A descrição do Local de Origem é obrigatória!");
    // The trailing space is part of the text, because the description and a closing " ?" follow
    // it: "Deseja excluir o local de origem COLETA PROPRIA ?".
    d.PerguntaExclusao = QStringLiteral("Deseja excluir o local de origem ");
    d.NomeImpressao = QStringLiteral("locais_origem_bolsas");
    return d;
}

class TfrmOrigemTeste : public TfrmCadastroBase {
public:
    TfrmOrigemTeste() : TfrmCadastroBase(DefinicaoOrigem())
    {
        // Both fields go into members of the base form, which is how its checks can put the focus
        // on them without knowing the columns. The tests find them as "dbe" plus the column name.
        dbeChave = Pagina().Campo(*pnCadastro, QStringLiteral("CD_ORIGEM"), QStringLiteral("Código"));
        dbeDescricao = Pagina().Campo(*pnCadastro, QStringLiteral("DE_ORIGEM"), QStringLiteral("Descrição"));
    }
};

// Keeps what each print was given: its name and the list copy's descriptions.
class RelatorioFalso : public TReportClass {
public:
    // Static because the registered factory returns a new object on each call, which the tests
    // have no hold on. AbreOrigens empties the list, otherwise one test would see the prints of
    // another.
    static inline QStringList impressoes;
    bool Rel_CarregarLayoutPadrao(report::Report &, const QString &) override { return false; }
    void Rel_AbrirGerenciadorLayout(web::Form *, const QString &, report::Report &, report::Report &,
                                    const QString &) override
    {
    }
    void Rel_GerarRelatorioImpressao(const QString &Nome, report::Report &, const QString &, const QString &,
                                     const report::PipelineRegistry &) override
    {
        // The rows are read at the moment of the print, in the order the list copy holds them, and
        // the walk leaves that dataset at its end. One print becomes one string, such as
        // "locais_origem_bolsas|HEMOCENTRO REGIONAL|COLETA PROPRIA".
        QStringList linhas{Nome};
        data::ClientDataSet &lista = *dm()->cdsLista;
        for (lista.first(); !lista.eof(); lista.next())
            linhas << lista.fieldByName(QStringLiteral("DE_ORIGEM"))->asString();
        impressoes << linhas.join(QLatin1Char('|'));
    }
};

class RegisterPattern : public Perfis {
protected:
    static void SetUpTestSuite()
    {
        Registro(); // the application's own registrations first, so the fake report object replaces its
        RegistroTelas().RegistraRelatorio([](const QString &) { return std::make_unique<RelatorioFalso>(); });
    }
    void AbreOrigens(int Tag = 0)
    {
        RelatorioFalso::impressoes.clear();
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
        // The form is created inside the user's session because web::Session::current() and dm()
        // depend on it. The tag is set before showModal so that it is in place when the form
        // opens: 10 starts a quick insert, 0 the ordinary register.
        user->run([Tag] {
            auto *tela = web::Session::current()->form<TfrmOrigemTeste>();
            tela->setTag(Tag);
            tela->showModal();
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmOrigemTeste"));
    }
    void PesquisaOrigem(const QString &Texto)
    {
        // The search box and its button are used from page 1, so that page is selected before
        // anything is typed.
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
        ASSERT_TRUE(user->type(QStringLiteral("edNome"), Texto));
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    }
    // Inside the fixture this name hides the free Origens() that returns the dataset. It queries
    // the table itself, so the tests compare what was stored and not what the form shows.
    QStringList Origens() { return Consulta(QStringLiteral("SELECT CD_ORIGEM, DE_ORIGEM FROM BS_ORIGEM ORDER BY 1")); }
};

TEST_F(RegisterPattern, TheDescriptionSearchIsTrimmedUpperCasedAndAParameter)
{
    AbreOrigens();
    struct Caso {
        const char *digitado;
        QStringList linhas;
    } casos[] = {
        {"", {"1|HEMOCENTRO REGIONAL", "2|COLETA PROPRIA"}},
        {"   ", {"1|HEMOCENTRO REGIONAL", "2|COLETA PROPRIA"}},
        {"  regional ", {"1|HEMOCENTRO REGIONAL"}},
        {"PROP", {"2|COLETA PROPRIA"}},
        {"' OR ''='", {}},
    };
    // Empty text and spaces alone both list everything. "  regional " is found inside HEMOCENTRO
    // REGIONAL once trimmed and upper-cased, and PROP shows that a match may begin in mid-text.
    // The quoted text finds nothing because it is compared as plain text; joined into the SQL it
    // would have closed the literal.
    for (const Caso &c : casos) {
        PesquisaOrigem(QString::fromUtf8(c.digitado));
        QStringList lista = Lista();
        // Sorting leaves the display order out of the comparison; the expected rows are written in
        // key order.
        lista.sort();
        EXPECT_EQ(lista, c.linhas) << c.digitado;
    }
}

TEST_F(RegisterPattern, TheChecksRunKeyFirstAndTheKeyIsTypedOnlyForAnInsert)
{
    AbreOrigens();
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_ORIGEM"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_ORIGEM")), QStringLiteral("0"));
    struct Caso {
        const char *codigo;
        const char *descricao;
        const char *alerta;
        const char *foco;
    } casos[] = {
        {"", "", "O código do Local de Origem é obrigatório!", "dbeCD_ORIGEM"},
        {"", "BANCO VIZINHO", "O código do Local de Origem é obrigatório!", "dbeCD_ORIGEM"},
        {"0", "  ", "A descrição do Local de Origem é obrigatória!", "dbeDE_ORIGEM"},
    };
    // With both fields empty only the key is reported, which shows the order of the checks. In the
    // third case 0 counts as a key that is present, while two spaces count as no description.
    for (const Caso &c : casos) {
        ASSERT_TRUE(user->type(QStringLiteral("dbeCD_ORIGEM"), QString::fromLatin1(c.codigo)));
        ASSERT_TRUE(user->type(QStringLiteral("dbeDE_ORIGEM"), QString::fromLatin1(c.descricao)));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QString::fromUtf8(c.alerta));
        EXPECT_EQ(user->focused(), QString::fromLatin1(c.foco)) << c.alerta;
    }
    // Code 0: the save gives the next key of the table, and the empty list finds the new row.
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_ORIGEM"), QStringLiteral("banco vizinho")));
    // The key field still holds the 0 typed in the last case, so this save takes the generated
    // key. The lower-case description is stored in capitals.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Origens().last(), QStringLiteral("3|BANCO VIZINHO"));
    EXPECT_EQ(Lista(), QStringList{"3|BANCO VIZINHO"});
    EXPECT_EQ(user->text(QStringLiteral("edNome")), QStringLiteral("BANCO VIZINHO"));

    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeCD_ORIGEM")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDE_ORIGEM"));
}

// After "Salvar" the list stands on the saved row by its key, also when another row has the
// same description.
TEST_F(RegisterPattern, AfterASaveTheListStandsOnTheSavedRowByItsKey)
{
    Executa(QStringLiteral("INSERT INTO BS_ORIGEM (CD_ORIGEM, DE_ORIGEM) VALUES (3, 'COLETA PROPRIA')"));
    AbreOrigens();
    PesquisaOrigem(QStringLiteral("COLETA"));
    ASSERT_EQ(Lista().size(), 2);
    // The row is looked up because two equal descriptions give no fixed order between keys 2 and
    // 3. A result of -1 has to stop the test before it is used as a row number.
    const int linha = Lista().indexOf(QStringLiteral("3|COLETA PROPRIA"));
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), linha));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // Nothing was changed, so the description still fits both rows and only the key can tell them
    // apart. Finding the row again by its text could land on key 2.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_ORIGEM")), QStringLiteral("3"));
}

TEST_F(RegisterPattern, DeleteRemovesTheRowAfterItsQuestion)
{
    // An origin that a bag names cannot go: the demo's one bag from it comes from the other.
    Executa(QStringLiteral("UPDATE BS_BOLSA SET CD_ORIGEM = 1 WHERE CD_ORIGEM = 2"));
    AbreOrigens();
    PesquisaOrigem(QStringLiteral("COLETA"));
    // The search left COLETA PROPRIA as the only row, so the delete acts on it without a click in
    // the list.
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o local de origem COLETA PROPRIA ?"), QStringLiteral("Sim"));
    EXPECT_EQ(Origens(), QStringList{"1|HEMOCENTRO REGIONAL"});
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_TRUE(LinhasLog().join('\n').contains(QStringLiteral("BS_ORIGEM")));
}

TEST_F(RegisterPattern, ThePrintTakesTheRowsOfTheLastSearchAsTheDatabaseGaveThem)
{
    AbreOrigens();
    // No search has run yet, so there are no rows to print: the button produces neither a report
    // nor a message.
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    EXPECT_TRUE(RelatorioFalso::impressoes.isEmpty());
    EXPECT_TRUE(user->messages().isEmpty());

    PesquisaOrigem(QString());
    ASSERT_TRUE(user->sortByColumn(QStringLiteral("dbgLista"), QStringLiteral("Descrição"), false));
    ASSERT_EQ(Lista().first(), QStringLiteral("1|HEMOCENTRO REGIONAL"));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    EXPECT_EQ(RelatorioFalso::impressoes, QStringList{"locais_origem_bolsas|HEMOCENTRO REGIONAL|COLETA PROPRIA"});
}

TEST_F(RegisterPattern, AQuickInsertClosesOnlyOnceItsRowIsSaved)
{
    AbreOrigens(10);
    // The save button is enabled without a click on "Incluir", which shows that tag 10 opened the
    // form already inserting.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_ORIGEM"), QStringLiteral("1")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_ORIGEM"), QStringLiteral("REPETIDO")));
    // Key 1 belongs to HEMOCENTRO REGIONAL, so the insert is refused. The wording of the refusal
    // is left open; the test only requires a message other than the success one.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    ASSERT_FALSE(user->messages().isEmpty());
    EXPECT_NE(user->lastMessage(), QStringLiteral("Registro salvo com sucesso!"));
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    // The refusal keeps the screen and what was typed, still in the edit state.
    ASSERT_EQ(user->topForm(), QStringLiteral("frmOrigemTeste"));
    EXPECT_EQ(user->text(QStringLiteral("dbeDE_ORIGEM")), QStringLiteral("REPETIDO"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Origens(), (QStringList{"1|HEMOCENTRO REGIONAL", "2|COLETA PROPRIA"}));

    // Only the key is retyped. The description REPETIDO survived the refusal, and 0 now lets the
    // save choose 3.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_ORIGEM"), QStringLiteral("0")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("frmOrigemTeste")));
    EXPECT_EQ(Origens(), (QStringList{"1|HEMOCENTRO REGIONAL", "2|COLETA PROPRIA", "3|REPETIDO"}));
}

} // namespace
} // namespace shelltest
