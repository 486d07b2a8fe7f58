// GeraChave on the embedded engine: the numbers it hands out, where it starts a new key
// name, and what it does when another session is in the way (on a second connection).

#include "core/data/u_gera_chave.h"
#include "platform/data/database.h"
#include "platform/data/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <future>

namespace {

class GeraChaveTest : public ::testing::Test {
protected:
    testsupport::TestDatabase banco{QStringLiteral("health"), {QStringLiteral("db/demo/10-demo.sql")}};

    void Executa(fb::Connection &c, const QString &sql)
    {
        fb::Transaction t(c);
        t.begin();
        fb::Statement st(c, &t);
        st.prepare(sql);
        st.execute();
        t.commit();
    }
    QVariant Id(const QString &tabela)
    {
        fb::Statement st(banco.connection());
        st.prepare(QStringLiteral("SELECT ID FROM PK WHERE TABELA = :T"));
        st.setParam(QStringLiteral("T"), tabela);
        st.execute();
        return st.next() ? st.value(0) : QVariant(QStringLiteral("<sem linha>"));
    }
    // Waits until the attachment runs a statement beginning with `inicio` (it waits on a
    // lock the test holds), as the engine's monitoring tables show it.
    bool EsperaBloqueio(qint64 anexo, const QString &inicio)
    {
        const QDeadlineTimer prazo(20000);
        while (!prazo.hasExpired()) {
            fb::Connection olhar(banco.params());
            fb::Statement st(olhar);
            st.prepare(
                QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :A AND MON$STATE = 1 "
                               "AND MON$SQL_TEXT STARTING WITH :S"));
            st.setParam(QStringLiteral("A"), anexo);
            st.setParam(QStringLiteral("S"), inicio);
            st.execute();
            if (st.next() && st.value(0).toInt() > 0)
                return true;
            QThread::yieldCurrentThread();
        }
        return false;
    }
    static qint64 Anexo(fb::Connection &c)
    {
        fb::Statement st(c);
        st.prepare(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        st.execute();
        st.next();
        return st.value(0).toLongLong();
    }
};

TEST_F(GeraChaveTest, NumbersByKeyName)
{
    Executa(banco.connection(), QStringLiteral("DELETE FROM PK WHERE TABELA = 'RUAS'"));
    Executa(banco.connection(),
            QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, NOME) VALUES (120, 'RUA CENTO E VINTE')"));
    Executa(banco.connection(), QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES ('CADEST_OUTROS', NULL)"));
    data::Database db(banco.connection());
    struct Caso {
        const char *nome;
        int esperado;
        const char *linha; // the TABELA row afterwards
    };
    const Caso casos[] = {
        {"ruas", 121, "RUAS"},           // seeded from MAX(CD_LOGRADOURO) + 1, lower case
        {"RUAS", 122, "RUAS"},           // the same row
        {"TIPO_ANEXO", 1, "TIPO_ANEXO"}, // an empty table
        {"BS_REQ-7", 1, "BS_REQ-7"},     // not a table: from 1
        {"bs_req-7", 2, "BS_REQ-7"},
        {"CADSOCIAL2", 1, "CADSOCIAL2"},
        {"CADEST_OUTROS", 1, "CADEST_OUTROS"}, // ID NULL
        {"CADSOCIAL", 5, "CADSOCIAL"},         // the demo's rows end at 4
        {"X') OR (1=1", 1, "X') OR (1=1"},     // a name is a value, never SQL
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(GeraChave(db, QString::fromLatin1(c.nome)), c.esperado) << c.nome;
        EXPECT_EQ(Id(QString::fromLatin1(c.linha)).toInt(), c.esperado) << c.nome;
    }
}

TEST_F(GeraChaveTest, AKeyOfARolledBackSaveIsHandedOutAgain)
{
    data::Database db(banco.connection());
    db.startTransaction();
    const int primeira = GeraChave(db, QStringLiteral("USUARIOS"));
    db.rollback();
    EXPECT_EQ(GeraChave(db, QStringLiteral("USUARIOS")), primeira);
    EXPECT_EQ(primeira, 4);
}

// A session that read the counter before another one moved it on reads it again.
TEST_F(GeraChaveTest, ACompetitorThatCommitsWhileWeWaitIsFollowed)
{
    fb::Connection concorrente(banco.params());
    fb::Transaction t(concorrente);
    t.begin();
    fb::Statement st(concorrente, &t);
    st.prepare(QStringLiteral("UPDATE PK SET ID = 12 WHERE TABELA = 'RUAS'"));
    st.execute();

    fb::Connection nossa(banco.params());
    data::Database db(nossa);
    const qint64 anexo = Anexo(nossa);
    auto chave = std::async(std::launch::async, [&] { return GeraChave(db, QStringLiteral("RUAS")); });
    ASSERT_TRUE(EsperaBloqueio(anexo, QStringLiteral("UPDATE PK")));
    t.commit();
    EXPECT_EQ(chave.get(), 13);
    EXPECT_EQ(Id(QStringLiteral("RUAS")).toInt(), 13);
}

// Two sessions using a key name for the first time: the second takes the update path.
TEST_F(GeraChaveTest, AFirstUseRaceEndsOnTheUpdatePath)
{
    fb::Connection concorrente(banco.params());
    fb::Transaction t(concorrente);
    t.begin();
    fb::Statement st(concorrente, &t);
    st.prepare(QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES ('BS_DOACAO-3', 1)"));
    st.execute();

    fb::Connection nossa(banco.params());
    data::Database db(nossa);
    const qint64 anexo = Anexo(nossa);
    auto chave = std::async(std::launch::async, [&] { return GeraChave(db, QStringLiteral("BS_DOACAO-3")); });
    ASSERT_TRUE(EsperaBloqueio(anexo, QStringLiteral("INSERT INTO PK")));
    t.commit();
    EXPECT_EQ(chave.get(), 2);
    EXPECT_EQ(Id(QStringLiteral("BS_DOACAO-3")).toInt(), 2);
}

// A competitor that never lets go: bounded retries, then the 6191 error; the counter is
// usable again once it commits.
TEST_F(GeraChaveTest, AnOpenCompetitorEndsInTheKeyErrorAfterBoundedRetries)
{
    fb::Connection concorrente(banco.params());
    fb::Transaction t(concorrente);
    t.begin();
    fb::Statement st(concorrente, &t);
    st.prepare(QStringLiteral("UPDATE PK SET ID = 20 WHERE TABELA = 'RUAS'"));
    st.execute();

    fb::ConnectionParams apressada = banco.params();
    apressada.lockTimeoutSeconds = 1;
    fb::Connection nossa(apressada);
    data::Database db(nossa);
    db.startTransaction();
    QString mensagem;
    try {
        GeraChave(db, QStringLiteral("RUAS"));
    } catch (const data::Error &e) {
        mensagem = e.message();
    }
    db.rollback();
    EXPECT_TRUE(
        mensagem.startsWith(QStringLiteral("[Server error: 6191] Erro ao gerar identificador de registro!\r-> ")))
        << mensagem.toStdString();
    t.commit();
    EXPECT_EQ(GeraChave(db, QStringLiteral("RUAS")), 21);
}

} // namespace
