/*
 * Reads the databases over a connection of its own for each query, so the tests see what was
 * committed and not what a session still holds open.
 */
#include "gravacao_fixture.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace gravacaotest {

QStringList GravacaoTest::Linhas(const QString &sql, testsupport::TestDatabase *banco)
{
    fb::Connection conexao((banco ? banco : &bancos->saude)->params());
    fb::Statement st(conexao);
    st.prepare(sql);
    st.execute();
    QStringList linhas;
    while (st.next()) {
        QStringList colunas;
        // NULL is tested first, since as text it would look like an empty string.
        for (int i = 0; i < st.columnCount(); ++i)
            colunas << (st.isNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
        linhas << colunas.join(QLatin1Char('|'));
    }
    return linhas;
}

QStringList GravacaoTest::TextosLog(const QString &tabela)
{
    return Linhas(
        QStringLiteral("SELECT USUARIO || '|' || ACAO || '|' || LOG FROM LOG WHERE TABELA = '%1' ORDER BY ID_LOG")
            .arg(tabela),
        &bancos->log);
}

void GravacaoTest::ExecutaFotos(const QString &sql)
{
    fb::Transaction t(bancos->fotos.connection());
    t.begin();
    fb::Statement st(bancos->fotos.connection(), &t);
    st.prepare(sql);
    st.execute();
    // Committed at once, so that the save under test meets the row from its own connection.
    t.commit();
}

} // namespace gravacaotest
