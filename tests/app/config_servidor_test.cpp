// The installation's settings file as the server reads it, for the keys whose reading
// guards something: here, the columns the audit never writes in the clear.
#include "app/u_config_servidor.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The example settings file with one key's line replaced.
QString ExemploCom(const QTemporaryDir &pasta, const QString &chave, const QString &valor)
{
    QFile exemplo(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini");
    EXPECT_TRUE(exemplo.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(exemplo.readAll());
    const QRegularExpression linha("^" + chave + "=.*$", QRegularExpression::MultilineOption);
    EXPECT_TRUE(linha.match(texto).hasMatch()) << chave.toStdString();
    texto.replace(linha, chave + "=" + valor);
    const QString arquivo = pasta.filePath(QStringLiteral("bancosangue.ini"));
    QFile saida(arquivo);
    EXPECT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(texto.toUtf8());
    return arquivo;
}

} // namespace

TEST(ConfigServidor, TheAuditsSecretColumnsSettingAddsToThePasswordsItNeverDrops)
{
    const QStringList padrao{"SENHA", "CR_SENHA", "CNS_SENHA"};
    const struct {
        const char *valor;
        QStringList esperadas;
    } casos[] = {
        {"", padrao},
        {"cpf, nm_mae ,,", padrao + QStringList{"CPF", "NM_MAE"}},
        {"CPF", padrao + QStringList{"CPF"}},
        {"senha,Cr_Senha", padrao}, // no column twice
    };
    for (const auto &caso : casos) {
        QTemporaryDir pasta;
        const TConfigServidor config =
            TConfigServidor::Le(ExemploCom(pasta, QStringLiteral("ColunasSecretasLog"), QString::fromUtf8(caso.valor)));
        EXPECT_EQ(config.ColunasSecretasLog, caso.esperadas) << caso.valor;
        EXPECT_EQ(config.ConfigModulo(false).ColunasSecretasLog, caso.esperadas) << caso.valor;
    }
}

TEST(ConfigServidor, OnlyAddressesAndNetworksAreTakenAsProxies)
{
    QTemporaryDir pasta;
    const TConfigServidor padrao = TConfigServidor::Le(ExemploCom(pasta, QStringLiteral("ProxiesConfiaveis"), {}));
    EXPECT_TRUE(padrao.ProxiesConfiaveis.isEmpty());
    const TConfigServidor proxies = TConfigServidor::Le(
        ExemploCom(pasta, QStringLiteral("ProxiesConfiaveis"), QStringLiteral(" 10.0.0.5, 10.1.0.0/16 ,,::1")));
    EXPECT_EQ(proxies.ProxiesConfiaveis, (QStringList{"10.0.0.5", "10.1.0.0/16", "::1"}));
    // A name is no address: taken as one, it could make any client pass for any other.
    for (const char *errado : {"proxy.local", "10.0.0.5/99", "10.0.0.5;10.0.0.6"}) {
        SCOPED_TRACE(errado);
        try {
            TConfigServidor::Le(ExemploCom(pasta, QStringLiteral("ProxiesConfiaveis"), QString::fromUtf8(errado)));
            ADD_FAILURE() << "accepted";
        } catch (const EConfigServidor &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Valor inválido em ProxiesConfiaveis")) << e.what();
        }
    }
}
