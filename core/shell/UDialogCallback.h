#pragma once
// MostraDialogo and its form TFormDialog: a dialog with the caller's text, a picture by
// kind and one button per kind given (captions of the caller's choosing), shown modally.
// MostraDialogo BLOCKS the session's event until a button closes the dialog and returns
// that button's result; the callback, when given, also receives the result when the
// dialog is freed (after the event that showed it has finished). A new dialog is made for
// every call. Outside a session nothing shows and the result is 0.
//
// Button kinds, default captions and results: 0 "Sim" 6, 1 "Nao" 7, 2 "OK" 1,
// 3 "Repetir" 4, 4 "Cancelar" 2, 5 "Abortar" 3, 6 "Ignorar" 5, 7 "Sair" 8.

#include "platform/web/form.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace web {
class Button;
class Image;
class Memo;
} // namespace web

using TDialogCallback = std::function<void(int ModalResult)>;

class TFormDialog : public web::Form {
public:
    TFormDialog(TDialogCallback callback, const QString &Titulo, const QString &Texto, const QList<int> &Botoes,
                const QStringList &Legendas, int Tipo, qint64 Componente);
    // Calls the callback with the dialog's result, then goes.
    ~TFormDialog() override;

    TDialogCallback callback;
    web::Image *ImagemFormDialog;
    web::Memo *MemoFormDialog;
    QList<web::Button *> Botoes;
};

// Owner is taken for the callers' habit: dialogs belong to the session. Componente is
// kept as the dialog's Tag for the callback to read.
int MostraDialogo(base::Component *Owner, const QString &Titulo, const QString &Texto, const QList<int> &Botoes,
                  const QStringList &Legendas, int Tipo, const void *Componente = nullptr,
                  TDialogCallback Callback = {});
