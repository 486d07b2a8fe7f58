// The common set-up of a shown screen: button styles, the arranged button bar (with the
// rights and Tag 99 buttons), page sizes of paged grids and the date and time pickers.

#include "shell_fixture.h"

#include "core/registers/u_configura_formulario.h"
#include "core/registers/u_estados_tela.h"
#include "core/shell/u_dm_imagens.h"
#include "platform/data/clientdataset.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/displays.h"
#include "platform/web/session.h"

#include <QJsonArray>

#include <functional>

namespace shelltest {
namespace {

// Tests the set-up a screen goes through when it is shown, on forms built control by control
// inside the tests. Most tests add controls to the session's empty form, run ConfiguraFormulario,
// show the form and read the resulting properties through user. The button bar and the page size
// are also tested on their own, by calling ArrumaBotoes and TamanhoPaginaGrid on new forms that
// are never shown. Controls must be added before the set-up runs, because it works on what the
// form holds at that moment.
class TfrmConfigura : public web::Form {
public:
    TfrmConfigura() { setName(QStringLiteral("frmConfigura")); }
};

// Needs a current session, so call it inside user->run. Repeated calls within a test have to reach
// the same form, as the controls are added in several steps.
TfrmConfigura *TelaConfigura()
{
    return web::Session::current()->form<TfrmConfigura>();
}

// Unlike a fixture with a ready screen, this one only starts the session. Each test adds its own
// controls first and decides itself when the set-up runs.
class FormSetUp : public SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        ASSERT_FALSE(user->ended()) << user->endMessage().toStdString();
    }
    // A property that is missing gives an empty list, so a button without a style compares equal
    // to {}.
    QStringList Classes(const QString &nome) const
    {
        QStringList classes;
        for (const auto &c : user->properties(nome).value("classes").toArray())
            classes << c.toString();
        return classes;
    }
};

// Two rules give the silver style: Tag 55 or 88 at any size, or a small button, where 26x24, 24x24
// and 26x26 count and 30x24 does not. Tag 56 gives red. The size rule leaves menu and speed
// buttons alone, and a menu button with Tag 55 turns silver but keeps its tab stop, which the
// other styled buttons lose.
TEST_F(FormSetUp, ButtonsTakeTheSilverOrRedStyleByTagAndSize)
{
    struct Caso {
        const char *tipo;
        int tag, largura, altura;
        QStringList classes;
        bool tabStop;
        const char *icone; // the picture of image 2: from the silver list, the red one or none
    };
    const Caso casos[] = {
        {"bit", 0, 26, 24, {"btn-silver"}, false, "verde"},
        {"bit", 0, 24, 24, {"btn-silver"}, false, "verde"},
        {"bit", 0, 26, 26, {"btn-silver"}, false, "verde"},
        {"bit", 0, 30, 24, {}, true, ""},
        {"bit", 55, 0, 0, {"btn-silver"}, false, "verde"},
        {"bit", 88, 80, 30, {"btn-silver"}, false, "verde"},
        {"bit", 56, 0, 0, {"btn-red"}, false, "vermelho"},
        // Both rules: the red one comes last and wins.
        {"bit", 56, 26, 24, {"btn-red"}, false, "vermelho"},
        // A picture named by the screen, not taken from a list, stays.
        {"named", 88, 0, 0, {"btn-silver"}, false, "bs-pesquisar"},
        {"plain", 88, 0, 0, {"btn-silver"}, false, ""},
        {"plain", 0, 24, 24, {"btn-silver"}, false, ""},
        {"plain", 56, 0, 0, {"btn-red"}, false, ""},
        {"menu", 55, 0, 0, {"btn-silver"}, true, ""},
        {"menu", 0, 26, 24, {}, true, ""},
        {"speed", 0, 26, 24, {}, true, ""},
    };
    int n = 0;
    QStringList nomes;
    user->run([&] {
        // Distinct lists, so the test tells which one a button took.
        dmImg()->iml16Verdes =
            dmImg()->create<TImageList>(QStringLiteral("imlVerde"), QStringList(3, QStringLiteral("verde")));
        // Three equal entries are needed because the bit buttons ask for image 2, the last valid
        // index of a list of three.
        dmImg()->UniImageIcon16 =
            dmImg()->create<TImageList>(QStringLiteral("imlVermelho"), QStringList(3, QStringLiteral("vermelho")));
        for (const Caso &c : casos) {
            const QString nome = QStringLiteral("btn%1").arg(n++);
            const QString tipo = QString::fromLatin1(c.tipo);
            // A "named" button is a bit button too, but below it gets an icon name instead of an
            // image index. The cast on the last branch gives the whole conditional the type
            // web::Button *.
            web::Button *b = tipo == u"bit" || tipo == u"named" ? TelaConfigura()->add<web::BitButton>(nome)
                : tipo == u"plain"                              ? TelaConfigura()->add<web::Button>(nome)
                : tipo == u"menu"                               ? TelaConfigura()->add<web::MenuButton>(nome)
                                  : static_cast<web::Button *>(TelaConfigura()->add<web::SpeedButton>(nome));
            if (tipo == u"named")
                b->setIcon(QStringLiteral("bs-pesquisar"));
            else if (auto *bit = dynamic_cast<web::BitButton *>(b))
                bit->setImageIndex(2);
            b->setTag(c.tag);
            b->setSize(c.largura, c.altura);
            nomes << nome;
        }
        ConfiguraFormulario(TelaConfigura());
        TelaConfigura()->showModal();
    });
    // Names were collected in table order, so nomes[i] belongs to casos[i].
    for (int i = 0; i < n; ++i) {
        const Caso &c = casos[i];
        const QString quem = QStringLiteral("%1 Tag %2 %3x%4").arg(c.tipo).arg(c.tag).arg(c.largura).arg(c.altura);
        EXPECT_EQ(Classes(nomes[i]), c.classes) << quem.toStdString();
        EXPECT_EQ(user->properties(nomes[i]).value("tabStop").toBool(), c.tabStop) << quem.toStdString();
        EXPECT_EQ(user->properties(nomes[i]).value("icon").toString(), QString::fromLatin1(c.icone))
            << quem.toStdString();
    }
    // A speed button takes the button face.
    EXPECT_EQ(user->properties(nomes.last()).value("color").toString(), QStringLiteral("#f0f0f0"));
}

// Two conditions must hold for the wait text: image 13 and no caption. The second button has the
// image but also a caption, the third has no caption but image 12, so neither gets it.
TEST_F(FormSetUp, ASearchButtonWithoutCaptionMasksTheScreenWhileItSearches)
{
    user->run([] {
        auto *pesquisa = TelaConfigura()->add<web::BitButton>(QStringLiteral("btnPesquisar"));
        pesquisa->setImageIndex(13);
        auto *comLegenda =
            TelaConfigura()->add<web::BitButton>(QStringLiteral("btnPesquisarNome"), QStringLiteral("Pesquisar"));
        comLegenda->setImageIndex(13);
        TelaConfigura()->add<web::BitButton>(QStringLiteral("btnOutro"))->setImageIndex(12);
        ConfiguraFormulario(TelaConfigura());
        TelaConfigura()->showModal();
    });
    EXPECT_EQ(user->properties(QStringLiteral("btnPesquisar")).value("wait").toString(),
              QStringLiteral("Aguarde pesquisando..."));
    EXPECT_EQ(user->properties(QStringLiteral("btnPesquisarNome")).value("wait").toString(), QString());
    EXPECT_EQ(user->properties(QStringLiteral("btnOutro")).value("wait").toString(), QString());
}

// The bar: Incluir 0, Alterar 1, Excluir 2, a label, Imprimir 3 with Tag 99, Sair 4, a
// button out of the 31 slots and a menu button; `preparo` changes it before the set-up.
TEST_F(FormSetUp, TheButtonBarPacksItsVisibleButtonsInTabOrder)
{
    struct Caso {
        const char *descricao;
        std::function<void(web::Form &)> preparo;
        QStringList ordem;
    };
    // Builds the step that hides one button by name. The name is captured as a pointer, which is
    // fine for the string literals passed here because they outlive the case.
    const auto esconde = [](const char *nome) {
        return [nome](web::Form &f) { f.find<web::Control>(QLatin1String(nome))->setVisible(false); };
    };
    const Caso casos[] = {
        {"as designed",
         [](web::Form &) {},
         {"btnIncluir", "btnAlterar", "btnExcluir", "mbRelatorios", "btnSair", "lblTitulo", "btnImprimir", "btnFora"}},
        {"Alterar hidden by the rights",
         esconde("btnAlterar"),
         {"btnIncluir", "btnExcluir", "mbRelatorios", "btnSair", "lblTitulo", "btnAlterar", "btnImprimir", "btnFora"}},
        {"tab orders given the other way round",
         [](web::Form &f) {
             // With Sair at 0 and Incluir at 4, the packed part reads Sair 0, Alterar 1, Excluir
             // 2, mbRelatorios 3, Incluir 4: the tab order decides, not the order of creation.
             f.find<web::Control>(QStringLiteral("btnSair"))->setTabOrder(0);
             f.find<web::Control>(QStringLiteral("btnIncluir"))->setTabOrder(4);
         },
         {"btnSair", "btnAlterar", "btnExcluir", "mbRelatorios", "btnIncluir", "lblTitulo", "btnImprimir", "btnFora"}},
        {"no Incluir: the bar stays as designed",
         [](web::Form &f) { f.find<web::Control>(QStringLiteral("btnIncluir"))->setName(QStringLiteral("btnNovo")); },
         {"lblTitulo", "btnNovo", "btnAlterar", "btnExcluir", "btnImprimir", "btnSair", "btnFora", "mbRelatorios"}},
    };
    for (const Caso &c : casos) {
        QStringList ordem;
        user->run([&] {
            // A new form for each case, so a renamed, hidden or moved button cannot carry over
            // into the next one.
            web::Form *f = web::Session::current()->createForm<web::Form>();
            auto *barra = f->add<web::Panel>(QStringLiteral("pnBotoes"));
            barra->setLayout(web::Layout::Row);
            barra->add<web::Label>(QStringLiteral("lblTitulo"), QStringLiteral("Cadastro"));
            const std::pair<const char *, int> botoes[] = {{"btnIncluir", 0},  {"btnAlterar", 1}, {"btnExcluir", 2},
                                                           {"btnImprimir", 3}, {"btnSair", 4},    {"btnFora", 31}};
            for (const auto &[nome, ordemTab] : botoes)
                barra->add<web::BitButton>(QLatin1String(nome))->setTabOrder(ordemTab);
            f->find<web::Control>(QStringLiteral("btnImprimir"))->setTag(99);
            // Shares tab order 3 with btnImprimir. Tag 99 keeps btnImprimir out of the packed
            // part, so the menu button alone stands between Excluir at 2 and Sair at 4, although
            // it was added last. What is not packed follows in the order it was added: the label,
            // btnImprimir, btnFora.
            barra->add<web::MenuButton>(QStringLiteral("mbRelatorios"))->setTabOrder(3);
            // Runs once the bar is complete, since the changes look buttons up by name.
            c.preparo(*f);
            ArrumaBotoes(f);
            for (const web::Control *b : barra->children())
                ordem << b->name();
        });
        EXPECT_EQ(ordem, c.ordem) << c.descricao;
    }
}

TEST_F(FormSetUp, APagedGridTakesTheRowsItsHeightHolds)
{
    struct Caso {
        int altura, tamanho;
        bool reduz;
        int esperado; // the page size after
    };
    // The designed page size matters as well as the height. At 410 px sizes 13 and 15 become 14,
    // while 16 and 20 become 15, so the step lies above 15. The reduced form takes three rows
    // less: 11 and 12. A height of 0 or 70 px, or a page size of 0, leaves the grid as it was.
    const Caso casos[] = {
        {410, 13, false, 14}, {410, 20, false, 15}, {410, 16, false, 15}, {410, 15, false, 14}, {410, 13, true, 11},
        {410, 20, true, 12},  {185, 10, false, 5},  {0, 13, false, 13},   {70, 13, false, 13},  {410, 0, false, 0},
    };
    for (const Caso &c : casos) {
        // No case expects -1, so a run that never reaches the grid fails instead of passing by
        // chance.
        int tamanho = -1;
        bool paginada = false;
        user->run([&] {
            auto *grid = web::Session::current()->createForm<web::Form>()->add<web::DBGrid>(QStringLiteral("grdLista"));
            grid->setSize(0, c.altura);
            grid->setPageSize(c.tamanho);
            TamanhoPaginaGrid(grid, c.reduz);
            tamanho = grid->pageSize();
            paginada = grid->isPaged();
        });
        EXPECT_EQ(tamanho, c.esperado) << c.altura << " px, " << c.tamanho << (c.reduz ? " reduced" : "");
        // A grid becomes paged just when its size is changed: 410 px with 20 gives 15 and paging,
        // 70 px with 13 keeps 13 and stays unpaged.
        EXPECT_EQ(paginada, c.esperado != c.tamanho) << c.altura << " px, " << c.tamanho;
    }
}

TEST_F(FormSetUp, GridsGetSortableColumnsAndPagedOnesTheirPageSize)
{
    user->run([] {
        auto *cds = TelaConfigura()->create<data::ClientDataSet>(QStringLiteral("cdsLista"));
        cds->loadFromJson(R"([{"CODIGO":1,"NOME":"ANA"},{"CODIGO":2,"NOME":"RUI"}])");
        auto *ds = TelaConfigura()->create<web::DataSource>(QStringLiteral("dsLista"), cds);
        for (const char *nome : {"grdPaginada", "grdSimples"}) {
            auto *grid = TelaConfigura()->add<web::DBGrid>(QLatin1String(nome), ds);
            // Sorting is switched off first, so a true value afterwards can only come from the
            // set-up.
            grid->addColumn(QStringLiteral("CODIGO")).sortable = false;
            grid->addColumn(QStringLiteral("NOME")).sortable = false;
            grid->setSize(0, 410);
            grid->setPageSize(20);
        }
        // The one difference between the two grids. Both are 410 px high with 20 rows, but only
        // the paged one is resized, to 15; the other keeps 20.
        TelaConfigura()->find<web::DBGrid>(QStringLiteral("grdPaginada"))->setPaged(true);
        ConfiguraFormulario(TelaConfigura());
        TelaConfigura()->showModal();
    });
    for (const char *nome : {"grdPaginada", "grdSimples"}) {
        const QJsonObject grid = user->properties(QLatin1String(nome));
        for (const auto &coluna : grid.value("columns").toArray())
            EXPECT_TRUE(coluna.toObject().value("sortable").toBool()) << nome;
    }
    EXPECT_EQ(user->properties(QStringLiteral("grdPaginada")).value("pageSize").toInt(), 15);
    EXPECT_EQ(user->properties(QStringLiteral("grdSimples")).value("pageSize").toInt(), 20);
    // Sorts against the loaded order: ANA was loaded first, so RUI in row 0 shows that the sort
    // really took place.
    EXPECT_TRUE(user->sortByColumn(QStringLiteral("grdSimples"), QStringLiteral("NOME"), false));
    EXPECT_EQ(user->gridRows(QStringLiteral("grdSimples")).at(0).at(1), QStringLiteral("RUI"));
}

TEST_F(FormSetUp, PickersTakeTheirMasksAndPlainOnesStartEmpty)
{
    struct Caso {
        const char *nome;
        web::PickerKind tipo;
        int tag;
        const char *mascara;
        bool vazio;
    };
    const Caso casos[] = {
        {"dtData", web::PickerKind::Date, 0, "99/99/9999", true},
        {"dtHora", web::PickerKind::Time, 0, "99:99:99", true},
        // Tag 2 keeps its value and takes the time mask, whatever its kind.
        {"dtFixa", web::PickerKind::Date, 2, "99:99:99", false},
    };
    user->run([&] {
        for (const Caso &c : casos) {
            auto *p = TelaConfigura()->add<web::DateTimePicker>(QLatin1String(c.nome));
            p->setPickerKind(c.tipo);
            p->setTag(c.tag);
            // Every picker starts with a value, so an empty one afterwards was cleared by the
            // set-up.
            p->setText(c.tipo == web::PickerKind::Time ? QStringLiteral("10:30:00") : QStringLiteral("05/03/2021"));
        }
        ConfiguraFormulario(TelaConfigura());
        TelaConfigura()->showModal();
    });
    for (const Caso &c : casos) {
        const QJsonObject p = user->properties(QLatin1String(c.nome));
        EXPECT_EQ(p.value("mask").toString(), QLatin1String(c.mascara)) << c.nome;
        bool vazio = false;
        // Asks the control itself, which is reached through the session and therefore inside
        // user->run.
        user->run([&] { vazio = TelaConfigura()->find<web::DateTimePicker>(QLatin1String(c.nome))->isEmpty(); });
        EXPECT_EQ(vazio, c.vazio) << c.nome;
    }
}

// Excluir has tab order 1 and would stand second in the bar. The receptionist has no right to
// delete under this option, so it is hidden, and a hidden button goes behind the packed ones. Were
// the bar arranged before the rights are applied, Excluir would keep its second place and leave a
// gap.
TEST_F(FormSetUp, AnOptionAppliesItsRightsBeforeTheBarIsArranged)
{
    QStringList ordem;
    user->run([&] {
        auto *barra = TelaConfigura()->add<web::Panel>(QStringLiteral("pnBotoes"));
        int tab = 0;
        for (const char *nome : {"btnIncluir", "btnExcluir", "btnAlterar", "btnSair"})
            barra->add<web::BitButton>(QLatin1String(nome))->setTabOrder(tab++);
        ConfiguraFormulario(TelaConfigura(), QStringLiteral("Bs_Doacao"));
        // Read before the form is shown, so the order is the work of ConfiguraFormulario alone.
        for (const web::Control *b : barra->children())
            ordem << b->name();
        TelaConfigura()->showModal();
    });
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnExcluir")));
    EXPECT_EQ(ordem, (QStringList{"btnIncluir", "btnAlterar", "btnSair", "btnExcluir"}));
}

} // namespace
} // namespace shelltest
