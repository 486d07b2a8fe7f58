/*
 * Collects the members of a job as name, text and a number flag, and joins them into the fixed
 * text only in Texto. TextoJson does the quoting and escaping for names and text values alike.
 */
#include "reports/u_json_trabalho.h"

#include <algorithm>

namespace {

QString Escape(char16_t codigo)
{
    return QStringLiteral("\\u%1").arg(uint(codigo), 4, 16, QLatin1Char('0'));
}

} // namespace

QString TextoJson(const QString &valor)
{
    QString saida;
    saida.reserve(valor.size() + 2);
    saida += u'"';
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': saida += QStringLiteral("\\\""); break;
        case u'\\': saida += QStringLiteral("\\\\"); break;
        case u'\b': saida += QStringLiteral("\\b"); break;
        case u'\f': saida += QStringLiteral("\\f"); break;
        case u'\n': saida += QStringLiteral("\\n"); break;
        case u'\r': saida += QStringLiteral("\\r"); break;
        case u'\t': saida += QStringLiteral("\\t"); break;
        default:
            // Control characters with no short form are escaped too, as JSON allows none of them
            // raw inside a string.
            if (u < 0x20 || u > 0xFF)
                saida += Escape(u);
            else
                saida += c;
        }
    }
    saida += u'"';
    return saida;
}

TJsonTrabalho &TJsonTrabalho::AdicionaTexto(const QString &nome, const QString &valor)
{
    m_membros.append({nome, valor, false});
    return *this;
}

TJsonTrabalho &TJsonTrabalho::AdicionaNumero(const QString &nome, qint64 valor)
{
    // Kept as decimal text; the flag alone makes Texto write it without quotes.
    m_membros.append({nome, QString::number(valor), true});
    return *this;
}

bool TJsonTrabalho::Contem(const QString &nome) const
{
    return std::any_of(m_membros.cbegin(), m_membros.cend(), [&](const Membro &m) { return m.Nome == nome; });
}

QString TJsonTrabalho::Valor(const QString &nome) const
{
    // The Adiciona methods do not look for an existing name; with a name added twice, this finds
    // the first while Texto writes both.
    for (const Membro &m : m_membros)
        if (m.Nome == nome)
            return m.Valor;
    return {};
}

void TJsonTrabalho::DefineTextoNoInicio(const QString &nome, const QString &valor)
{
    for (Membro &m : m_membros) {
        if (m.Nome == nome) {
            // The member keeps its place in the order but becomes text, even if it was added as a
            // number, so the flag must be cleared with it.
            m.Valor = valor;
            m.Numero = false;
            return;
        }
    }
    m_membros.prepend({nome, valor, false});
}

QString TJsonTrabalho::Texto() const
{
    QString texto = QStringLiteral("[{");
    for (qsizetype i = 0; i < m_membros.size(); ++i) {
        const Membro &m = m_membros.at(i);
        if (i > 0)
            texto += u',';
        texto += TextoJson(m.Nome);
        texto += u':';
        texto += m.Numero ? m.Valor : TextoJson(m.Valor);
    }
    texto += QStringLiteral("}]");
    return texto;
}
