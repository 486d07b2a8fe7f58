// The bancosangue server: reads the settings file, prepares the process (locale, display
// formats, secrets to mask) and serves the application until stopped.
//
//   bancosangue [design] [--config FILE]
//
// "design" (first argument) is the development run: allowed only when the settings allow
// it and only on a loopback address; it creates the local databases that are missing and
// uses the default settings file var/bancosangue.ini, made from the example on first use.

#include "app/u_bancos_locais.h"
#include "app/u_config_servidor.h"
#include "app/u_integracoes.h"
#include "app/u_registro.h"
#include "app/u_sinais.h"
#include "core/ServerModule.h"
#include "core/u_ambiente.h"
#include "core/u_trata_erros.h"
#include "platform/firebird/error.h"
#include "platform/web/host_check.h"
#include "platform/web/registry.h"
#include "platform/web/web_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

namespace {

const QString arquivoPadrao = QStringLiteral(BS_SOURCE_DIR "/var/bancosangue.ini");
const QString arquivoExemplo = QStringLiteral(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini");

void Escreve(FILE *saida, const QString &texto)
{
    std::fprintf(saida, "%s\n", qPrintable(OcultaSegredos(texto)));
    std::fflush(saida);
}

// The settings file named by "--config FILE"; empty when not given.
QString ArquivoDosArgumentos(const QStringList &argumentos)
{
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        if (argumentos[i] != u"--config")
            continue;
        if (i + 1 >= argumentos.size())
            throw EConfigServidor(QStringLiteral("Falta o arquivo depois de --config."));
        return argumentos[i + 1];
    }
    return {};
}

// The development run's default file is made from the example the first time.
QString ArquivoConfiguracao(const QStringList &argumentos, bool design)
{
    const QString dado = ArquivoDosArgumentos(argumentos);
    if (!dado.isEmpty())
        return dado;
    if (design && !QFileInfo::exists(arquivoPadrao)) {
        QDir().mkpath(QFileInfo(arquivoPadrao).absolutePath());
        if (!QFile::copy(arquivoExemplo, arquivoPadrao))
            throw EConfigServidor(QStringLiteral("Não foi possível criar %1 a partir de %2.").arg(arquivoPadrao, arquivoExemplo));
        QFile::setPermissions(arquivoPadrao, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return arquivoPadrao;
}

void VerificaDesign(const TConfigServidor &config)
{
    if (!config.PermiteDesign)
        throw EConfigServidor(QStringLiteral("O modo design não é permitido por esta instalação "
                                             "(PermiteDesign da seção [Servidor] de %1).").arg(config.Arquivo));
    if (!config.Endereco.isLoopback())
        throw EConfigServidor(QStringLiteral("O modo design só atende em endereço local (127.0.0.1 ou ::1); "
                                             "o endereço configurado é %1.").arg(config.Endereco.toString()));
}

TParametrosServidor Servidor(const TConfigServidor &config, bool design)
{
    TParametrosServidor p;
    p.Endereco = config.Endereco;
    p.Porta = config.Porta;
    p.PastaArquivos = config.PastaArquivos;
    p.PastaTemporaria = QDir(config.PastaDados).filePath(QStringLiteral("temp"));
    p.EnderecoImagens = config.EnderecoImagens;
    p.TempoLimiteAjaxMs = Ambiente().TempoLimiteAjaxMs;
    // The development run serves this machine only: a page of another site must not reach it
    // through a name of its own that points here.
    p.NomesAceitos = design ? web::loopbackHostNames() : config.NomesAceitos;
    p.ConexaoOciosaSegundos = config.ConexaoOciosaSegundos;
    p.ConexoesPorEndereco = config.ConexoesPorEndereco;
    p.PaginasPendentesPorEndereco = config.PaginasPendentesPorEndereco;
    p.FilaSaidaKB = config.FilaSaidaKB;
    return p;
}

const web::ApplicationRegistry &Registro()
{
    static const web::ApplicationRegistry registro = [] {
        web::ApplicationRegistry r;
        RegistraAplicacao(r);
        return r;
    }();
    return registro;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    EncerraComSinais(app);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList argumentos = app.arguments();
    // Known before the settings are read: it picks the default settings file.
    const bool design = MontaAmbiente({argumentos, {}, {}}).ModoDesenvolvimento;

    TConfigServidor config;
    try {
        config = TConfigServidor::Le(ArquivoConfiguracao(argumentos, design));
        RegistraSegredos(config.Segredos());
        ConfiguraIntegracoes(config);
        ConfiguraAmbiente({argumentos, config.PastaArquivos, config.PastaArquivos});
        if (Ambiente().ModoDesenvolvimento) {
            VerificaDesign(config);
            for (const QString &criado : CriaBancosLocais(config))
                Escreve(stdout, QStringLiteral("Banco criado: %1").arg(criado));
        }
    } catch (const EConfigServidor &e) {
        Escreve(stderr, QString::fromStdString(e.what()));
        return 2;
    } catch (const fb::Error &e) {
        Escreve(stderr, QStringLiteral("Erro ao criar os bancos de dados: %1").arg(e.message()));
        return 1;
    }

    DefineConfigModulo(config.ConfigModulo(Ambiente().ModoDesenvolvimento));
    if (config.ChaveAssinatura.isEmpty())
        Escreve(stderr, QStringLiteral("Aviso: sem ChaveAssinatura na seção [Portal], links do portal sem assinatura "
                                       "são aceitos."));
    const TUniServerModule moduloServidor(Servidor(config, Ambiente().ModoDesenvolvimento));
    DefineUniServerModule(&moduloServidor);
    web::WebServer servidor(Registro(), moduloServidor.Configuracao());
    const quint16 porta = servidor.start();
    if (!porta) {
        Escreve(stderr, QStringLiteral("Não foi possível atender em %1 porta %2.")
                            .arg(config.Endereco.toString()).arg(config.Porta));
        return 1;
    }
    const QString host = config.Endereco.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(config.Endereco.toString())
                             : config.Endereco.toString();
    Escreve(stdout, QStringLiteral("Banco de Sangue em http://%1:%2/").arg(host).arg(porta));
    return app.exec();
}
