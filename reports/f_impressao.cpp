#include "reports/f_impressao.h"

#include "platform/web/session.h"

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
    btnSair = pnBotoes->add<web::Button>(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnSair->setIcon(QStringLiteral("bs-cancelar"));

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
    // The document service's send comes with its client; until then it is never offered.
    btnFluxo->setVisible(false);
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

void TfrmImpressao::btnSairClick()
{
    close();
}

TfrmImpressao *frmImpressao()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmImpressao>() : nullptr;
}
