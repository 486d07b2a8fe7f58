// What the user sees when a handler fails: the session's exception hook and the save
// path show the translation in the message box, with the icon of its kind.
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/error.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/web/registry.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// The empty form that lies under the message box; its name is what topForm() reports once the box
// is closed.
class FormPrincipal : public web::Form {
public:
    FormPrincipal() { setName(QStringLiteral("frmPrincipal")); }
};

// Builds the registry once, on first use, and shares it between the drivers. The hook is what
// turns an exception that leaves a handler into a message box.
const web::ApplicationRegistry &registro()
{
    static const web::ApplicationRegistry r = [] {
        web::ApplicationRegistry a;
        a.setExceptionHook(&MostraExcecao);
        a.setMainForm<FormPrincipal>();
        return a;
    }();
    return r;
}

// One database serves the whole suite, because the statements run by the tests all fail and leave
// T_MINI as it was. A test that changes the table would affect those after it.
class MostraErros : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new testsupport::TestDatabase(QStringLiteral("log"), {},
                                              testsupport::TestDatabase::Login::Administrator); // its own table
        fb::Statement(
            banco->connection(),
            QStringLiteral("CREATE TABLE T_MINI (ID INTEGER NOT NULL, CONSTRAINT PK_T_MINI PRIMARY KEY (ID))"))
            .execute();
        // This row makes the later insert of ID 1 a duplicate of PK_T_MINI.
        fb::Statement(banco->connection(), QStringLiteral("INSERT INTO T_MINI (ID) VALUES (1)")).execute();
    }
    static void TearDownTestSuite()
    {
        // The suite owns this pointer, so the database is dropped here and not by a destructor of
        // the fixture.
        delete banco;
        banco = nullptr;
    }

    // Runs the SQL with a connection of the session's own thread.
    static void executa(const char *sql)
    {
        // The connection lives for this one statement, and an fb::Error passes through to the
        // handler under test.
        fb::Connection conexao(banco->params());
        fb::Statement(conexao, QString::fromUtf8(sql)).execute();
    }

    static testsupport::TestDatabase *banco;
};

testsupport::TestDatabase *MostraErros::banco = nullptr;

TEST_F(MostraErros, HandlerFailuresShowTheirTranslationWithTheIconOfItsKind)
{
    // Used by two cases: the same failure shows the "error" icon when it escapes and "alert" when
    // the save path catches it.
    const std::function<void()> duplicaChave = [] { executa("INSERT INTO T_MINI (ID) VALUES (1)"); };
    // inicio is compared as a prefix and contem as a substring; an empty contem matches any text,
    // so those cases rest on the prefix alone.
    struct {
        const char *caso;
        std::function<void()> handler;
        const char *inicio;
        const char *contem;
        const char *icone;
    } casos[] = {
        // escaped from the handler: the exception hook
        {"unknown column", [] { executa("SELECT NADA FROM T_MINI"); },
         "O Campo \"NADA\" não foi encontrado na tabela! \nSerá necessário atualizar o sistema.", "", "error"},
        {"key violation escaped", duplicaChave, "O seguinte erro ocorreu.\nErro:", "PK_T_MINI", "error"},
        {"other exception escaped", [] { throw std::runtime_error("disco cheio"); },
         "O seguinte erro ocorreu.\nErro:disco cheio", "", "error"},
        // caught by a save, as the post-error handlers do
        {"key violation on save",
         [&duplicaChave] {
             // Caught inside the handler, so the exception hook takes no part and the box comes
             // from MostraErro.
             try {
                 duplicaChave();
             } catch (const fb::Error &e) {
                 MostraErro(TrataErroGravacao(e.message()));
             }
         },
         "Atenção!!! \n\nViolação de chave primária! Registro já existe...\n\nA operação será cancelada.", "",
         "alert"},
        {"unknown error on save",
         [] {
             try {
                 throw std::runtime_error("disco cheio");
             } catch (const std::exception &e) {
                 MostraErro(TrataErroAtualizacao(data::messageOf(e)));
             }
         },
         "Ocorreram Problemas...\n\ndisco cheio", "", "alert"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new driver for each case starts with no messages, which lets the count below be
        // exactly 1.
        web::TestDriver user(registro());
        user.run(c.handler);
        ASSERT_EQ(user.messages().size(), 1);
        EXPECT_TRUE(user.lastMessage().startsWith(QString::fromUtf8(c.inicio))) << user.lastMessage().toStdString();
        EXPECT_TRUE(user.lastMessage().contains(QString::fromUtf8(c.contem)));
        EXPECT_EQ(user.properties(QStringLiteral("MessageBox.icon")).value("icon").toString(),
                  QString::fromUtf8(c.icone));
        // the box does not end the session: the user closes it and goes on
        EXPECT_TRUE(user.answer(QStringLiteral("OK")));
        EXPECT_EQ(user.topForm(), QStringLiteral("frmPrincipal"));
        EXPECT_FALSE(user.ended());
    }
}

TEST_F(MostraErros, SilentAbortsShowNothing)
{
    // The first two abort by escaping to the hook. The third goes through the translation, whose
    // result for an abort has Mostrar false, so MostraErro opens no box.
    const std::function<void()> casos[] = {
        [] { throw data::Abort(); },
        [] { throw web::Abort(); },
        [] { MostraErro(TrataExcecao(data::Abort())); },
    };
    // One driver runs the three handlers, so a box opened by any of them would still be in
    // messages() at the end.
    web::TestDriver user(registro());
    for (const auto &handler : casos)
        user.run(handler);
    EXPECT_TRUE(user.messages().isEmpty()) << user.lastMessage().toStdString();
    EXPECT_EQ(user.topForm(), QStringLiteral("frmPrincipal"));
}

TEST(MostraMensagemSimples, IconByKindAndTheTextAsItIs)
{
    // 9 lies outside the four kinds tested with an icon: the box still shows the text, but its
    // icon is empty and hidden.
    struct {
        int tipo;
        const char *icone;
    } casos[] = {
        {0, "alert"}, {1, "error"}, {2, "information"}, {3, "help"}, {9, ""},
    };
    // Holds markup characters on purpose: the text must reach the box neither escaped nor
    // stripped.
    const QString texto = QStringLiteral("Valor <b>1</b> & 2");
    for (const auto &c : casos) {
        web::TestDriver user(registro());
        user.run([&] { MostraMensagemSimples(texto, static_cast<TipoMensagem>(c.tipo)); });
        EXPECT_EQ(user.lastMessage(), texto) << c.tipo;
        const QJsonObject icone = user.properties(QStringLiteral("MessageBox.icon"));
        EXPECT_EQ(icone.value("icon").toString(), QString::fromUtf8(c.icone)) << c.tipo;
        EXPECT_EQ(icone.value("visible").toBool(), c.tipo <= 3) << c.tipo;
    }
}

} // namespace
