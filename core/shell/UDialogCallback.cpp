/*
 * Builds a message dialog at run time and hands its result back in two ways. MostraDialogo has the
 * current session create the form and waits in showModal, whose result it returns. The constructor
 * lays out picture, text and buttons, each button carrying the modal result that closing through
 * it gives. The callback travels inside the form and is called from its destructor, so it runs
 * when the form is freed, not when the button is pressed.
 */
#include "core/shell/UDialogCallback.h"

#include "core/shell/u_dm_imagens.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDialogo, "bs.dialogo")

namespace {

struct TipoBotao {
    const char *legenda;
    web::ModalResult resultado;
};

// The position in this table is the button kind callers pass, so entries must not be reordered;
// new kinds go at the end.
const TipoBotao tiposBotao[] = {
    {"Sim", web::ModalResult::Yes},        {"Nao", web::ModalResult::No},          {"OK", web::ModalResult::Ok},
    {"Repetir", web::ModalResult::Retry},  {"Cancelar", web::ModalResult::Cancel}, {"Abortar", web::ModalResult::Abort},
    {"Ignorar", web::ModalResult::Ignore}, {"Sair", web::ModalResult::Close},
};

// The picture of imlDialogos for a dialog kind.
int ImagemDoTipo(int tipo)
{
    // The pictures are stored in another order than the kinds. Kind 0 and any unknown kind share
    // picture 4.
    switch (tipo) {
    case 2: return 0;
    case 6: return 1;
    case 1: return 2;
    case 3: return 3;
    case 0: return 4;
    case 4: return 5;
    case 5: return 6;
    default: return 4;
    }
}

} // namespace

TFormDialog::TFormDialog(TDialogCallback callback_, const QString &Titulo, const QString &Texto,
                         const QList<int> &botoes, const QStringList &Legendas, int Tipo, qint64 Componente)
    : callback(std::move(callback_))
{
    setName(QStringLiteral("FormDialogRunTime"));
    setText(Titulo);
    setTag(Componente);
    setColor(QColor(0xDB, 0xDB, 0xDB));
    setKeyPreview(true);
    // Each button gets 90 units and the row 10 more: four give 370. Up to three keep the form's
    // own width.
    if (botoes.size() > 3)
        setSize(int(botoes.size()) * 90 + 10, 0);
    auto *corpo = add<web::Panel>(QStringLiteral("pnCorpo"));
    corpo->setLayout(web::Layout::Row);
    ImagemFormDialog = corpo->add<web::Image>(QStringLiteral("ImagemFormDialog"));
    // Without the image module the dialog still opens, just with no picture.
    if (TdmImg *img = dmImg())
        ImagemFormDialog->setIcon(img->imlDialogos->Icone(ImagemDoTipo(Tipo)));
    MemoFormDialog = corpo->add<web::Memo>(QStringLiteral("MemoFormDialog"));
    MemoFormDialog->setReadOnly(true);
    MemoFormDialog->setText(Texto);
    MemoFormDialog->setColor(QColor(0xDB, 0xDB, 0xDB));
    MemoFormDialog->addStyleClass(QStringLiteral("bs-negrito"));
    MemoFormDialog->setSize(250, 145);
    auto *barra = add<web::Panel>(QStringLiteral("pnBotoes"));
    barra->setLayout(web::Layout::Row);
    for (int i = 0; i < botoes.size(); ++i) {
        const int tipo = botoes[i];
        // An unknown kind is skipped, but names and captions stay tied to the position in the
        // list: kinds {0, 9, 4} make btnDialogo1 and btnDialogo3, and the latter takes the third
        // caption.
        if (tipo < 0 || tipo >= int(std::size(tiposBotao)))
            continue;
        // value(i) gives an empty string past the end, so a short or blank caption list falls back
        // to the default captions.
        const QString legenda = Legendas.value(i).trimmed();
        auto *botao = barra->add<web::Button>(QStringLiteral("btnDialogo%1").arg(i + 1));
        botao->setText(legenda.isEmpty() ? QString::fromLatin1(tiposBotao[tipo].legenda) : legenda);
        botao->setModalResult(tiposBotao[tipo].resultado);
        botao->setWaitMask(QStringLiteral("Processando..."));
        botao->setSize(80, 24);
        Botoes.append(botao);
    }
    MemoFormDialog->setFocus();
}

TFormDialog::~TFormDialog()
{
    if (!callback)
        return;
    // Runs while the session frees the dialog: a failure is logged, it cannot reach the user.
    try {
        // The base form still exists in this body, so its result can be read. An exception leaving
        // a destructor would end the process, hence the catch.
        callback(int(modalResult()));
    } catch (const std::exception &e) {
        qCWarning(lcDialogo).noquote() << "retorno do diálogo falhou:" << TextoDaExcecao(e);
    }
}

int MostraDialogo(base::Component *, const QString &Titulo, const QString &Texto, const QList<int> &Botoes,
                  const QStringList &Legendas, int Tipo, const void *Componente, TDialogCallback Callback)
{
    web::Session *s = web::Session::current();
    // No form is made here, so the callback is not called either.
    if (!s)
        return 0;
    auto *dialogo = s->createForm<TFormDialog>(std::move(Callback), Titulo, Texto, Botoes, Legendas, Tipo,
                                               qint64(reinterpret_cast<quintptr>(Componente)));
    // The form is not deleted here: the session that created it frees it later, and that triggers
    // the callback.
    return int(dialogo->showModal());
}
