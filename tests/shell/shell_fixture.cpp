/*
 * Runs one real session of the application per test over databases of its own, and collects what
 * the session leaves behind. SetUp builds the databases and the settings on them, a test may then
 * change rows or `config`, and Inicia hands the settings over and starts the driver. Messages are
 * counted against m_mensagensVistas, so each reading returns only the new ones. Log lines are
 * caught by a process-wide Qt handler and emptied by the reader. TearDown ends the session before
 * its databases go.
 */
#include "shell_fixture.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <mutex>

namespace shelltest {

namespace {

// Guards both lists: sessions log from their own threads while the test reads from its own.
std::mutex guardaLinhas;
QStringList linhasDeSessao;
QStringList linhasDoLog;
QtMessageHandler anterior = nullptr;

void Captura(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    {
        std::lock_guard lock(guardaLinhas);
        // The category may be null, and it is compared by its text because equal names need not
        // share one address.
        if (contexto.category && QByteArray(contexto.category) == "bs.sessao")
            linhasDeSessao.append(mensagem);
        linhasDoLog.append(mensagem);
    }
    // Called after the lock is released: a handler that logs something itself would otherwise wait
    // for ever on the mutex.
    if (anterior)
        anterior(tipo, contexto, mensagem);
}

} // namespace

QStringList LinhasDeSessao()
{
    std::lock_guard lock(guardaLinhas);
    // Hands the lines over and leaves the list empty in one step under the lock, so no line is
    // lost or read twice.
    return std::exchange(linhasDeSessao, {});
}

QStringList LinhasDoLog()
{
    std::lock_guard lock(guardaLinhas);
    return std::exchange(linhasDoLog, {});
}

void SessaoTest::SetUp()
{
    static std::once_flag instalado;
    // Once per process: a second installation would return Captura itself as the earlier handler,
    // and it would then call itself without end.
    std::call_once(instalado, [] { anterior = qInstallMessageHandler(Captura); });
    bancos = std::make_unique<BancosDeTeste>(Demonstracao());
    config = ConfigDosBancos(*bancos);
    // Throws away what earlier tests and the building of the databases logged.
    LinhasDeSessao();
    LinhasDoLog();
}

void SessaoTest::TearDown()
{
    // The session goes first, as it works on these databases.
    user.reset();
    bancos.reset();
}

QUrlQuery SessaoTest::Link(const QString &userParam, std::optional<qint64> ts) const
{
    return LinkPortal(config, userParam, ts);
}

web::TestDriver &SessaoTest::Inicia(const QUrlQuery &parametros)
{
    // The old session ends before the shared settings change under it. The message count restarts
    // because a new driver begins with an empty list.
    user.reset();
    m_mensagensVistas = 0;
    DefineConfigModulo(config);
    user = std::make_unique<web::TestDriver>(Registro(), parametros, Servidor());
    return *user;
}

web::TestDriver &SessaoTest::IniciaRecepcao()
{
    return Inicia(Link(LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"),
                                   QStringLiteral("MARIA DA SILVA SOUZA"), QStringLiteral("RECEPCIONISTA"))));
}

QString SessaoTest::TextoDoCabecalho(web::Label *TMainForm::*rotulo)
{
    QString texto;
    NaSessao([&] { texto = (MainForm()->*rotulo)->text(); });
    return texto;
}

namespace {

// Commits in a transaction of its own, so the rows are there for the session's connections, which
// see committed data only.
void ExecutaEm(fb::Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    fb::Transaction t(conexao);
    t.begin();
    fb::Statement st(conexao, &t);
    st.prepare(sql);
    for (auto p = parametros.begin(); p != parametros.end(); ++p)
        st.setParam(p.key(), p.value());
    st.execute();
    t.commit();
}

} // namespace

void SessaoTest::Executa(const QString &sql, const QVariantMap &parametros)
{
    ExecutaEm(bancos->saude.connection(), sql, parametros);
}

void SessaoTest::ExecutaComoDono(const QString &sql)
{
    ExecutaEm(bancos->saude.adminConnection(), sql, {});
}

void SessaoTest::ExecutaRelatorios(const QString &sql, const QVariantMap &parametros)
{
    // The sessions' login on the report database is its administrator.
    ExecutaEm(bancos->relatorios.adminConnection(), sql, parametros);
}

QStringList SessaoTest::NovasMensagens()
{
    const QStringList todas = user->messages();
    // With 3 messages seen and 5 in the list, this returns the last two, and the loop below
    // presses OK twice, once per box.
    const QStringList novas = todas.mid(m_mensagensVistas);
    m_mensagensVistas = todas.size();
    for (qsizetype i = 0; i < novas.size(); ++i)
        EXPECT_TRUE(user->answer(QStringLiteral("OK")));
    return novas;
}

QString SessaoTest::RespondePergunta(const QString &Botao)
{
    const QStringList todas = user->messages();
    EXPECT_EQ(todas.size(), m_mensagensVistas + 1) << todas.mid(m_mensagensVistas).join(u'\n').toStdString();
    m_mensagensVistas = todas.size();
    // value() gives an empty text when no box was shown, so the test fails on the expectations
    // instead of reading outside the list.
    const QString pergunta = todas.value(todas.size() - 1);
    EXPECT_TRUE(user->answer(Botao)) << pergunta.toStdString();
    return pergunta;
}

QStringList SessaoTest::LinhasLog()
{
    // A connection apart from the session's, so it finds only audit rows that were really
    // committed.
    fb::Connection conexao(bancos->log.params());
    fb::Statement st(conexao);
    st.prepare(QStringLiteral("SELECT USUARIO, ACAO, TABELA, LOG FROM LOG ORDER BY ID_LOG"));
    st.execute();
    QStringList linhas;
    // A null TABELA is written as "<null>" to keep it apart from an empty text, which would join
    // to the same line.
    while (st.next())
        linhas << QStringList{st.value(0).toString(), st.value(1).toString(),
                              st.value(2).isNull() ? QStringLiteral("<null>") : st.value(2).toString(),
                              st.value(3).toString()}
                      .join(QLatin1Char('|'));
    return linhas;
}

} // namespace shelltest
