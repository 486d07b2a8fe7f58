#pragma once
// Error translation: turns the errors of the database server, of our Firebird layer and
// of the dataset layer into the Portuguese texts users see. The translating routines are
// pure: they return what to show (kind and text, or nothing), so they never raise and
// never block; MostraErro puts that in the session's message box, and MostraExcecao,
// installed as the application's exception hook, does the same for every exception
// that escapes a handler.
// Line breaks in the texts are "\n".
// A user-defined exception of the database (the schema's E_* exceptions, raised by its
// triggers and procedures with a text written for the user) is shown as an alert with its
// own text alone, without the engine's lines, by every routine here. So is a value the
// database cannot take (characters outside its character set, a text longer than its
// column, a number beyond its range, a list too long: u_entrada_recusada.h), told by its
// error code in a sentence of ours.
// Secrets (passwords, keys) are masked in every text before it is composed: the
// server's or a driver's message may carry a connection text or a parameter value.
//
// Also here: where the installation's folders are (PastaArquivos, PastaModulo) and the
// development configuration's database folder (CaminhoConfig).

#include "core/routines/u_mensagens.h"
#include "platform/data/types.h"

#include <QString>
#include <QStringList>

#include <exception>

class TArquivoIni;

struct TMensagemErro {
    bool Mostrar = false; // false: the error is silent (nothing to show)
    TipoMensagem Tipo = TipoMensagem::Erro;
    QString Texto;
    // The columns at fault, when the error names them (a duplicate key's): the screen
    // marks the fields that show them.
    QStringList Campos;
};

// An exception that escaped an event handler. Dataset-layer errors (data::Error) are told
// by their code (field not found, required field, closed dataset, not editing, empty
// dataset, unreadable date or number, value out of range, a row changed by another user);
// the other codes, and a handler's own refusal, are shown with their text. Conversion
// errors of the database layer (a value that could not be read) get the conversion text;
// server and other errors follow the rules for unknown tables and columns, missing fields
// and refused logins, and are otherwise shown as they came.
TMensagemErro TrataExcecao(const std::exception &e);

// A provider's error while it applies a row, and a client dataset's error while it
// posts one: deadlock/update conflict (error), foreign key, primary key or unique
// index, a required value missing, unknown column, conversion (alerts), and anything
// else under "Ocorreram Problemas...". The texts are the server's messages (a reconcile
// handler has nothing else); the exception forms also know the dataset layer's required
// field by its code. A duplicate key is told by its sentence alone, naming in Campos the
// key's columns the server gave.
TMensagemErro TrataErroAtualizacao(const QString &mensagem);
TMensagemErro TrataErroGravacao(const QString &mensagem);
TMensagemErro TrataErroAtualizacao(const std::exception &e);
TMensagemErro TrataErroGravacao(const std::exception &e);

// Shows the message in the calling thread's session (a box that does not block); a
// silent one shows nothing, and so does a call outside a session.
void MostraErro(const TMensagemErro &mensagem);
// The session's handler of the exceptions that escape an event handler: shows the
// translation of TrataExcecao. Never raises.
void MostraExcecao(const std::exception &e);

// The error's own text (the server's, the dataset layer's, or what()), secrets masked: for
// messages that quote the error after a sentence of their own.
QString TextoDaExcecao(const std::exception &e);

// Cancel for a deleted row, correct for an inserted or modified one.
data::ReconcileAction AcaoReconciliacao(data::UpdateKind tipo);

// The texts (passwords, keys of the installation) that must never be shown; set once at
// start with the installation's settings. Masking is also applied to "password=..."-like
// pairs whatever their value.
void RegistraSegredos(const QStringList &segredos);
QString OcultaSegredos(const QString &texto);
// The same, masking also the secrets in hand (a password being sent); blank ones are ignored.
QString OcultaSegredos(const QString &texto, const QStringList &outros);

// The process's environment variable; empty when not set.
QString VariavelAmbiente(const QString &nome);
// The application's files folder ("config.ini", "Config.ini"): the web server's, or
// the development one in development mode (ConfiguraAmbiente).
QString PastaArquivos();
// The folder of the program itself, with a trailing separator.
QString PastaModulo();
// Tipo "B" (any case): the database folder of the development configuration
// ("Config.ini" of PastaArquivos, section "Conexao"), as server + ":" + folder + "DADOS"
// with the server's separator. Any other kind gives an empty text.
QString CaminhoConfig(const QString &tipo);
QString CaminhoConfig(const QString &tipo, const TArquivoIni &config);
