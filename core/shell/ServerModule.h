#pragma once
// TUniServerModule: the one server module of the process. Made once at start, before any
// session, from the installation's address, folders and picture address: it fixes the
// web settings every session runs with (title, time-outs, texts, the three end pages, the
// system's own style sheet and script stamped with the moment of the start, so that a
// restart makes browsers fetch them again) and the hook through which an exception that
// escapes a handler reaches the user translated. Only read afterwards, so sessions share
// it without a lock.
//
// Also here: the program's version (VersaoModulo) and the version record of any file
// (VersaoArquivo).

#include "platform/web/settings.h"

#include <QDateTime>

#include <exception>

struct TParametrosServidor {
    QHostAddress Endereco = QHostAddress(QHostAddress::LocalHost);
    quint16 Porta = 8077;
    QString PastaArquivos;   // holds css/ and js/
    QString PastaTemporaria; // the sessions' cache folders
    QString EnderecoImagens; // pictures of the end pages; empty: pages without pictures
    int TempoLimiteAjaxMs = 30000;
    QStringList NomesAceitos;      // host names answered; empty: any (with a warning)
    int ConexaoOciosaSegundos = 5; // a kept-alive connection idle this long is closed
    int ConexoesPorEndereco = 0;   // per client address; 0: a third of the connections
    int PaginasPendentesPorEndereco = 300;
    int FilaSaidaKB = 8192; // waiting to be sent to one page
};

class TUniServerModule {
public:
    // UniGUIServerModuleCreate: the settings, the stamp of `criacao` and the custom files.
    explicit TUniServerModule(const TParametrosServidor &parametros,
                              const QDateTime &criacao = QDateTime::currentDateTime());

    const web::ServerSettings &Configuracao() const { return m_config; }
    // "DDMMHHNNSS" of the creation: day, month, hour, minute, second.
    const QString &Carimbo() const { return m_carimbo; }

    // The exception hook of every session: shows the translation of the error.
    static void UniGUIServerModuleException(const std::exception &e);

private:
    web::ServerSettings m_config;
    QString m_carimbo;
};

// The process's server module, once the server made it (nullptr before).
const TUniServerModule *UniServerModule();
void DefineUniServerModule(const TUniServerModule *modulo);

enum class TPaginaFim { Encerrada, SessaoInvalida, Excecao };
// The end page of that kind: message and restart link in place of "[###message###]" and
// "[###url###]", the pictures from `enderecoImagens` (none when it is empty).
QString PaginaFim(TPaginaFim tipo, const QString &enderecoImagens);

// The program's version as four numbers joined by "."; with a non-blank `texto`, that
// text followed by the version in parentheses.
QString VersaoModulo(const QString &texto = {});
// The version record of the file at `arquivo` as four numbers joined by "."; empty when
// the file has none (or cannot be read).
QString VersaoArquivo(const QString &arquivo);
