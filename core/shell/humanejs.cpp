/*
 * Sends each kind of note through one function, which reads the time and closing flags from a
 * settings module held by the current session. The setters change that same module, so a setting
 * must be made before the note it is meant for.
 */
#include "core/shell/humanejs.h"

#include "platform/web/dialogs.h"
#include "platform/web/module.h"
#include "platform/web/session.h"

namespace {

// The page's note settings of one session.
struct TAjustesHumane : web::Module {
    int timeout = 2500;
    bool waitForMove = false;
    bool clickToClose = false;
};

// Null outside a session; each caller tests it, so notes and setters then do nothing.
TAjustesHumane *Ajustes()
{
    web::Session *s = web::Session::current();
    return s ? s->module<TAjustesHumane>() : nullptr;
}

void Nota(const QString &texto, web::NoteKind tipo)
{
    if (const TAjustesHumane *a = Ajustes())
        web::notify(texto, tipo, a->timeout, a->clickToClose, a->waitForMove);
}

} // namespace

void humane::log(const QString &Texto)
{
    Nota(Texto, web::NoteKind::Log);
}
void humane::info(const QString &Texto)
{
    Nota(Texto, web::NoteKind::Information);
}
void humane::error(const QString &Texto)
{
    Nota(Texto, web::NoteKind::Error);
}
void humane::success(const QString &Texto)
{
    Nota(Texto, web::NoteKind::Success);
}

void humane::timeout(int Milissegundos)
{
    if (TAjustesHumane *a = Ajustes())
        a->timeout = Milissegundos;
}

void humane::waitForMove(bool Valor)
{
    if (TAjustesHumane *a = Ajustes())
        a->waitForMove = Valor;
}

void humane::clickToClose(bool Valor)
{
    if (TAjustesHumane *a = Ajustes())
        a->clickToClose = Valor;
}
