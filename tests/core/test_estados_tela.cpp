// The browse and edit states of a screen by kind, Tag and button name, and the rights that
// hide its buttons, read from the demo's database, on a session of the demo's receptionist
// (whose profile may insert and change but not delete).

#include "shell_fixture.h"

#include "core/shell/UniVelantriDBComboBox.h"
#include "core/registers/u_configura_formulario.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/session.h"

#include <functional>
#include <map>

namespace shelltest {
namespace {

struct Estado {
    bool habilitado;
    bool somenteLeitura;
    const char *cor; // "" none, "#dbdbdb" grey, "#ffffff" white
};
const Estado Ativo{true, false, ""}, Inativo{false, false, ""}, Leitura{true, true, ""}, Cinza{true, true, "#dbdbdb"},
    Branco{true, false, "#ffffff"};

struct Caso {
    const char *tipo;
    int tag;
    const char *nome;
    Estado visualizacao;
    Estado edicao;
};

// One control per line: kind, Tag, name, then what the browse and the edit state make of it.
const Caso casos[] = {
    {"Edit", 0, "edNome", Inativo, Ativo},
    {"Edit", 1, "edCodigo", Cinza, Cinza},
    {"Edit", 2, "edFixo", Inativo, Leitura},
    {"Edit", 3, "edPesquisa", Ativo, Ativo},
    {"Edit", 99, "edFiltro", Ativo, Cinza},
    {"DBEdit", 0, "dbeNome", Inativo, Ativo},
    {"DBEdit", 1, "dbeCodigo", Cinza, Cinza},
    {"DBEdit", 2, "dbeFixo", Inativo, Leitura},
    {"DBEdit", 99, "dbeLista", Inativo, Ativo},
    {"DBNumberEdit", 0, "dbnValor", Inativo, Ativo},
    {"DBNumberEdit", 1, "dbnCodigo", Leitura, Leitura},
    {"DBNumberEdit", 2, "dbnFixo", Inativo, Leitura},
    {"DBDateTimePicker", 0, "dbdData", Inativo, Branco},
    {"DBDateTimePicker", 1, "dbdCadastro", Leitura, Leitura},
    {"DateTimePicker", 0, "dtData", Inativo, Branco},
    {"DateTimePicker", 3, "dtPesquisa", Ativo, Branco},
    {"DBMemo", 0, "dbmObs", Inativo, Branco},
    {"DBMemo", 1, "dbmHistorico", Leitura, Leitura},
    {"Memo", 0, "mmNotas", Inativo, Ativo},
    {"Memo", 1, "mmAjuda", Leitura, Leitura},
    {"ComboBox", 0, "cbTipo", Inativo, Ativo},
    {"ComboBox", 1, "cbFixo", Leitura, Leitura},
    {"ComboBox", 2, "cbTravado", Inativo, Leitura},
    {"ComboBox", 3, "cbFiltro", Ativo, Ativo},
    {"DBComboBox", 0, "dbcSexo", Inativo, Ativo},
    {"DBComboBox", 1, "dbcFixo", Ativo, Leitura},
    {"DBComboBox", 2, "dbcTravado", Inativo, Leitura},
    // The system's word combo is a data combo.
    {"TUniVelantriDBComboBox", 0, "vcbSituacao", Inativo, Ativo},
    {"TUniVelantriDBComboBox", 2, "vcbTravado", Inativo, Leitura},
    {"DBLookupComboBox", 0, "dblMunicipio", Inativo, Branco},
    {"DBLookupComboBox", 1, "dblFixo", Inativo, Inativo},
    {"CheckBox", 0, "chkAtivo", Inativo, Ativo},
    {"CheckBox", 1, "chkFixo", Ativo, Ativo},
    {"DBCheckBox", 0, "dbkAtivo", Inativo, Ativo},
    {"DBRadioGroup", 0, "dbrSexo", Inativo, Ativo},
    {"DBRadioGroup", 1, "dbrFixo", Ativo, Ativo},
    {"Image", 0, "imgFoto", Inativo, Ativo},
    {"DBImage", 0, "dbiFoto", Inativo, Ativo},
    {"DBGrid", 0, "grdLista", Ativo, Inativo},
    {"DBGrid", 9, "grdDetalhe", Inativo, Ativo},
    {"DBGrid", 88, "grdSempre", Ativo, Ativo},
    {"DBGrid", 99, "grdNoventaENove", Ativo, Inativo},
    {"MenuButton", 0, "mbImprimir", Ativo, Inativo},
    {"MenuButton", 55, "mbEdicao", Inativo, Ativo},
    {"MenuButton", 88, "mbSempre", Ativo, Inativo},
    {"BitButton", 0, "btnIncluir", Ativo, Inativo},
    {"BitButton", 0, "btnSalvar", Inativo, Ativo},
    {"BitButton", 0, "btnCancelar", Inativo, Ativo},
    {"BitButton", 0, "btnOk1", Inativo, Ativo},
    {"BitButton", 0, "btnCancel1", Inativo, Ativo},
    {"BitButton", 0, "btnBusca", Inativo, Ativo},
    {"BitButton", 0, "btnBuscaPacienteCNS", Inativo, Ativo},
    {"BitButton", 0, "BTNBUSCA_UNIDADE", Inativo, Ativo},
    {"BitButton", 0, "btnLimpar", Inativo, Ativo},
    {"BitButton", 0, "btnSelecionarTodos", Inativo, Ativo},
    {"BitButton", 0, "btnCarregarFoto1", Inativo, Ativo},
    {"BitButton", 0, "btnWebcamFoto1", Inativo, Ativo},
    {"BitButton", 0, "btnExcluirFoto1", Inativo, Ativo},
    // Whole names only where the name is whole; "btnSeleciona" is short of the prefix.
    {"BitButton", 0, "btnSalvarComo", Ativo, Inativo},
    {"BitButton", 0, "btnSeleciona", Ativo, Inativo},
    {"BitButton", 0, "btnPesquisa", Ativo, Inativo},
    {"BitButton", 0, "btnImprimir", Ativo, Inativo},
    {"BitButton", 55, "btnConfirmaItem", Inativo, Ativo},
    {"BitButton", 66, "btnSalvarNunca", Inativo, Inativo},
    {"BitButton", 88, "btnCancelarSempre", Ativo, Ativo},
    // Plain and speed buttons are not bit buttons: the states leave them alone.
    {"Button", 0, "btnSalvarSimples", Ativo, Ativo},
    {"SpeedButton", 0, "btnSalvarRapido", Ativo, Ativo},
};

using Fabrica = std::function<web::Control *(web::Container &, const QString &)>;
template <class T> Fabrica F()
{
    return [](web::Container &c, const QString &nome) { return c.add<T>(nome); };
}
const std::map<QString, Fabrica> fabricas = {
    {"Edit", F<web::Edit>()},
    {"DBEdit", F<web::DBEdit>()},
    {"DBNumberEdit", F<web::DBNumberEdit>()},
    {"DBDateTimePicker", F<web::DBDateTimePicker>()},
    {"DateTimePicker", F<web::DateTimePicker>()},
    {"DBMemo", F<web::DBMemo>()},
    {"Memo", F<web::Memo>()},
    {"ComboBox", F<web::ComboBox>()},
    {"DBComboBox", F<web::DBComboBox>()},
    {"TUniVelantriDBComboBox", F<TUniVelantriDBComboBox>()},
    {"DBLookupComboBox", F<web::DBLookupComboBox>()},
    {"CheckBox", F<web::CheckBox>()},
    {"DBCheckBox", F<web::DBCheckBox>()},
    {"DBRadioGroup", F<web::DBRadioGroup>()},
    {"Image", F<web::Image>()},
    {"DBImage", F<web::DBImage>()},
    {"DBGrid", F<web::DBGrid>()},
    {"MenuButton", F<web::MenuButton>()},
    {"BitButton", F<web::BitButton>()},
    {"Button", F<web::Button>()},
    {"SpeedButton", F<web::SpeedButton>()},
};

// Every control of the table, half of them in a panel (the form owns them all the same).
class TfrmEstados : public web::Form {
public:
    TfrmEstados()
    {
        setName(QStringLiteral("frmEstados"));
        pnDados = add<web::Panel>(QStringLiteral("pnDados"));
        int i = 0;
        for (const Caso &c : casos) {
            web::Container &onde = i++ % 2 ? static_cast<web::Container &>(*pnDados) : *this;
            fabricas.at(QString::fromLatin1(c.tipo))(onde, QString::fromLatin1(c.nome))->setTag(c.tag);
        }
    }
    web::Panel *pnDados;
};

TfrmEstados *Estados()
{
    return web::Session::current()->form<TfrmEstados>();
}

class ScreenStates : public SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        ASSERT_FALSE(user->ended()) << user->endMessage().toStdString();
    }
    void Confere(const Caso &c, const Estado &e, const char *estado)
    {
        const QJsonObject p = user->properties(QString::fromLatin1(c.nome));
        EXPECT_EQ(p.value("enabled").toBool(), e.habilitado) << estado << " " << c.nome;
        EXPECT_EQ(p.value("readOnly").toBool(), e.somenteLeitura) << estado << " " << c.nome;
        EXPECT_EQ(p.value("color").toString(), QString::fromLatin1(e.cor)) << estado << " " << c.nome;
    }
};

TEST_F(ScreenStates, EachKindTagAndNameTakesItsStateInBothDirections)
{
    user->run([] { Estados()->showModal(); });
    user->run([] { ModoVisualizacao(Estados()); });
    for (const Caso &c : casos)
        Confere(c, c.visualizacao, "browse");
    user->run([] { ModoEdicao(Estados()); });
    for (const Caso &c : casos)
        Confere(c, c.edicao, "edit");
}

TEST_F(ScreenStates, StatesKeepWhatTheirTablesDoNotName)
{
    user->run([] {
        TfrmEstados *t = Estados();
        t->find<web::BitButton>(QStringLiteral("btnSalvar"))->setTag(1);
        t->find<web::BitButton>(QStringLiteral("btnIncluir"))->setTag(1);
        t->find<web::BitButton>(QStringLiteral("btnIncluir"))->setEnabled(false);
        t->find<web::Memo>(QStringLiteral("mmNotas"))->setText(QStringLiteral("anotação"));
        t->find<web::Memo>(QStringLiteral("mmAjuda"))->setText(QStringLiteral("ajuda"));
        t->find<web::DBMemo>(QStringLiteral("dbmObs"))->setText(QStringLiteral("observação"));
        t->showModal();
    });
    for (const auto &passo : {std::function<void()>([] { ModoEdicao(Estados()); }),
                              std::function<void()>([] { ModoVisualizacao(Estados()); })}) {
        user->run([] { Estados()->find<web::Memo>(QStringLiteral("mmNotas"))->setText(QStringLiteral("anotação")); });
        user->run(passo);
        // A bit button with Tag 1 keeps whatever the screen gave it.
        EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
        EXPECT_FALSE(user->isEnabled(QStringLiteral("btnIncluir")));
        // A plain memo loses its text on every change of state, a Tag 1 memo and a data memo keep it.
        EXPECT_EQ(user->text(QStringLiteral("mmNotas")), QString());
        EXPECT_EQ(user->text(QStringLiteral("mmAjuda")), QStringLiteral("ajuda"));
        EXPECT_EQ(user->text(QStringLiteral("dbmObs")), QStringLiteral("observação"));
    }
    // The grey of a list-only edit stays after editing; it is usable again while browsing.
    const QJsonObject filtro = user->properties(QStringLiteral("edFiltro"));
    EXPECT_TRUE(filtro.value("enabled").toBool());
    EXPECT_FALSE(filtro.value("readOnly").toBool());
    EXPECT_EQ(filtro.value("color").toString(), QStringLiteral("#dbdbdb"));
}

TEST_F(ScreenStates, ErrorMarksGoWithEitherState)
{
    user->run([] { Estados()->showModal(); });
    for (const auto &passo : {std::function<void()>([] { ModoEdicao(Estados()); }),
                              std::function<void()>([] { ModoVisualizacao(Estados()); })}) {
        user->run([] {
            for (const char *nome : {"edNome", "dbeNome", "dbcSexo", "dblMunicipio", "cbTipo", "dbmObs"})
                Estados()->find<web::Control>(QLatin1String(nome))->setErrorText(QStringLiteral("Campo obrigatório"));
        });
        user->run(passo);
        for (const char *nome : {"edNome", "dbeNome", "dbcSexo", "dblMunicipio", "cbTipo"})
            EXPECT_EQ(user->properties(QLatin1String(nome)).value("error").toString(), QString()) << nome;
    }
}

TEST_F(ScreenStates, OnlyFormsAndFramesChange)
{
    user->run([] {
        TfrmEstados *t = Estados();
        auto *quadro = t->add<web::Frame>(QStringLiteral("fmDados"));
        quadro->add<web::BitButton>(QStringLiteral("btnBuscaQuadro"));
        quadro->add<web::Panel>(QStringLiteral("pnQuadro"))->add<web::Edit>(QStringLiteral("edQuadro"));
        t->showModal();
    });
    // A panel and a data module are no screens: nothing of the form changes.
    user->run([] {
        ModoVisualizacao(Estados()->pnDados);
        ModoEdicao(dm());
        ModoEdicao(nullptr);
    });
    for (const Caso &c : casos)
        Confere(c, Ativo, "untouched");
    // The frame's own controls follow the frame, not the form it sits in.
    user->run([] { ModoVisualizacao(Estados()->find<web::Frame>(QStringLiteral("fmDados"))); });
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnBuscaQuadro")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("edQuadro")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    user->run([] { ModoEdicao(Estados()); });
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnBuscaQuadro")));
}

// A register's buttons as the screens build them: shown with the rights of its option, then
// browsing; "Incluir" starts editing and "Cancelar" ends it.
class TfrmCadastroTeste : public web::Form {
public:
    TfrmCadastroTeste()
    {
        setName(QStringLiteral("frmCadastroTeste"));
        auto *barra = add<web::Panel>(QStringLiteral("pnBotoes"));
        for (const char *nome : {"btnIncluir", "btnAlterar", "btnExcluir", "btnSalvar", "btnCancelar"})
            barra->add<web::BitButton>(QLatin1String(nome));
        find<web::Button>(QStringLiteral("btnIncluir"))->clicked().connect([this] { ModoEdicao(this); });
        find<web::Button>(QStringLiteral("btnAlterar"))->clicked().connect([this] { ModoEdicao(this); });
        find<web::Button>(QStringLiteral("btnCancelar"))->clicked().connect([this] { ModoVisualizacao(this); });
        shown().connect([this] {
            PermissaoBotoes(this, opcao);
            ConfiguraFormulario(this);
            ModoVisualizacao(this);
        });
    }
    static inline QString opcao;
};

TEST_F(ScreenStates, RightsHideButtonsForTheScreensLife)
{
    struct Caso {
        const char *preparo; // SQL run before the session starts; empty for none
        const char *opcao;
        bool incluir, alterar, excluir;
    };
    const Caso casos[] = {
        // The profile's row: insert and change, no delete; the option in any case of letters.
        {"", "Bs_Doacao", true, true, false},
        {"", "bs_doacao", true, true, false},
        {"", "  ", true, true, true},
        // No row for the profile: the buttons stay as designed.
        {"", "Bs_Cad_Origem", true, true, true},
        {"INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (2, 'Bs_Cad_Origem', 'BS', 'N', 'S', 'S')",
         "BS_CAD_ORIGEM", false, true, true},
        // Only "S" grants.
        {"INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (2, 'Bs_Cad_Origem', 'BS', 's', NULL, 'S')",
         "Bs_Cad_Origem", false, false, true},
        // The user's own rows do not count while the user has a profile...
        {"INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (3, 'Bs_Cad_Origem', 'BS', 'N', 'N', 'N')",
         "Bs_Cad_Origem", true, true, true},
        // ... and are the rights of a user without one.
        {"UPDATE USUARIOS SET CD_PERFIL = NULL WHERE CODIGO = 3; "
         "INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (3, 'Bs_Doacao', 'BS', 'N', 'N', 'S')",
         "Bs_Doacao", false, false, true},
    };
    for (const Caso &c : casos) {
        TearDown();
        SessaoTest::SetUp();
        for (const QString &sql : QString::fromLatin1(c.preparo).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            Executa(sql);
        IniciaRecepcao();
        TfrmCadastroTeste::opcao = QString::fromLatin1(c.opcao);
        user->run([] { web::Session::current()->form<TfrmCadastroTeste>()->showModal(); });
        const auto confere = [&](const char *quando) {
            EXPECT_EQ(user->isVisible(QStringLiteral("btnIncluir")), c.incluir) << c.opcao << " " << quando;
            EXPECT_EQ(user->isVisible(QStringLiteral("btnAlterar")), c.alterar) << c.opcao << " " << quando;
            EXPECT_EQ(user->isVisible(QStringLiteral("btnExcluir")), c.excluir) << c.opcao << " " << quando;
        };
        confere("shown");
        // The states never show a hidden button again, and a forged click on one runs nothing.
        EXPECT_EQ(user->click(QStringLiteral("btnExcluir")), c.excluir) << c.opcao;
        const bool editando = user->click(c.incluir ? QStringLiteral("btnIncluir") : QStringLiteral("btnAlterar"));
        EXPECT_EQ(editando, c.incluir || c.alterar) << c.opcao;
        confere("editing");
        EXPECT_EQ(user->click(QStringLiteral("btnExcluir")), c.excluir && !editando) << c.opcao;
        user->click(QStringLiteral("btnCancelar"));
        confere("browsing again");
    }
}

TEST_F(ScreenStates, TheServerRefusesWhatTheStateDisabled)
{
    TfrmCadastroTeste::opcao = QStringLiteral("Bs_Doacao");
    user->run([] { web::Session::current()->form<TfrmCadastroTeste>()->showModal(); });
    EXPECT_FALSE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_FALSE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_FALSE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_FALSE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnIncluir")));
}

} // namespace
} // namespace shelltest
