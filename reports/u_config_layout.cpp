#include "reports/u_config_layout.h"

#include "core/routines/u_ini.h"

#include <QMutex>
#include <QUrl>

#include <limits>

namespace {

const QString secaoLayout = QStringLiteral("Layout");

QMutex travaLayout;
TConfigLayout configuracaoLayout;

// A positive whole number of the section, or the default when the key is absent.
qint64 PositivoDoLayout(const TArquivoIni &ini, const QString &chave, qint64 padrao)
{
    if (!ini.Existe(secaoLayout, chave))
        return padrao;
    const QString texto = ini.Valor(secaoLayout, chave).trimmed();
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    if (!ok || valor <= 0 || valor > std::numeric_limits<int>::max())
        throw EConfigLayout(
            QStringLiteral("Valor inválido para %1 na seção [%2]: \"%3\" (use um número inteiro positivo).")
                .arg(chave, secaoLayout, texto));
    return valor;
}

} // namespace

TConfigLayout TConfigLayout::LeIni(const TArquivoIni &ini)
{
    TConfigLayout c;
    c.SenhaPacote = ini.Valor(secaoLayout, QStringLiteral("SenhaPacote"));
    c.MaxEntradas = int(PositivoDoLayout(ini, QStringLiteral("MaxEntradasPacote"), c.MaxEntradas));
    c.MaxBytes = PositivoDoLayout(ini, QStringLiteral("MaxBytesPacote"), c.MaxBytes);
    c.MaxLinhasDados = int(PositivoDoLayout(ini, QStringLiteral("MaxLinhasDados"), c.MaxLinhasDados));
    c.TempoLimite = std::chrono::seconds(PositivoDoLayout(
        ini, QStringLiteral("TempoLimite7z"), std::chrono::duration_cast<std::chrono::seconds>(c.TempoLimite).count()));
    const QString programa = ini.Valor(secaoLayout, QStringLiteral("Programa7z")).trimmed();
    if (!programa.isEmpty())
        c.Programa7z = programa;
    // The address opens in the user's browser: only a web address, never a script or a file.
    c.UrlEditorLayout = ini.Valor(secaoLayout, QStringLiteral("UrlEditorLayout")).trimmed();
    if (!c.UrlEditorLayout.isEmpty()) {
        const QUrl url(c.UrlEditorLayout, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
            throw EConfigLayout(
                QStringLiteral("Valor inválido para UrlEditorLayout na seção [%1]: \"%2\" (use um endereço http ou "
                               "https).")
                    .arg(secaoLayout, c.UrlEditorLayout));
    }
    return c;
}

QStringList TConfigLayout::Segredos() const
{
    return SenhaPacote.isEmpty() ? QStringList() : QStringList{SenhaPacote};
}

TConfigLayout ConfigLayout()
{
    QMutexLocker bloqueio(&travaLayout);
    return configuracaoLayout;
}

void DefineConfigLayout(const TConfigLayout &config)
{
    QMutexLocker bloqueio(&travaLayout);
    configuracaoLayout = config;
}
