#pragma once
// TEscopoTransacao: one transaction around several statements and saves on the session's
// main connection, for work that must happen whole or not at all (a merge that rewrites
// several tables and deletes a row, a code change).
//
//     TEscopoTransacao escopo;                 // begins, or joins the scope already open
//     dm()->ExecutarComando(...);              // joins it, commits nothing
//     AplicaAtualizacoes({...});               // joins it, commits nothing
//     escopo.Confirma();                       // the outermost commits everything
//
// While a scope is open on a database, AplicaAtualizacoes (and its variants), ExecutaSQL,
// ExecutaSQLErro, ExecutaScripts, Tdm::ExecutarComando and GeraChave run in its transaction
// and never commit it: only the outermost scope's Confirma does. Scopes nest: an inner one
// joins the outer's transaction, and its Confirma only says that its part went well.
//
// Everything is undone together, at once, when:
//   - a scope (inner or outer) ends without its Confirma, as when an exception leaves it;
//   - a save inside reports errors (the save puts its own datasets back as always).
// Undone means: the transaction rolled back, and every client dataset that a save inside
// the scope had applied put back as it was before that save (rows, pending changes), so
// the screen can save again. Once undone, the scope refuses further work: a save or a
// statement inside it raises EEscopoDesfeito instead of running outside any transaction,
// and so does the outermost Confirma.
//
// Only the main connection's work joins: a save on another database (the photo database)
// keeps its transaction of its own, committed after the main commit as ever. Outside a
// scope nothing changes: every save commits its own transaction.
//
// A scope belongs to the session thread that opened it, and must end on it (it is a local
// variable of a handler). The outermost scope begins a transaction on the connection, or
// takes the one already active there.
#include "platform/data/error.h"

#include <QString>

#include <functional>
#include <vector>

namespace data {
class Database;
}

// A scope already undone was asked to go on.
class EEscopoDesfeito : public data::Error {
public:
    explicit EEscopoDesfeito(const QString &mensagem) : data::Error(mensagem) {}
};

class TEscopoTransacao {
public:
    // On the session's main connection (Tdm::Conexao).
    TEscopoTransacao();
    explicit TEscopoTransacao(data::Database &Banco);
    ~TEscopoTransacao();
    TEscopoTransacao(const TEscopoTransacao &) = delete;
    TEscopoTransacao &operator=(const TEscopoTransacao &) = delete;

    // The outermost commits what every part did (a failed commit undoes everything and
    // raises); an inner one only marks its part done. Raises EEscopoDesfeito when the scope
    // was undone meanwhile (a save's errors, an inner scope left without confirming).
    void Confirma();

    // ---- for the save routines (u_gravacao, u_gera_chave) ----
    // The scope open on this thread over Banco (its outermost level), or nullptr.
    static TEscopoTransacao *Aberto(const data::Database &Banco);
    // Raises EEscopoDesfeito when the scope open over Banco was undone; nothing otherwise.
    static void ExigeVivo(const data::Database &Banco);
    bool Desfeito() const { return m_raiz->m_desfeito; }
    // Undoes everything now (never throws: it runs while an error is on its way).
    void Desfaz() noexcept;
    // What to put back when the scope is undone (a save's datasets), in reverse order of
    // registration; and what to do once the main commit went through (another database's
    // commit), or to undo on another database.
    void AoDesfazer(std::function<void()> Acao);
    void AoConfirmar(std::function<void()> Acao);

private:
    data::Database &m_banco;
    TEscopoTransacao *m_raiz;     // the outermost scope (this one when it is)
    TEscopoTransacao *m_anterior; // the scope open on this thread before this one
    bool m_confirmado = false;
    // Kept by the outermost scope only.
    bool m_desfeito = false;
    bool m_terminado = false;
    std::vector<std::function<void()>> m_aoDesfazer;
    std::vector<std::function<void()>> m_aoConfirmar;
};
