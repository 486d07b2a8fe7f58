#pragma once
// web::ServerSettings: what the application sets once before the server starts:
// address, page template and custom files, time-outs, limits and the texts the
// page shows by itself. Read-only once the server runs.

#include <QColor>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <chrono>

namespace web {

struct ServerTexts {
    QString loading = QStringLiteral("Carregando...");
    QString serverUnavailable = QStringLiteral("Servidor inativo tente mais tarde.");
    QString invalidSession = QStringLiteral("Sessão inválida... tempo da sessão expirou.");
    QString terminated = QStringLiteral("Sessão da Web encerrada.");
    QString connectionError = QStringLiteral("Erro de conexão");
    QString reconnecting = QStringLiteral("Tentando conectar...");
    QString restart = QStringLiteral("Reiniciar Aplicação");
};

struct ServerSettings {
    QString title;
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0;                       // 0 picks a free port
    QString filesFolder;                    // holds css/ and js/
    QString cacheRoot;                      // session cache folders are made here
    // Extra style and script files of the page, in order, relative to the files
    // folder ("css/app.css?v=1712101010", "js/app.js"). Missing files are skipped.
    QStringList customFiles;
    // Page shown when a session ends; "[###message###]" and "[###url###]" are
    // replaced by the (escaped) end message and the restart address. The
    // application may give two more of the same form: for a session refused as
    // no longer valid, and for one ended by an error while it started; an empty
    // one falls back to `endPageTemplate`.
    QString endPageTemplate;
    QString invalidSessionPageTemplate;
    QString exceptionPageTemplate;
    QColor background;
    QString language = QStringLiteral("pt-BR");
    ServerTexts texts;

    std::chrono::milliseconds sessionTimeout{30 * 60 * 1000};
    // How long a page request may wait for its socket before the prepared session is forgotten.
    std::chrono::milliseconds answerTimeout{30000};
    // Every attached page hears from the server this often (a beat, or a busy
    // notice while an event runs longer than `busyNoticeAfter`); a page that
    // hears nothing for three beats counts its connection as lost.
    std::chrono::milliseconds heartbeatInterval{2000};
    std::chrono::milliseconds busyNoticeAfter{1000};
    // A session whose page said it went away (or was named by the reloaded
    // tab) ends once its socket has stayed closed this long.
    std::chrono::milliseconds pageGoneGrace{5000};
    int maxConnections = 1500;
    int maxSessions = 5000;
    int maxPendingEvents = 256;              // per session; a flood beyond is dropped
    qint64 maxRequestBytes = 16 * 1024;      // an HTTP request head; bodies are refused
    std::chrono::milliseconds requestHeadTimeout{10000};   // to send a first request head
};

} // namespace web
