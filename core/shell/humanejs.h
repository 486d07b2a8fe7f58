#pragma once
// humane: the short notes in the corner of the page (success, error, information, log)
// that disappear by themselves. The note's time, and whether it waits for the pointer to
// move or for a click before it goes, are settings of the session's page, as the page's
// notification library keeps them: set once, they hold for the session's later notes.
// Outside a session nothing is shown. The text is shown as text.

#include <QString>

class humane {
public:
    static void log(const QString &Texto);
    static void info(const QString &Texto);
    static void error(const QString &Texto);
    static void success(const QString &Texto);
    static void timeout(int Milissegundos);
    static void waitForMove(bool Valor);
    static void clickToClose(bool Valor);
};
