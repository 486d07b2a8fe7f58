/*
 * Reads the settings of the report program and the converter into a value and guards the process's
 * copy with a mutex. LeIni resolves the folder against the base folder it is given, checks file
 * names, limits and the download address, and takes the two keys from a second section. It throws
 * on the first bad value without touching the shared copy, which changes only through
 * DefineConfigProgramas; callers get their own copy from ConfigProgramas.
 */
#include "reports/u_config_programas.h"

#include "core/routines/u_ini.h"

#include <QDir>
#include <QMutex>
#include <QUrl>

#include <climits>

namespace {

const QString secao = QStringLiteral("ProgramaRelatorios");

QMutex trava;
TConfigProgramas configuracao;

qint64 Positivo(const TArquivoIni &ini, const QString &chave, qint64 padrao)
{
    const QString texto = ini.Valor(secao, chave).trimmed();
    // A blank value counts as absent here and gives the default.
    if (texto.isEmpty())
        return padrao;
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    // There is no upper bound at this point; a caller that stores the result in a narrower type
    // has to limit it, as LeIni does for TempoLimiteMs.
    if (!ok || valor <= 0)
        throw EConfigProgramas(QStringLiteral("%1 da seção [%2] deve ser um número inteiro positivo; está \"%3\".")
                                   .arg(chave, secao, texto));
    return valor;
}

} // namespace

bool TConfigProgramas::ConversorConfigurado() const
{
    return !Pasta.isEmpty() && !ArquivoConversor.isEmpty() && !ChaveConversor.isEmpty();
}

QStringList TConfigProgramas::Segredos() const
{
    // Unset keys are left out because an empty string is nothing that can be masked in a text.
    QStringList segredos;
    for (const QString *chave : {&ChaveRelatorio, &ChaveConversor})
        if (!chave->isEmpty())
            segredos.append(*chave);
    return segredos;
}

TConfigProgramas TConfigProgramas::LeIni(const TArquivoIni &ini, const QString &pastaBase)
{
    TConfigProgramas c;
    const QString pasta = ini.Valor(secao, QStringLiteral("Pasta")).trimmed();
    // A blank folder must stay empty: resolved, it would become pastaBase itself and
    // ConversorConfigurado could answer true with no folder set. With a base of "/etc/app",
    // "../rel" becomes "/etc/rel", while an absolute path ignores the base.
    if (!pasta.isEmpty())
        c.Pasta = QDir::cleanPath(QDir(pastaBase).absoluteFilePath(pasta));
    c.ArquivoRelatorios = ini.Valor(secao, QStringLiteral("ArquivoRelatorios"), c.ArquivoRelatorios).trimmed();
    c.ArquivoConversor = ini.Valor(secao, QStringLiteral("ArquivoConversor"), c.ArquivoConversor).trimmed();
    // A file name, never a path: the folder alone says where programs come from.
    for (const QString *arquivo : {&c.ArquivoRelatorios, &c.ArquivoConversor})
        if (arquivo->contains(u'/') || arquivo->contains(u'\\') || *arquivo == u"." || *arquivo == u"..")
            throw EConfigProgramas(
                QStringLiteral("O arquivo de programa \"%1\" da seção [%2] deve ser só um nome, sem pasta.")
                    .arg(*arquivo, secao));
    // The limit is applied in 64 bits before the cast: 3000000000 becomes 2147483647 rather than a
    // negative time.
    c.TempoLimiteMs = int(qMin<qint64>(Positivo(ini, QStringLiteral("TempoLimiteMs"), c.TempoLimiteMs), INT_MAX));
    c.LimiteSaida = Positivo(ini, QStringLiteral("LimiteSaida"), c.LimiteSaida);
    // Opened in the user's browser: only a web address, never a script or a local file.
    c.EnderecoGerenciadorLayout = ini.Valor(secao, QStringLiteral("EnderecoGerenciadorLayout")).trimmed();
    if (!c.EnderecoGerenciadorLayout.isEmpty()) {
        const QUrl endereco(c.EnderecoGerenciadorLayout, QUrl::StrictMode);
        // An address needs a host as well as the right scheme, so "https:pagina" is refused
        // although it parses.
        if (!endereco.isValid() || endereco.host().isEmpty() ||
            (endereco.scheme() != u"https" && endereco.scheme() != u"http"))
            throw EConfigProgramas(
                QStringLiteral(
                    "EnderecoGerenciadorLayout da seção [%1] deve ser um endereço http ou https; está \"%2\".")
                    .arg(secao, c.EnderecoGerenciadorLayout));
    }
    const QString cripto = QStringLiteral("Criptografia");
    // The keys are kept exactly as read, without trimming, because they must equal the programs'
    // keys character for character.
    c.ChaveRelatorio = ini.Valor(cripto, QStringLiteral("ChaveRelatorio"));
    c.ChaveConversor = ini.Valor(cripto, QStringLiteral("ChaveConversor"));
    return c;
}

TConfigProgramas ConfigProgramas()
{
    QMutexLocker bloqueio(&trava);
    return configuracao;
}

void DefineConfigProgramas(const TConfigProgramas &config)
{
    QMutexLocker bloqueio(&trava);
    configuracao = config;
}
