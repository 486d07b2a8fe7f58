// Every screen of the registry, in the states a clerk meets it (its list searched, the
// record page on the first row, a new row, and the states that show more: a bag installed
// or discarded, a requisition's bag use), read by the caption review: no caption is a
// column name, and every label names the control it stands before, for screen readers
// too. The session is the development run's administrator, on the whole demo database,
// working on the ordinary database login as every session does.

#include "cadastro_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "platform/web/dbcontrols/caption_review.h"

#include <QMap>

#include <functional>

namespace shelltest {
namespace {

class LegendasDasTelas : public CadastroTest {
protected:
    QStringList Demonstracao() const override
    {
        return {QStringLiteral("db/demo/10-demo.sql"),
                QStringLiteral("db/demo/22-doacoes.sql"),
                QStringLiteral("db/demo/23-requisicoes.sql"),
                QStringLiteral("db/demo/24-relatorios.sql"),
                QStringLiteral("db/demo/25-enderecos-medicamentos.sql"),
                QStringLiteral("db/demo/26-pacientes.sql"),
                QStringLiteral("db/demo/27-domicilios.sql"),
                QStringLiteral("db/demo/27-flutuantes-unificacao.sql")};
    }

    // The review of every window open now; each finding is kept with where it was first met.
    void Revisa(const QString &Onde)
    {
        // The requisition's exams are named by their acronyms; "PAI" (the irregular
        // antibodies screening) is also the name of the patient's father's column.
        static const QStringList siglas = web::captionAcronyms() + QStringList{QStringLiteral("PAI")};
        QStringList achados;
        NaSessao([&] { achados = web::reviewOpenForms(siglas); });
        for (const QString &a : achados)
            if (!m_achados.contains(a))
                m_achados.insert(a, Onde);
    }

    // Clicks the control when the user could; a message it brings (a search that wants a
    // criterion) is answered with its OK.
    bool Clica(const QString &Controle)
    {
        if (!user->exists(Controle) || !user->isVisible(Controle) || !user->isEnabled(Controle) ||
            !user->click(Controle))
            return false;
        while (user->messages().size() > m_mensagens && user->answer(QStringLiteral("OK")))
            ++m_mensagens;
        return true;
    }

    // The list searched, the record page of its first row, a new row (cancelled).
    void RevisaEstados(const QString &Tela)
    {
        Revisa(Tela);
        if (Clica(QStringLiteral("btnPesquisa")))
            Revisa(Tela + QStringLiteral(" (lista)"));
        if (user->exists(QStringLiteral("tsCadastro")) && user->select(QStringLiteral("pgcPrincipal"), 0))
            Revisa(Tela + QStringLiteral(" (registro)"));
        if (Clica(QStringLiteral("btnIncluir"))) {
            Revisa(Tela + QStringLiteral(" (inclusão)"));
            ASSERT_TRUE(Clica(QStringLiteral("btnCancelar")));
        }
    }

    // Closes the screen on top as the user does: "Sair", else "Cancelar", else its close
    // button.
    void Fecha()
    {
        const QString tela = user->topForm();
        if (!Clica(QStringLiteral("btnSair")) && !Clica(QStringLiteral("btnCancelar")) &&
            !Clica(QStringLiteral("btncancel"))) {
            ASSERT_TRUE(user->closeForm());
        }
        ASSERT_NE(user->topForm(), tela);
    }

    // The findings, each with where it was first met.
    QStringList Achados() const
    {
        QStringList linhas;
        for (auto it = m_achados.begin(); it != m_achados.end(); ++it)
            linhas << it.key() + QStringLiteral(" [") + it.value() + QLatin1Char(']');
        return linhas;
    }

    QMap<QString, QString> m_achados;
    qsizetype m_mensagens = 0;
};

// The menu action that opens a registered screen; the others are opened on their own, as a
// search or a caller opens them.
const QMap<QString, QString> &AcoesDoMenu()
{
    static const QMap<QString, QString> acoes = {
        {QStringLiteral("TfrmDoadores"), QStringLiteral("Bs_Cad_Doador")},
        {QStringLiteral("TfrmFuncionarios"), QStringLiteral("Bs_Cad_Funcionarios")},
        {QStringLiteral("TfrmABORH"), QStringLiteral("Bs_Cad_Aborh")},
        {QStringLiteral("TfrmOrigem_Bolsa"), QStringLiteral("Bs_Cad_Origem")},
        {QStringLiteral("TfrmTipo_Componente"), QStringLiteral("Bs_Cad_Tp_Componente")},
        {QStringLiteral("TfrmTipo_Requisicao"), QStringLiteral("Bs_Cad_Tp_Requisicao")},
        {QStringLiteral("TfrmTipo_Atendimento"), QStringLiteral("Bs_Cad_Tp_Atendimento")},
        {QStringLiteral("TfrmTipo_Cirurgia"), QStringLiteral("Bs_Cad_Tp_Cirurgia")},
        {QStringLiteral("TfrmTipo_Exclusao"), QStringLiteral("Bs_Cad_Tp_Exclusao")},
        {QStringLiteral("TfrmMotivo_Exclusao"), QStringLiteral("Bs_Cad_Motivo_Exclusao")},
        {QStringLiteral("TfrmDoacoes"), QStringLiteral("Bs_Doacao")},
        {QStringLiteral("TfrmBolsas"), QStringLiteral("Bs_Entrada_Bolsa")},
        {QStringLiteral("TfrmRequisicoes"), QStringLiteral("Bs_Requisicao")},
        {QStringLiteral("TfrmRel_Etiquetas"), QStringLiteral("Bs_Rel_Etq_Bolsa")},
        {QStringLiteral("TfrmRel_Bolsas_Estoque"), QStringLiteral("Bs_Rel_Bolsas_Estoque")},
        {QStringLiteral("TfrmRel_Entrada_Bolsas"), QStringLiteral("Bs_Rel_Entrada_Bolsas")},
        {QStringLiteral("TfrmRel_Bolsas_Instaladas"), QStringLiteral("Bs_Rel_Bolsas_Instaladas")},
        {QStringLiteral("TfrmRel_Bolsas_Excluidas"), QStringLiteral("Bs_Rel_Bolsas_Excluidas")},
        {QStringLiteral("TfrmRel_Doacoes_Periodo"), QStringLiteral("Bs_Rel_Doacoes")},
        {QStringLiteral("TfrmUsuarios"), QStringLiteral("Bs_Usuario")},
        {QStringLiteral("TfrmPerfis"), QStringLiteral("Bs_Perfil")},
    };
    return acoes;
}

TEST_F(LegendasDasTelas, EveryRegisteredScreenShowsCaptionsTiedToTheirControlsAndNoColumnName)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    Revisa(QStringLiteral("janela principal"));
    for (const QString &classe : RegistroTelas().Classes()) {
        SCOPED_TRACE(classe.toStdString());
        m_mensagens = user->messages().size();
        const QString principal = user->topForm();
        if (const QString acao = AcoesDoMenu().value(classe); !acao.isEmpty())
            ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), acao));
        else
            ASSERT_TRUE(user->run([&] { MostraTelaModal(classe, 0, QString()); }));
        ASSERT_NE(user->topForm(), principal);
        ASSERT_NO_FATAL_FAILURE(RevisaEstados(classe));
        ASSERT_NO_FATAL_FAILURE(Fecha());
    }
    EXPECT_TRUE(m_achados.isEmpty()) << Achados().join(QLatin1Char('\n')).toStdString();
}

// The states a screen shows only for some rows: the stock's bag installed and discarded,
// a requisition's bag use with its installation, discard and finalisation pages.
TEST_F(LegendasDasTelas, TheStatesThatShowMoreAreReviewedToo)
{
    Executa(QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = CURRENT_DATE WHERE CD_BOLSA = "
                           "'B0000000003'"));
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Entrada_Bolsa"), QStringLiteral("frmBolsas")));
    ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QStringLiteral("Todos")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    for (int linha = 0; linha < user->gridRows(QStringLiteral("dbgLista")).size(); ++linha) {
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), linha));
        Revisa(QStringLiteral("estoque, bolsa ") + user->gridRows(QStringLiteral("dbgLista")).at(linha).at(0));
    }
    // A discard being entered: the exclusion's own fields open.
    ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QStringLiteral("[E] - Em Estoque")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));
    Revisa(QStringLiteral("estoque, desprezo"));
    ASSERT_TRUE(Clica(QStringLiteral("btnCancelar")));
    ASSERT_NO_FATAL_FAILURE(Fecha());

    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Requisicao")));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("1")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));
    ASSERT_TRUE(user->isVisible(QStringLiteral("tsUso")));
    // Its inner pages (installation, discard, finalisation) are reviewed while not shown.
    Revisa(QStringLiteral("requisição, uso das bolsas"));
    EXPECT_TRUE(m_achados.isEmpty()) << Achados().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace shelltest
