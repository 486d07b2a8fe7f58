#pragma once
// A small modal prompt for a free text: the title as caption, the prompt above a
// multi-line memo, "OK" and "Cancelar". CaixaTexto BLOCKS the session's event (the
// form's showModal) until the user closes the prompt, and must run on a session thread.

#include "platform/web/form.h"

namespace web {
class Label;
class Memo;
class Button;
} // namespace web

class TfrmCaixaTexto : public web::Form {
public:
    TfrmCaixaTexto(const QString &titulo, const QString &prompt);

    web::Label *lblPrompt;
    web::Memo *memTexto;
    web::Button *btnOk;
    web::Button *btnCancelar;
};

// With "OK": the typed text, each line followed by a line break; otherwise empty.
// Outside a session (no user to ask) the answer is empty.
QString CaixaTexto(const QString &titulo, const QString &prompt);
