#include "core/data/u_escopo_transacao.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/database.h"

#include <QLoggingCategory>

#include <exception>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcEscopo, "bs.gravacao")

namespace {

// The innermost scope open on this thread; a session's events run one at a time on its
// thread, so a scope never meets another session's.
thread_local TEscopoTransacao *s_aberto = nullptr;

const QString Desfeita = QStringLiteral("A operação foi desfeita por inteiro: nada do que ela gravou ficou no banco.");

void Executa(const std::function<void()> &acao, const char *quando) noexcept
{
    try {
        acao();
    } catch (const std::exception &e) {
        qCWarning(lcEscopo).noquote() << quando << OcultaSegredos(data::messageOf(e));
    }
}

// The session's record of the open transaction, kept while a scope holds one.
void DefineTD(data::Database &banco) noexcept
{
    if (TuMM *mm = uMM(); mm && dm() && &banco == dm()->Conexao)
        mm->TD = banco.transaction();
}

} // namespace

TEscopoTransacao::TEscopoTransacao() : TEscopoTransacao(*dm()->Conexao)
{
}

TEscopoTransacao::TEscopoTransacao(data::Database &Banco) : m_banco(Banco), m_raiz(this), m_anterior(s_aberto)
{
    if (TEscopoTransacao *externo = Aberto(Banco)) {
        m_raiz = externo;
        ExigeVivo(Banco);
    } else {
        if (!m_banco.inTransaction())
            m_banco.startTransaction();
        DefineTD(m_banco);
    }
    s_aberto = this;
}

TEscopoTransacao::~TEscopoTransacao()
{
    s_aberto = m_anterior;
    // A part that did not say it went well (an exception left it, or a return before its
    // Confirma) undoes the whole.
    if (!m_confirmado)
        Desfaz();
    if (m_raiz == this && !m_terminado)
        Desfaz();
}

TEscopoTransacao *TEscopoTransacao::Aberto(const data::Database &Banco)
{
    for (TEscopoTransacao *e = s_aberto; e; e = e->m_anterior)
        if (&e->m_banco == &Banco)
            return e->m_raiz;
    return nullptr;
}

void TEscopoTransacao::ExigeVivo(const data::Database &Banco)
{
    if (const TEscopoTransacao *e = Aberto(Banco); e && e->Desfeito())
        throw EEscopoDesfeito(Desfeita);
}

void TEscopoTransacao::AoDesfazer(std::function<void()> Acao)
{
    m_raiz->m_aoDesfazer.push_back(std::move(Acao));
}

void TEscopoTransacao::AoConfirmar(std::function<void()> Acao)
{
    m_raiz->m_aoConfirmar.push_back(std::move(Acao));
}

void TEscopoTransacao::Confirma()
{
    if (Desfeito())
        throw EEscopoDesfeito(Desfeita);
    m_confirmado = true;
    if (m_raiz != this)
        return;
    try {
        m_banco.commit();
    } catch (...) {
        Desfaz();
        throw;
    }
    m_terminado = true;
    if (TuMM *mm = uMM(); mm && dm() && &m_banco == dm()->Conexao)
        mm->TD = nullptr;
    // The main rows stand; what joined on another database commits now (a failure there is
    // told in the log and leaves the main commit as it is, as a save outside a scope does).
    for (const auto &acao : m_aoConfirmar)
        Executa(acao, "depois da transação principal:");
    m_aoConfirmar.clear();
    m_aoDesfazer.clear();
}

void TEscopoTransacao::Desfaz() noexcept
{
    TEscopoTransacao &raiz = *m_raiz;
    if (raiz.m_desfeito || raiz.m_terminado)
        return;
    raiz.m_desfeito = true;
    try {
        raiz.m_banco.rollback();
    } catch (const std::exception &e) {
        qCWarning(lcEscopo).noquote() << "rollback falhou:" << OcultaSegredos(data::messageOf(e));
    }
    if (TuMM *mm = uMM(); mm && dm() && &raiz.m_banco == dm()->Conexao)
        mm->TD = nullptr;
    for (auto it = raiz.m_aoDesfazer.rbegin(); it != raiz.m_aoDesfazer.rend(); ++it)
        Executa(*it, "ao desfazer:");
    raiz.m_aoDesfazer.clear();
    raiz.m_aoConfirmar.clear();
}
