#include "reports/f_impressao.h"

#include "core/shell/MainModule.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/session.h"
#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <QUuid>

namespace {

Q_LOGGING_CATEGORY(lcEnvio, "bs.verqalis")

const QString FalhaEnvio = QStringLiteral("Não foi possível enviar o documento ao Verqalis.");

} // namespace

TfrmImpressao::TfrmImpressao()
{
    setName(QStringLiteral("frmImpressao"));
    setText(QStringLiteral("Visualizar Relatório"));
    // Maximised, without the window's border icons: the user leaves through "Sair".
    addStyleClass(QStringLiteral("bs-maximizado"));
    setCloseButton(false);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setVisible(false);
    btnFluxo = pnBotoes->add<web::Button>(QStringLiteral("btnFluxo"), QStringLiteral("Enviar Verqalis"));
    btnFluxo->setVisible(false);
    btnFluxo->setWaitMask(QStringLiteral("Aguarde, enviando o documento..."));
    btnSair = pnBotoes->add<web::Button>(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnSair->setIcon(QStringLiteral("bs-cancelar"));
    // Escape leaves too, as it leaves every window.
    btnSair->setCancel(true);

    fmeRelatorio = add<web::URLFrame>(QStringLiteral("fmeRelatorio"));
    fmeRelatorio->setHint(QStringLiteral("Relatório"));
    fmeRelatorio->setVisible(false);

    // The grey footer strip: a second chance when the PDF did not appear.
    pnRodape = add<web::Label>(QStringLiteral("pnRodape"));
    pnRodape->setText(QStringLiteral("Se o relatório não aparecer, clique aqui para carregá-lo novamente."));
    pnRodape->setColor(QColor(0xDB, 0xDB, 0xDB));
    pnRodape->addStyleClass(QStringLiteral("bs-rodape"));

    UniFormCreate();
    shown().connect([this] {
        UniFormShow();
        UniFormAfterShow();
    });
    pnRodape->clicked().connect([this] { pnRodapeClick(); });
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnFluxo->clicked().connect([this] { btnFluxoClick(); });
    btnSair->clicked().connect([this] { btnSairClick(); });
}

void TfrmImpressao::MostraSemEsperar()
{
    if (isOpen())
        UniFormAfterShow();
    else
        show();
}

void TfrmImpressao::UniFormCreate()
{
    Relatorio = nullptr;
}

void TfrmImpressao::UniFormShow()
{
    const TuMM *mm = uMM();
    btnFluxo->setVisible(mm && mm->_IntegradoVerqalis && TVerqalisConfig::GetInstance().Integrado());
    // The keys reach the window, not the PDF's own viewer: Escape closes it at once.
    btnSair->setFocus();
}

void TfrmImpressao::UniFormAfterShow()
{
    web::Session *s = session();
    fmeRelatorio->reload();
    fmeRelatorio->setVisible(true);
    if (s)
        s->flush();
    if (tag() != 1)
        return;
    // The print request leaves before the screen hides: a hidden screen's controls send the
    // page nothing.
    btnImprimirClick();
    if (s)
        s->flush();
    setVisible(false);
    if (s)
        s->flush();
}

void TfrmImpressao::pnRodapeClick()
{
    fmeRelatorio->reload();
    fmeRelatorio->setVisible(true);
}

void TfrmImpressao::btnImprimirClick()
{
    fmeRelatorio->print();
}

void TfrmImpressao::btnFluxoClick()
{
    // Each step needs the one before: a step that fails stops the send, and what the service
    // already made stays there.
    qint64 pasta = 0;
    try {
        const std::unique_ptr<IVerqalisContract> servico = TVerqalis::New();
        IVerqalisFilesContract &arquivos = servico->Files();
        FIdCadastro = arquivos.CreateRegister(TVerqalisFilesCadastro(QStringLiteral("doc_fluxo"), GeraOrigem()));
        if (FIdCadastro)
            pasta = arquivos.CreateFolder(TVerqalisFilesPasta(FIdCadastro));
        // The description is the file's own name: its full path names the session's folder.
        if (pasta && !arquivos.UploadFile(TVerqalisFilesArquivo(pasta, QFileInfo(Arquivo).fileName(), Arquivo)))
            pasta = 0;
    } catch (const std::exception &e) {
        qCWarning(lcEnvio).noquote() << "envio ao Verqalis interrompido:" << TextoDaExcecao(e);
        pasta = 0;
    }
    if (!pasta) {
        MostraMensagemSimples(FalhaEnvio, TipoMensagem::Erro);
        return;
    }
    const TuMM *mm = uMM();
    const auto codifica = [](const QString &valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); };
    QString endereco = mm->_UrlVerqalis.trimmed();
    while (endereco.endsWith(u'/'))
        endereco.chop(1);
    // The user's password is never part of the address: the service's page asks for it.
    endereco += QStringLiteral("/credentials/login?user=%1&sys=QVX&continueTo=%2")
                    .arg(codifica(mm->US_LOGIN), codifica(QStringLiteral("/inbox/send?folderId=%1").arg(pasta)));
    if (web::Session *s = session())
        s->openUrl(endereco);
}

void TfrmImpressao::btnSairClick()
{
    close();
}

TfrmImpressao *frmImpressao()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmImpressao>() : nullptr;
}

QString GeraOrigem()
{
    const QString digitos = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    QString origem;
    for (qsizetype i = 1; i < digitos.size(); i += 2)
        origem += digitos.at(i);
    return origem;
}
