/*
 * Turns the [Layout] section into a settings value and keeps one process-wide copy behind a mutex.
 * LeIni starts from the struct's defaults, overwrites them from the file and throws on a bad
 * number or address. It never touches the shared copy, so a failed read leaves the settings in
 * force as they were. DefineConfigLayout puts a value in force.
 */
#include "reports/u_config_layout.h"

#include "core/routines/u_ini.h"

#include <QMutex>
#include <QUrl>

#include <limits>

namespace {

const QString secao = QStringLiteral("Layout");

QMutex trava;
TConfigLayout configuracao;

// A positive whole number of the section, or the default when the key is absent.
qint64 Positivo(const TArquivoIni &ini, const QString &chave, qint64 padrao)
{
    // Only an absent key gives the default; a key present with a blank value converts to no number
    // and is refused.
    if (!ini.Existe(secao, chave))
        return padrao;
    const QString texto = ini.Valor(secao, chave).trimmed();
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    // The upper bound keeps the int casts in LeIni exact: 2147483648 throws here instead of
    // turning negative there. It also caps MaxBytes, although that field is 64 bits wide.
    if (!ok || valor <= 0 || valor > std::numeric_limits<int>::max())
        throw EConfigLayout(
            QStringLiteral("Valor inválido para %1 na seção [%2]: \"%3\" (use um número inteiro positivo).")
                .arg(chave, secao, texto));
    return valor;
}

} // namespace

TConfigLayout TConfigLayout::LeIni(const TArquivoIni &ini)
{
    TConfigLayout c;
    // Taken without trimming, unlike the path and the address below, since a space may belong to a
    // password.
    c.SenhaPacote = ini.Valor(secao, QStringLiteral("SenhaPacote"));
    c.MaxEntradas = int(Positivo(ini, QStringLiteral("MaxEntradasPacote"), c.MaxEntradas));
    c.MaxBytes = Positivo(ini, QStringLiteral("MaxBytesPacote"), c.MaxBytes);
    c.MaxLinhasDados = int(Positivo(ini, QStringLiteral("MaxLinhasDados"), c.MaxLinhasDados));
    // The key counts seconds and the field milliseconds: the default of 120000 ms goes in as 120,
    // and a value of 30 is stored as 30000 ms.
    c.TempoLimite = std::chrono::seconds(Positivo(
        ini, QStringLiteral("TempoLimite7z"), std::chrono::duration_cast<std::chrono::seconds>(c.TempoLimite).count()));
    const QString programa = ini.Valor(secao, QStringLiteral("Programa7z")).trimmed();
    if (!programa.isEmpty())
        c.Programa7z = programa;
    // The address opens in the user's browser: only a web address, never a script or a file.
    c.UrlEditorLayout = ini.Valor(secao, QStringLiteral("UrlEditorLayout")).trimmed();
    if (!c.UrlEditorLayout.isEmpty()) {
        const QUrl url(c.UrlEditorLayout, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
            throw EConfigLayout(
                QStringLiteral("Valor inválido para UrlEditorLayout na seção [%1]: \"%2\" (use um endereço http ou "
                               "https).")
                    .arg(secao, c.UrlEditorLayout));
    }
    return c;
}

QStringList TConfigLayout::Segredos() const
{
    return SenhaPacote.isEmpty() ? QStringList() : QStringList{SenhaPacote};
}

TConfigLayout ConfigLayout()
{
    QMutexLocker bloqueio(&trava);
    return configuracao;
}

void DefineConfigLayout(const TConfigLayout &config)
{
    QMutexLocker bloqueio(&trava);
    configuracao = config;
}
