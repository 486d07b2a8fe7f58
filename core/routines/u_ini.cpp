/*
 * Parses INI text into one flat hash and answers lookups from it. Le decodes the bytes of a file
 * and hands the text to DeTexto, which walks the lines while remembering the current section.
 * Storing and looking up both build their hash key with nomeInterno, so a change there affects
 * both sides.
 */
#include "core/routines/u_ini.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

// A line feed can join the two parts because no parsed line contains one.
QString nomeInterno(const QString &secao, const QString &chave)
{
    return secao.trimmed().toUpper() + QLatin1Char('\n') + chave.trimmed().toUpper();
}

} // namespace

TArquivoIni TArquivoIni::Le(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = arquivo.readAll();
    // Files written on Windows are often in the ANSI code page, not UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    return DeTexto(texto);
}

TArquivoIni TArquivoIni::DeTexto(const QString &conteudo)
{
    TArquivoIni ini;
    QString secao;
    QString texto = conteudo;
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) || linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            secao = linha.mid(1, linha.size() - 2);
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Skips a line with no "=" or with nothing before it; only the first "=" splits, so a
        // value may contain more.
        if (igual <= 0)
            continue;
        QString valor = linha.mid(igual + 1).trimmed();
        // A lone quote both starts and ends with a quote, so the length test leaves it as the
        // value.
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
            valor = valor.mid(1, valor.size() - 2);
        const QString nome = nomeInterno(secao, linha.left(igual));
        if (!ini.m_valores.contains(nome)) // the first occurrence wins, as on Windows
            ini.m_valores.insert(nome, valor);
    }
    return ini;
}

bool TArquivoIni::Existe(const QString &secao, const QString &chave) const
{
    return m_valores.contains(nomeInterno(secao, chave));
}

// padrao answers only for an absent key; a key written with nothing after "=" gives an empty text.
QString TArquivoIni::Valor(const QString &secao, const QString &chave, const QString &padrao) const
{
    return m_valores.value(nomeInterno(secao, chave), padrao);
}
