// The prescribable-product search through the test driver, on the demo's catalogue
// products (stock in two units) and other medicines: names by their beginning or any part
// (the catalogue's APDOS too), the active filter, the stock by the reference the settings
// give, the "with stock" filter, the remembered choices, and "&Novo" by the user's right.

#include "pacientes_fixture.h"

#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "patients/f_pesquisa_produtos_receita.h"
#include "platform/data/clientdataset.h"
#include "tables/u_classe_cadest_outros.h"

namespace shelltest {
namespace {

class PesquisaProdutos : public CadastrosPaciente {
protected:
    // Shows the dialog as the patient screen does, with the type the caller asks for.
    void AbreDialogo(const QString &Tipo = {})
    {
        NaSessao([&] {
            TfrmPesq_Produto_Receita *f = frmPesq_Produto_Receita();
            f->vTipo = Tipo;
            f->showModal();
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Produto_Receita"));
    }
    void Pesquisa(const QString &Texto)
    {
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), Texto));
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    }
    // The rows found, in the list's order: "code|name|stock" (the catalogue's code or the
    // other medicine's, the name without its indent, the stock as a number or empty).
    QStringList Produtos()
    {
        QStringList linhas;
        NaSessao([&] {
            data::ClientDataSet &l = *frmPesq_Produto_Receita()->cdsLista;
            if (!l.isActive() || l.isEmpty())
                return;
            const data::Bookmark atual = l.bookmark();
            for (l.first(); !l.eof(); l.next()) {
                const QString cadpro = l.fieldByName(QStringLiteral("CADPRO"))->asString();
                const data::Field &estoque = *l.fieldByName(QStringLiteral("ESTOQUE_TOTAL"));
                linhas << (cadpro.isEmpty() ? l.fieldByName(QStringLiteral("CD_MEDICAMENTO"))->asString() : cadpro) +
                        u'|' + l.fieldByName(QStringLiteral("DISC1"))->asString().trimmed() + u'|' +
                        (estoque.isNull() ? QString() : QString::number(estoque.value().toDouble()));
            }
            l.gotoBookmark(atual);
        });
        return linhas;
    }
};

TEST_F(PesquisaProdutos, NamesAreFoundByTheirBeginningOrAnyPartAndInactiveOnesOnRequest)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(AbreDialogo());
    EXPECT_EQ(user->text(QStringLiteral("frmPesq_Produto_Receita")), QStringLiteral("Localizando Produtos"));
    EXPECT_EQ(user->focused(), QStringLiteral("edConteudo"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("cmbTipo")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("chEstoque")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnEstoque")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnok")));
    const struct {
        int opcao;
        bool ativos;
        const char *texto;
        QStringList produtos;
    } casos[] = {
        {0, false, "DIPIRONA", {"1|DIPIRONA GOTAS 500MG/ML|", "2|DIPIRONA SODICA GOTAS 500MG/ML|"}},
        {0, false, "SODICA", {}},
        {1, false, "SODICA", {"2|DIPIRONA SODICA GOTAS 500MG/ML|"}},
        // The catalogue's products come first (their names are indented), found by APDOS too.
        {1, false, "COMPRIMIDO", {"00100100001|ACIDO FOLICO 5MG|150", "00100100002|SULFATO FERROSO 40MG|45"}},
        {1, false, "SACARATO", {"00100100003|NORIPURUM ENDOVENOSO|"}},
        {1, true, "SACARATO", {}},
        {0, false, "HIDROXI", {"3|HIDROXIUREIA 500MG MANIPULADA|"}},
        {0, true, "HIDROXI", {}},
        // A product that may not be prescribed is never offered.
        {1, false, "BOLSA", {}},
        // What is typed is text, not a pattern.
        {1, false, "%", {}},
        {0, false, "_IPIRONA", {}},
    };
    int opcao = 0;
    for (const auto &c : casos) {
        ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), c.opcao));
        if (c.opcao != opcao) {
            EXPECT_TRUE(user->text(QStringLiteral("edConteudo")).isEmpty()) << "another option empties the text";
        }
        opcao = c.opcao;
        ASSERT_TRUE(user->check(QStringLiteral("chAtivos"), c.ativos));
        ASSERT_NO_FATAL_FAILURE(Pesquisa(QLatin1String(c.texto)));
        EXPECT_EQ(Produtos(), c.produtos) << c.texto << " opcao " << c.opcao << " ativos " << c.ativos;
        EXPECT_EQ(user->isEnabled(QStringLiteral("btnok")), !c.produtos.isEmpty()) << c.texto;
    }
    // The other medicines in teal, the catalogue's products in the text's colour.
    ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), 1));
    ASSERT_NO_FATAL_FAILURE(Pesquisa(QStringLiteral("O")));
    const QList<QStringList> linhas = user->gridRows(QStringLiteral("dbgLista"));
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), i, 2, "c").isEmpty(), !linhas[i].at(0).isEmpty())
            << linhas[i].join(u'|').toStdString();
}

TEST_F(PesquisaProdutos, TheStockFollowsTheReferenceTheSettingsGive)
{
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET CD_UNIDADE_ESTOQUE = 2"));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    const struct {
        const char *referencia;
        const char *unidade; // the item of cmbUnidades for "E"
        const char *acido, *sulfato;
    } casos[] = {{"G", nullptr, "150", "45"},       {"A", nullptr, "120", ""},
                 {"P", nullptr, "30", "45"},        {"E", "Geral", "150", "45"},
                 {"E", "Unidade Atual", "120", ""}, {"E", "HOSPITAL MUNICIPAL", "30", "45"}};
    for (const auto &c : casos) {
        Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET FLG_ESTOQUE_RECEITA = :R"),
                {{QStringLiteral("R"), QLatin1String(c.referencia)}});
        ASSERT_NO_FATAL_FAILURE(AbreDialogo(QStringLiteral("F")));
        EXPECT_EQ(user->isVisible(QStringLiteral("pnEstoque")), c.unidade != nullptr) << c.referencia;
        if (c.unidade) {
            EXPECT_EQ(user->properties(QStringLiteral("cmbUnidades")).value("items").toVariant().toStringList(),
                      (QStringList{"Geral", "Unidade Atual", "HEMOCENTRO MUNICIPAL", "HOSPITAL MUNICIPAL"}));
            ASSERT_TRUE(user->pick(QStringLiteral("cmbUnidades"), QLatin1String(c.unidade)));
        }
        EXPECT_EQ(Legendas(), QStringList()) << c.referencia;
        ASSERT_NO_FATAL_FAILURE(Pesquisa(QString()));
        const QStringList produtos = Produtos();
        EXPECT_TRUE(produtos.contains(QStringLiteral("00100100001|ACIDO FOLICO 5MG|") + QLatin1String(c.acido)))
            << c.referencia << " " << (c.unidade ? c.unidade : "") << produtos.join(u' ').toStdString();
        EXPECT_TRUE(produtos.contains(QStringLiteral("00100100002|SULFATO FERROSO 40MG|") + QLatin1String(c.sulfato)))
            << c.referencia << " " << (c.unidade ? c.unidade : "") << produtos.join(u' ').toStdString();
        ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    }
}

// The catalogue's products alone ("F"): the type is fixed, and "Somente com Estoque" keeps
// the products with stock by the reference chosen.
TEST_F(PesquisaProdutos, OnlyProductsWithStockOnRequest)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(AbreDialogo(QStringLiteral("F")));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbTipo")), QStringLiteral("Farmácia"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("cmbTipo")));
    ASSERT_TRUE(user->isVisible(QStringLiteral("chEstoque")));
    ASSERT_NO_FATAL_FAILURE(Pesquisa(QString()));
    EXPECT_EQ(Produtos(),
              (QStringList{"00100100001|ACIDO FOLICO 5MG|150", "00100100003|NORIPURUM ENDOVENOSO|",
                           "00100100002|SULFATO FERROSO 40MG|45"}));
    ASSERT_TRUE(user->check(QStringLiteral("chEstoque"), true));
    ASSERT_NO_FATAL_FAILURE(Pesquisa(QString()));
    EXPECT_EQ(Produtos(), (QStringList{"00100100001|ACIDO FOLICO 5MG|150", "00100100002|SULFATO FERROSO 40MG|45"}));
    EXPECT_EQ(user->text(QStringLiteral("pnRecNo")), QStringLiteral("1/2"));

    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    ASSERT_NO_FATAL_FAILURE(AbreDialogo(QStringLiteral("O")));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbTipo")), QStringLiteral("Outros"));
    EXPECT_FALSE(user->isVisible(QStringLiteral("chEstoque")));
    ASSERT_NO_FATAL_FAILURE(Pesquisa(QString()));
    EXPECT_EQ(Produtos().size(), 3);
}

TEST_F(PesquisaProdutos, TheChoicesAreRememberedPerUserButTheCallersTypeWins)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(AbreDialogo());
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Começando"));
    EXPECT_FALSE(user->properties(QStringLiteral("chAtivos")).value("checked").toBool());
    ASSERT_TRUE(user->pick(QStringLiteral("cmbTipo"), QStringLiteral("Farmácia")));
    ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), 1));
    ASSERT_TRUE(user->check(QStringLiteral("chAtivos"), true));
    ASSERT_TRUE(user->check(QStringLiteral("chEstoque"), true));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT OPCAO, VALOR FROM USUARIO_PREFERENCIA WHERE CD_USUARIO = 1 AND TELA = "
                                      "'PESQ_PRODUTO_RECEITA' ORDER BY OPCAO")),
              (QStringList{"ATIVOS|TRUE", "OPCAO|1", "SALDO|TRUE", "TIPO|1"}));

    ASSERT_NO_FATAL_FAILURE(AbreDialogo());
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Contendo"));
    EXPECT_TRUE(user->properties(QStringLiteral("chAtivos")).value("checked").toBool());
    // Hidden under "Todos" (only catalogue products have stock), it keeps its state on the server.
    bool saldo = false;
    NaSessao([&] { saldo = frmPesq_Produto_Receita()->chEstoque->isChecked(); });
    EXPECT_TRUE(saldo);
    // The stored type is written, but the caller's (none here: "Todos") replaces it.
    EXPECT_EQ(user->shownText(QStringLiteral("cmbTipo")), QStringLiteral("Todos"));
}

// "&Novo" shows to users who may insert other medicines; the new medicine is in the list
// and in the session's list of prescribable products at once.
TEST_F(PesquisaProdutos, NewRegistersAnOtherMedicineByRight)
{
    ASSERT_NO_FATAL_FAILURE(IniciaRecepcao());
    ASSERT_NO_FATAL_FAILURE(AbreDialogo());
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnCadastro")));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    Executa(QStringLiteral("UPDATE PERMISSAO SET INC = 'N' WHERE CODIGO = 2 AND OPCAO = 'Cad_Outros_Medicamentos'"));
    ASSERT_NO_FATAL_FAILURE(AbreDialogo());
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnCadastro")));
    EXPECT_FALSE(user->click(QStringLiteral("btnCadastro")));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    Executa(QStringLiteral("UPDATE PERMISSAO SET INC = 'S' WHERE CODIGO = 2 AND OPCAO = 'Cad_Outros_Medicamentos'"));

    NaSessao(
        [] { dm()->Carrega(*dmLista()->cdsLisProd, TCadest_outros::Class().Get_SQL(TCadest_outros::Prescreviveis)); });
    ASSERT_NO_FATAL_FAILURE(AbreDialogo());
    ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), 1));
    ASSERT_NO_FATAL_FAILURE(Pesquisa(QStringLiteral("XAROPE")));
    EXPECT_TRUE(Produtos().isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnCadastro")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmOutros_Medicamentos"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDISC1"), QStringLiteral("XAROPE DE GUACO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Produto_Receita"));
    EXPECT_EQ(Produtos(), QStringList{"4|XAROPE DE GUACO|"});
    QStringList prescreviveis;
    NaSessao([&] {
        data::ClientDataSet &p = *dmLista()->cdsLisProd;
        for (p.first(); !p.eof(); p.next())
            prescreviveis << p.fieldByName(QStringLiteral("DISC1"))->asString().trimmed();
    });
    EXPECT_TRUE(prescreviveis.contains(QStringLiteral("XAROPE DE GUACO"))) << prescreviveis.join(u',').toStdString();
}

} // namespace
} // namespace shelltest
