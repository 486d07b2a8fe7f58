/*
 * Reads and checks the client's settings, then keeps them with the two tokens behind one mutex.
 * LeIni fills a separate structure and throws before the shared object is touched; Define is what
 * puts a structure into use. Getters return copies made under the lock, and the token setters
 * register a value for masking before they store it.
 */
#include "reports/Verqalis.Config.h"

#include "core/routines/u_ini.h"
#include "core/routines/u_trata_erros.h"
#include "core/routines/u_troca_http.h"

#include <QRegularExpression>

namespace {

const QString secao = QStringLiteral("Verqalis");

// The token itself, without "Bearer ", is what could leak into a text.
void RegistraToken(const QString &bearer)
{
    // "Bearer abc" yields "abc", the prefix being seven characters long. Both forms are
    // registered; an empty token or a bare prefix registers neither.
    const QString valor = bearer.startsWith(QLatin1String("Bearer ")) ? bearer.mid(7) : bearer;
    if (!valor.trimmed().isEmpty())
        RegistraSegredos({bearer, valor});
}

} // namespace

QString ProblemaEnderecoVerqalis(const QString &endereco)
{
    return ProblemaEnderecoServico(endereco, QStringLiteral("do Verqalis"));
}

TConfigVerqalis TConfigVerqalis::LeIni(const TArquivoIni &ini)
{
    TConfigVerqalis c;
    c.EnderecoBase = ini.Valor(secao, QStringLiteral("EnderecoBase")).trimmed();
    // "host/api//" becomes "host/api". A value made only of slashes ends up empty and so skips the
    // address check, like a setting left blank.
    while (c.EnderecoBase.endsWith(u'/'))
        c.EnderecoBase.chop(1);
    if (!c.EnderecoBase.isEmpty()) {
        const QString problema = ProblemaEnderecoVerqalis(c.EnderecoBase);
        if (!problema.isEmpty())
            throw EConfigVerqalis(problema);
    }
    c.Sistema = ini.Valor(secao, QStringLiteral("Sistema"), c.Sistema).trimmed();
    // Anchoring makes the whole text count: "AB1" is refused although it starts with letters, and
    // so is an empty code.
    static const QRegularExpression letras(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]+")));
    if (!letras.match(c.Sistema).hasMatch())
        throw EConfigVerqalis(
            QStringLiteral("Sistema da seção [Verqalis] deve ter só letras; está \"%1\".").arg(c.Sistema));
    const QString tempo = ini.Valor(secao, QStringLiteral("TempoLimiteMs")).trimmed();
    // A blank setting keeps the default of 900000 ms, which is 15 minutes. Text that is no number
    // or overflows an int clears ok, while "0" and "-5" convert and are refused by the range test.
    if (!tempo.isEmpty()) {
        bool ok = false;
        c.TempoLimiteMs = tempo.toInt(&ok);
        if (!ok || c.TempoLimiteMs <= 0)
            throw EConfigVerqalis(
                QStringLiteral("TempoLimiteMs da seção [Verqalis] deve ser um número inteiro positivo; está \"%1\".")
                    .arg(tempo));
    }
    return c;
}

TVerqalisConfig &TVerqalisConfig::GetInstance()
{
    // Made on the first call; the language guarantees a single initialisation even when several
    // threads arrive together.
    static TVerqalisConfig instancia;
    return instancia;
}

void TVerqalisConfig::Define(const TConfigVerqalis &config)
{
    QMutexLocker bloqueio(&m_trava);
    m_config = config;
    // Cleared under the same lock that replaces the settings, so whoever reads the new address can
    // no longer get a token obtained under the old one.
    m_acesso.clear();
    m_renovacao.clear();
}

QString TVerqalisConfig::BaseURL() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_config.EnderecoBase;
}

QString TVerqalisConfig::Sistema() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_config.Sistema;
}

int TVerqalisConfig::TempoLimiteMs() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_config.TempoLimiteMs;
}

QString TVerqalisConfig::AccessToken() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_acesso;
}

QString TVerqalisConfig::RefreshToken() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_renovacao;
}

void TVerqalisConfig::SetAccessToken(const QString &bearer)
{
    // Registered before it is stored, so no other thread can fetch a token that is not masked yet.
    // The refresh token stays as it was.
    RegistraToken(bearer);
    QMutexLocker bloqueio(&m_trava);
    m_acesso = bearer;
}

void TVerqalisConfig::SetTokens(const QString &acesso, const QString &renovacao)
{
    RegistraToken(acesso);
    RegistraToken(renovacao);
    QMutexLocker bloqueio(&m_trava);
    m_acesso = acesso;
    m_renovacao = renovacao;
}
