// The error translation against the errors the embedded engine really raises, as our
// Firebird layer reports them.
#include "core/routines/u_trata_erros.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/lock_wait.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>

namespace {

// Gives each test a new database with a parent table, T_PAI, and two tables that refer to it.
// Tests may therefore insert rows, create triggers or leave a row locked without disturbing one
// another.
class TrataErrosBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<testsupport::TestDatabase>(
            QStringLiteral("log"), QStringList(), testsupport::TestDatabase::Login::Administrator); // its own tables
        params = banco->params();
        conexao = &banco->connection();
        // The constraints differ on purpose. T_PAI has a named primary key and a separate unique
        // index on CODIGO; T_FILHO names its foreign key, while T_NETO leaves the naming to the
        // engine, so a translation cannot lean on a known constraint name.
        for (const char *ddl : {
                 "CREATE TABLE T_PAI (ID INTEGER NOT NULL, NOME VARCHAR(40) NOT NULL, CODIGO VARCHAR(10), "
                 "CONSTRAINT PK_T_PAI PRIMARY KEY (ID))",
                 "CREATE UNIQUE INDEX IX_T_PAI_CODIGO ON T_PAI (CODIGO)",
                 "CREATE TABLE T_FILHO (ID INTEGER NOT NULL PRIMARY KEY, ID_PAI INTEGER, "
                 "CONSTRAINT FK_T_FILHO_PAI FOREIGN KEY (ID_PAI) REFERENCES T_PAI (ID))",
                 "CREATE TABLE T_NETO (ID INTEGER NOT NULL PRIMARY KEY, ID_PAI INTEGER REFERENCES T_PAI (ID))",
             })
            executa(QString::fromUtf8(ddl));
        // The parent goes in first, as the foreign key of T_FILHO demands. Later tests count on
        // these rows: ID 1 and CODIGO 'A' are there to be duplicated, and the child keeps the
        // parent from being deleted.
        executa(QStringLiteral("INSERT INTO T_PAI (ID, NOME, CODIGO) VALUES (1, 'Pai', 'A')"));
        executa(QStringLiteral("INSERT INTO T_FILHO (ID, ID_PAI) VALUES (1, 1)"));
    }

    void executa(const QString &sql)
    {
        fb::Statement comando(*conexao, sql);
        comando.execute();
    }

    // The fb::Error that running the SQL raises.
    fb::Error erroDe(const QString &sql)
    {
        try {
            executa(sql);
        } catch (const fb::Error &e) {
            return e;
        }
        // Marks the test as failed but does not stop it. The empty error returned next only gives
        // the caller something to translate, so its other checks will probably fail as well.
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return fb::Error::usage(QString());
    }

    // Owns the database and the connection that conexao points to; conexao must not be used once
    // this is reset.
    std::unique_ptr<testsupport::TestDatabase> banco;
    fb::ConnectionParams params;
    fb::Connection *conexao = nullptr;
};

TEST_F(TrataErrosBanco, ConstraintAndColumnErrorsOfSavesBecomeTheirAlerts)
{
    // Only the beginning is compared, since the engine's own message can follow it. An orphan
    // child (ID_PAI 99) and the delete of a parent still in use break the foreign key from
    // opposite sides and get the same sentence. The other cases are a NULL in a NOT NULL column,
    // an unknown column, and 'abc' sent to an INTEGER.
    struct {
        const char *sql;
        TipoMensagem tipo;
        const char *inicio;
    } casos[] = {
        {"INSERT INTO T_FILHO (ID, ID_PAI) VALUES (2, 99)", TipoMensagem::Alerta,
         "Atenção!!! \n\nExistem outros registros que dependem do que você está tentando alterar ou excluir...\n"
         "A operação será cancelada.\n\n Erro de chave estrangeira:\n\n"},
        {"DELETE FROM T_PAI WHERE ID = 1", TipoMensagem::Alerta,
         "Atenção!!! \n\nExistem outros registros que dependem"},
        {"INSERT INTO T_NETO (ID, ID_PAI) VALUES (1, 99)", TipoMensagem::Alerta,
         "Atenção!!! \n\nExistem outros registros que dependem"},
        {"INSERT INTO T_PAI (ID, NOME) VALUES (3, NULL)", TipoMensagem::Alerta,
         "Atenção!!! \n\nCampo de preencimento obrigatório não informado!!!\n\nFavor informar um valor"},
        {"UPDATE T_PAI SET NOME_X = 'a'", TipoMensagem::Alerta,
         "Atenção!!! \n\nCampo não encontrado no Banco de Dados...\nEfetuar atualização dos Scripts...\n\nErro de campo não encontrado:\n\n"},
        {"INSERT INTO T_PAI (ID, NOME) VALUES ('abc', 'x')", TipoMensagem::Alerta,
         "Data ou número inválido! Verifique.\n\nO seguinte Erro Ocorreu:"},
    };
    for (const auto &c : casos) {
        const fb::Error e = erroDe(QString::fromUtf8(c.sql));
        SCOPED_TRACE(c.sql + std::string(" -> ") + e.message().toStdString());
        // Both save routines get the bare message here, so the kind of error has to be recognised
        // from the text, without its codes.
        for (const TMensagemErro &m : {TrataErroAtualizacao(e.message()), TrataErroGravacao(e.message())}) {
            EXPECT_TRUE(m.Mostrar);
            EXPECT_EQ(m.Tipo, c.tipo);
            EXPECT_TRUE(m.Texto.startsWith(QString::fromUtf8(c.inicio))) << m.Texto.toStdString();
        }
    }
}

// A duplicate key, of the primary key or of a unique index: the sentence alone, without the
// engine's lines, and the key's columns for the screen to mark.
TEST_F(TrataErrosBanco, ADuplicateKeyIsToldInPortugueseAloneAndNamesItsColumns)
{
    // Compared in full below, so an engine line left after the sentence fails the test.
    const QString frase =
        QStringLiteral("Atenção!!! \n\nViolação de chave primária! Registro já existe...\n\nA operação será cancelada.");
    // The first insert repeats ID 1 and leaves CODIGO null, so it hits the primary key. The second
    // has a new ID, 2, but repeats CODIGO 'A', so it hits the unique index. The sentence is the
    // same and only Campos tells them apart.
    struct {
        const char *sql;
        QStringList colunas;
    } casos[] = {
        {"INSERT INTO T_PAI (ID, NOME) VALUES (1, 'Outro')", {"ID"}},
        {"INSERT INTO T_PAI (ID, NOME, CODIGO) VALUES (2, 'Outro', 'A')", {"CODIGO"}},
    };
    for (const auto &c : casos) {
        const fb::Error e = erroDe(QString::fromUtf8(c.sql));
        SCOPED_TRACE(c.sql + std::string(" -> ") + e.message().toStdString());
        // The columns must be found both from the message alone and from the whole fb::Error.
        for (const TMensagemErro &m : {TrataErroAtualizacao(e.message()), TrataErroGravacao(e), TrataErroAtualizacao(e)}) {
            EXPECT_EQ(m.Tipo, TipoMensagem::Alerta);
            EXPECT_EQ(m.Texto, frase);
            EXPECT_EQ(m.Campos, c.colunas);
        }
    }
}

TEST_F(TrataErrosBanco, UnknownTableAndColumnEscapingAHandlerNameTheMissingObject)
{
    // TrataExcecao puts the name of the missing object in its sentence, whereas the save routines,
    // tested above, describe an unknown column in general words.
    const TMensagemErro tabela = TrataExcecao(erroDe(QStringLiteral("SELECT * FROM T_NAO_EXISTE")));
    EXPECT_TRUE(
        tabela.Texto.startsWith(QStringLiteral("A tabela \"T_NAO_EXISTE\" não foi encontrada no banco de dados! ")))
        << tabela.Texto.toStdString();
    const TMensagemErro coluna = TrataExcecao(erroDe(QStringLiteral("SELECT NOME_X FROM T_PAI")));
    EXPECT_TRUE(coluna.Texto.startsWith(QStringLiteral("O Campo \"NOME_X\" não foi encontrado na tabela! ")))
        << coluna.Texto.toStdString();
    // A conversion error begins with the same sentence here as in the save routines.
    const TMensagemErro conversao =
        TrataExcecao(erroDe(QStringLiteral("INSERT INTO T_PAI (ID, NOME) VALUES ('abc', 'x')")));
    EXPECT_TRUE(conversao.Texto.startsWith(QStringLiteral("Data ou número inválido! Verifique.")))
        << conversao.Texto.toStdString();
}

TEST_F(TrataErrosBanco, AValueThatCannotBeBoundIsAConversionError)
{
    fb::Statement comando(*conexao, QStringLiteral("INSERT INTO T_PAI (ID, NOME) VALUES (:ID, :NOME)"));
    try {
        // The refusal comes from setParam itself, as ID is an INTEGER column; the statement is
        // never executed.
        comando.setParam(QStringLiteral("ID"), QStringLiteral("doze"));
        FAIL() << "no error";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(TrataExcecao(e).Texto.startsWith(QStringLiteral("Data ou número inválido! Verifique.")))
            << e.message().toStdString();
    }
}

// What the user typed that the database cannot take is told in Portuguese by its error code,
// whether our layer refused it before sending or the server refused it: never the engine's
// English. A save names the field the provider wrote (its last line), a query nothing.
TEST_F(TrataErrosBanco, ValuesTheDatabaseCannotTakeAreToldByTheirCode)
{
    // Returns a function that only prepares the insert and binds one value. It never executes, so
    // the error can only come from our own layer, which takes the limits from the columns. The
    // name is kept as a pointer, which is fine for the string literals passed here; the value is
    // copied.
    const auto vincula = [this](const char *parametro, const QVariant &valor) {
        return [this, parametro, valor] {
            fb::Statement comando(*conexao,
                                  QStringLiteral("INSERT INTO T_PAI (ID, NOME, CODIGO) VALUES (:ID, :NOME, "
                                                 ":CODIGO)"));
            comando.setParam(QString::fromLatin1(parametro), valor);
        };
    };
    // The value stands inside the SQL text with nothing to bind, so the refusal has to come from
    // the server.
    const auto servidor = [this](const char *sql) { return [this, sql] { executa(QString::fromUtf8(sql)); }; };
    QStringList lista;
    // Counts to 1501, one more than the 1.500 that the expected sentence allows.
    for (int i = 1; i <= 1501; ++i)
        lista << QString::number(i);
    const QString listaLonga = QStringLiteral("SELECT ID FROM T_PAI WHERE ID IN (") + lista.join(u',') + u')';
    const QString caracteres = QStringLiteral("O valor informado tem caracteres que o sistema não aceita (emojis, "
                                              "símbolos ou letras de outros alfabetos). Apague-os e tente novamente.");
    const QString numero =
        QStringLiteral("O número informado está fora do limite aceito. Confira o valor e tente novamente.");
    // Most values are tried twice, once bound and once inside the SQL, and must give the same
    // sentence. '12345678901' has 11 characters for the VARCHAR(10) of CODIGO, hence the "10" in
    // the text. 99999999999 is above 2147483647, the largest INTEGER.
    struct Caso {
        const char *oque;
        std::function<void()> executa;
        QString texto;
    } casos[] = {
        {"an emoji bound", vincula("NOME", QStringLiteral("ANA 😀")), caracteres},
        {"a CJK letter bound", vincula("NOME", QStringLiteral("漢")), caracteres},
        {"the server's transliteration",
         servidor("INSERT INTO T_PAI (ID, NOME) VALUES (7, CAST(x'F09F9880' AS VARCHAR(4) CHARACTER SET UTF8))"),
         caracteres},
        {"a text too long bound", vincula("CODIGO", QStringLiteral("12345678901")),
         QStringLiteral("O texto informado é longo demais: informe no máximo 10 caracteres.")},
        {"a text too long for the server",
         servidor("INSERT INTO T_PAI (ID, NOME, CODIGO) VALUES (5, 'x', '12345678901')"),
         QStringLiteral("O texto informado é longo demais: informe no máximo 10 caracteres.")},
        {"a number too big bound", vincula("ID", qint64(99999999999)), numero},
        {"a number too big for the server", servidor("INSERT INTO T_PAI (ID, NOME) VALUES (99999999999, 'x')"), numero},
        {"a list of 1,501 values", [&] { executa(listaLonga); },
         QStringLiteral("A lista informada tem valores demais: informe no máximo 1.500 de cada vez.")},
    };
    for (const Caso &c : casos) {
        try {
            c.executa();
            // Does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << c.oque << ": no error";
        } catch (const fb::Error &e) {
            // The three routes must agree to the letter, including the last one, which has the
            // message text but no codes.
            for (const TMensagemErro &m :
                 {TrataExcecao(e), TrataErroAtualizacao(e), TrataErroAtualizacao(e.message())}) {
                EXPECT_EQ(m.Tipo, TipoMensagem::Alerta) << c.oque;
                EXPECT_EQ(m.Texto, c.texto) << c.oque << "\n" << e.message().toStdString();
            }
            // A save's refusal names the field the provider wrote.
            const fb::Error nomeado(e.kind(), e.gdsCodes(), e.sqlCode(), e.sqlState(),
                                    e.message() + QStringLiteral("\nfield \"Nome completo\""));
            // The copy keeps the kind, codes and state of the caught error and differs only in the
            // added field line, so a name in the result can only come from that line.
            EXPECT_TRUE(TrataErroAtualizacao(nomeado).Texto.contains(QStringLiteral("\"Nome completo\"")))
                << c.oque << ": " << TrataErroAtualizacao(nomeado).Texto.toStdString();
        }
    }
}

// The schema's own exceptions carry a sentence written for the user: every routine shows
// that sentence alone, as an alert, whether raised by a trigger, a procedure or a block;
// the engine's lines ("exception 1", the name, "At trigger ...") never reach the user.
TEST_F(TrataErrosBanco, AUserDefinedExceptionShowsItsOwnTextAlone)
{
    // This default text is used when the exception is raised without one of its own, as the
    // EXECUTE BLOCK case does.
    executa(QStringLiteral("CREATE EXCEPTION E_T_RECUSA 'Texto padrão da recusa.'"));
    // T_FILHO still refers to this parent, and the same DELETE gives the foreign key alert in the
    // first test. Here the trigger runs before the delete and its exception comes first. OLD.NOME
    // is 'Pai', which gives "O pai Pai não pode sair.".
    executa(QStringLiteral("CREATE TRIGGER T_PAI_BD FOR T_PAI BEFORE DELETE AS BEGIN "
                           "EXCEPTION E_T_RECUSA 'O pai ' || OLD.NOME || ' não pode sair.'; END"));
    struct {
        const char *sql;
        const char *texto;
    } casos[] = {
        {"DELETE FROM T_PAI WHERE ID = 1", "O pai Pai não pode sair."},
        {"EXECUTE BLOCK AS BEGIN EXCEPTION E_T_RECUSA; END", "Texto padrão da recusa."},
    };
    for (const auto &c : casos) {
        const fb::Error e = erroDe(QString::fromUtf8(c.sql));
        SCOPED_TRACE(e.message().toStdString());
        // The first two calls have only the message, so the user's sentence must be picked out of
        // the engine's lines around it; the last two have the whole error.
        for (const TMensagemErro &m : {TrataErroAtualizacao(e.message()), TrataErroGravacao(e.message()),
                                       TrataErroAtualizacao(e), TrataExcecao(e)}) {
            EXPECT_TRUE(m.Mostrar);
            EXPECT_EQ(m.Tipo, TipoMensagem::Alerta);
            EXPECT_EQ(m.Texto, QString::fromUtf8(c.texto));
        }
    }
}

// The translation of a provider's error while a second session meets the row the first
// one is changing. Without `enquantoEspera` the second gives up after a second of waiting;
// with it, `enquantoEspera` runs once the second really waits for the row.
TMensagemErro erroDaSegundaSessao(const fb::ConnectionParams &params, const std::function<void()> &enquantoEspera)
{
    // A copy, so the caller's parameters keep their own timeout. 60 seconds leaves enquantoEspera
    // ample time to act before the wait runs out; 1 second keeps the case that has to run out
    // short.
    fb::ConnectionParams outraParams = params;
    outraParams.lockTimeoutSeconds = enquantoEspera ? 60 : 1;
    fb::Connection outra(outraParams);
    // Set up before the worker thread starts to use outra.
    testsupport::LockWaitWatch espera(params, outra);
    // Begins before enquantoEspera can run, so a commit made there is concurrent with this
    // transaction.
    fb::Transaction segunda(outra);
    segunda.begin();
    // The UPDATE blocks its thread while the row is held, so it runs apart and leaves this thread
    // free to commit the first session. The fb::Error is turned into its message there; an empty
    // text means that the update went through.
    auto sessao = std::async(std::launch::async, [&]() -> QString {
        try {
            fb::Statement tambem(outra, QStringLiteral("UPDATE T_PAI SET NOME = 'Segunda' WHERE ID = 1"), &segunda);
            tambem.execute();
        } catch (const fb::Error &e) {
            return e.message();
        }
        return {};
    });
    if (enquantoEspera) {
        // Without this wait the commit could come before the UPDATE had reached the row, and
        // nothing would have been waiting.
        espera.waitUntilBlocked();
        enquantoEspera();
    }
    // Waits for the worker to finish, so the rollback below does not touch the transaction while
    // the other thread is still using it.
    const QString mensagem = sessao.get();
    segunda.rollback();
    // An empty message means that the update met no obstacle; the test is marked as failed and the
    // translation is still returned.
    EXPECT_FALSE(mensagem.isEmpty()) << "no conflict";
    return TrataErroAtualizacao(mensagem);
}

TEST_F(TrataErrosBanco, ARowLockedOrChangedByAnotherSessionIsTheDeadlockError)
{
    fb::Transaction primeira(*conexao);
    primeira.begin();
    fb::Statement altera(*conexao, QStringLiteral("UPDATE T_PAI SET NOME = 'Primeira' WHERE ID = 1"), &primeira);
    // From here the uncommitted change keeps the row locked, until the commit inside the second
    // call below. The timeout case must therefore come first: after the commit there is no lock
    // left to wait for.
    altera.execute();

    // The wait for the row runs out while the first session still holds it.
    const TMensagemErro tempo = erroDaSegundaSessao(params, {});
    // Unlike the constraint alerts, this is of kind Erro and its text says that the system will be
    // closed.
    EXPECT_EQ(tempo.Tipo, TipoMensagem::Erro);
    EXPECT_TRUE(tempo.Texto.startsWith(QStringLiteral("Ocorreram problemas e o sistema será finalizado!")))
        << tempo.Texto.toStdString();

    // The first session commits while the second waits: an update conflict.
    const TMensagemErro conflito = erroDaSegundaSessao(params, [&] { primeira.commit(); });
    EXPECT_EQ(conflito.Tipo, TipoMensagem::Erro);
    EXPECT_TRUE(conflito.Texto.startsWith(QStringLiteral("Ocorreram problemas e o sistema será finalizado!")))
        << conflito.Texto.toStdString();
    // The server sends this phrase in lower case; the translation appends its message in upper
    // case.
    EXPECT_TRUE(conflito.Texto.contains(QStringLiteral("UPDATE CONFLICTS WITH CONCURRENT UPDATE")))
        << conflito.Texto.toStdString();
}

} // namespace
