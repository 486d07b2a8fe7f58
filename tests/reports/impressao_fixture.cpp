/*
 * Opens a demo session with the list screen on top, prints from it and collects what the print
 * leaves behind. SetUp puts a message handler in front of the process's own one. That handler
 * copies the report lines into a list shared under a mutex, and LinhasDeRelatorio empties it. Work
 * on the session's objects goes through NaSessao or the user's run, while the PDFs are read by
 * running outside programs and parsing their output.
 */
#include "impressao_fixture.h"

#include "platform/firebird/statement.h"
#include "platform/web/session.h"
#include "reports/f_impressao.h"

#include <QDir>
#include <QProcess>

#include <cstdio>
#include <mutex>

namespace impressaotest {

namespace {

// Qt calls the handler on whichever thread logs, so the list is touched only with this mutex held.
std::mutex guardaLinhas;
QStringList linhasDeRelatorio;
QtMessageHandler anterior = nullptr;

void Captura(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    if (contexto.category && QByteArray(contexto.category) == "bs.relatorios") {
        std::lock_guard lock(guardaLinhas);
        linhasDeRelatorio.append(mensagem);
    }
    // Passes the message on after the lock is released, whether or not it was captured.
    if (anterior)
        anterior(tipo, contexto, mensagem);
}

// What a program writes on its standard output.
QString Saida(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // Waits at most 60 seconds; a program that cannot start yields an empty text, not an error.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QStringList LinhasDeRelatorio()
{
    std::lock_guard lock(guardaLinhas);
    return std::exchange(linhasDeRelatorio, {});
}

void ImpressaoTest::SetUp()
{
    static std::once_flag instalado;
    // Once per process: a second install would return Captura itself as the previous handler, and
    // forwarding to it would recurse without end.
    std::call_once(instalado, [] { anterior = qInstallMessageHandler(Captura); });
    SessaoTest::SetUp();
    IniciaRecepcao();
    ASSERT_FALSE(user->ended());
    user->run([] { web::Session::current()->form<TfrmListaTeste>()->showModal(); });
    ASSERT_EQ(user->topForm(), QStringLiteral("frmListaTeste"));
    // Discards the lines logged while the screen opened, so a test starts from an empty list.
    LinhasDeRelatorio();
}

void ImpressaoTest::TearDown()
{
    if (HasFailure() && user)
        std::fprintf(stderr, "mensagens:\n%s\n", qPrintable(user->messages().join(QLatin1Char('\n'))));
    SessaoTest::TearDown();
}

TfrmListaTeste *ImpressaoTest::Tela()
{
    return web::Session::current()->form<TfrmListaTeste>();
}

void ImpressaoTest::GravaLayout(const QString &nome, const QString &origem, const QVariant &padrao,
                                const QByteArray &layout)
{
    ::GravaLayout(bancos->saude.connection(), nome, origem, padrao, layout);
}

void ImpressaoTest::ApagaLayouts()
{
    Executa(QStringLiteral("DELETE FROM RELATORIO"));
}

QString ImpressaoTest::Imprime()
{
    if (!user->click(QStringLiteral("frmListaTeste.btnImprimir")) || user->topForm() != u"frmImpressao")
        return {};
    QString arquivo;
    // Read before "Sair" is clicked, while the viewer is still the form on top.
    NaSessao([&] { arquivo = frmImpressao()->Arquivo; });
    user->click(QStringLiteral("frmImpressao.btnSair"));
    return arquivo;
}

QString ImpressaoTest::Pasta() const
{
    return user->session()->cacheFolder();
}

QStringList ImpressaoTest::Pdfs() const
{
    return QDir(Pasta()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString TextoPdf(const QString &arquivo)
{
    QStringList linhas;
    for (const QString &linha :
         Saida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
             .split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.simplified();
    return linhas.join(QLatin1Char('\n'));
}

QMap<QString, QString> InfoPdf(const QString &arquivo)
{
    QMap<QString, QString> info;
    for (const QString &linha : Saida(QStringLiteral("pdfinfo"), {arquivo}).split(QLatin1Char('\n'))) {
        const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
        // Cuts at the first colon only, so a value holding a time keeps its own colons: "Pages:
        // 2" gives "Pages" and "2". Lines without a colon, or starting with one, are skipped.
        if (doisPontos > 0)
            info.insert(linha.left(doisPontos), linha.mid(doisPontos + 1).trimmed());
    }
    return info;
}

} // namespace impressaotest
