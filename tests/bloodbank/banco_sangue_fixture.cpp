/*
 * Carries out blood-bank data work inside a logged-in session and returns what the database made
 * of it. Insere and Exclui share one path: NaSessao, a dataset picked by member pointer, Carrega,
 * then AplicaAtualizacoes on that dataset alone. Auditoria instead reads the log database through
 * a connection of its own.
 */
#include "banco_sangue_fixture.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "platform/firebird/statement.h"
#include "tables/u_classe_base.h"

#include <cstdio>

namespace bstest {

void BancoSangueTest::SetUp()
{
    CadastroTest::SetUp();
    IniciaRecepcao();
    ASSERT_FALSE(user->ended());
    NovasMensagens();
}

void BancoSangueTest::TearDown()
{
    // The test of user covers a SetUp that failed before there was a session to read.
    if (HasFailure() && user)
        std::fprintf(stderr, "mensagens:\n%s\n", qPrintable(user->messages().join(QLatin1Char('\n'))));
    CadastroTest::TearDown();
}

void BancoSangueTest::Carrega(data::ClientDataSet &cds, const TClasse_Base &classe, int tipo, const QVariantMap &params)
{
    dm()->Carrega(cds, classe.Get_SQL(tipo), params);
}

Gravado BancoSangueTest::Insere(Conjunto cds, const TClasse_Base &classe, const QString &chave,
                                const QVariantMap &valores)
{
    Gravado g;
    NaSessao([&] {
        data::ClientDataSet &ds = *(dmBS()->*cds);
        Carrega(ds, classe, TipoSQL::Vazio);
        ds.append();
        // The map iterates by key, so fields are set in alphabetical order of column name, not in
        // the order the caller wrote them.
        for (auto v = valores.begin(); v != valores.end(); ++v)
            ds.fieldByName(v.key())->setValue(v.value());
        ds.post();
        g.erros = AplicaAtualizacoes({&ds});
        // Read after the save because a new row may start with a placeholder: staff begin at
        // CD_FUNC 0 and show their real key only once saved.
        g.chave = ds.fieldByName(chave)->asString();
    });
    return g;
}

int BancoSangueTest::Exclui(Conjunto cds, const TClasse_Base &classe, const QVariantMap &chave)
{
    int erros = -1;
    NaSessao([&] {
        data::ClientDataSet &ds = *(dmBS()->*cds);
        Carrega(ds, classe, TipoSQL::PorChave, chave);
        // This leaves only the lambda: a key without a row makes Exclui return -1, distinct from
        // the 0 of a clean save.
        if (ds.isEmpty())
            return;
        ds.deleteRecord();
        erros = AplicaAtualizacoes({&ds});
    });
    return erros;
}

QStringList BancoSangueTest::Auditoria(const QString &tabela)
{
    fb::Connection conexao(bancos->log.params());
    fb::Statement st(conexao);
    st.prepare(QStringLiteral("SELECT USUARIO, ACAO, LOG FROM LOG WHERE TABELA = :TABELA ORDER BY ID_LOG"));
    st.setParam(QStringLiteral("TABELA"), tabela);
    st.execute();
    QStringList linhas;
    while (st.next())
        linhas << QStringList{st.value(0).toString(), st.value(1).toString(), st.value(2).toString()}.join(u'|');
    return linhas;
}

data::ClientDataSet &LinhasDaRequisicao(const QString &nome)
{
    TdmBS *modulo = dmBS();
    // A second call with the same name gets the same dataset, with whatever rows it still holds.
    if (auto *cds = modulo->find<data::ClientDataSet>(nome))
        return *cds;
    auto *cds = modulo->create<data::ClientDataSet>(nome);
    cds->setProvider(nome.endsWith(u'C') ? modulo->dspReqC : modulo->dspReqB);
    return *cds;
}

} // namespace bstest
