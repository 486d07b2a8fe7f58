// The bancosangue server: reads the settings file, prepares the process (locale, display
// formats, secrets to mask) and serves the application until stopped.
//
//   bancosangue [design] [--config FILE]
//
// The settings file is the one --config names. Without it a production run reads the
// installation's /etc/bancosangue/bancosangue.ini, and "design" (first argument), the
// development run, reads var/bancosangue.ini of the checkout, made from the example on
// first use. The development run is allowed only when the settings allow it and only on a
// loopback address; it creates the local databases that are missing.

#include "app/u_bancos_locais.h"
#include "app/u_config_servidor.h"
#include "app/u_integracoes.h"
#include "app/u_registro.h"
#include "app/u_sinais.h"
#include "core/shell/ServerModule.h"
#include "core/shell/u_ambiente.h"
#include "core/routines/u_trata_erros.h"
#include "platform/firebird/engine_shutdown.h"
#include "platform/firebird/error.h"
#include "platform/firebird/lock_folder.h"
#include "platform/web/host_check.h"
#include "platform/web/registry.h"
#include "platform/web/web_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString arquivoInstalacao = QStringLiteral("/etc/bancosangue/bancosangue.ini");
const QString arquivoDesenvolvimento = QStringLiteral(BS_SOURCE_DIR "/var/bancosangue.ini");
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
    if (!design)
        return arquivoInstalacao;
    if (!QFileInfo::exists(arquivoDesenvolvimento)) {
        QDir().mkpath(QFileInfo(arquivoDesenvolvimento).absolutePath());
        if (!QFile::copy(arquivoExemplo, arquivoDesenvolvimento))
            throw EConfigServidor(QStringLiteral("Não foi possível criar %1 a partir de %2.")
                                      .arg(arquivoDesenvolvimento, arquivoExemplo));
        QFile::setPermissions(arquivoDesenvolvimento, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return arquivoDesenvolvimento;
}

void VerificaDesign(const TConfigServidor &config)
{
    if (!config.PermiteDesign)
        throw EConfigServidor(QStringLiteral("O modo design não é permitido por esta instalação "
                                             "(PermiteDesign da seção [Servidor] de %1).")
                                  .arg(config.Arquivo));
    if (!config.Endereco.isLoopback())
        throw EConfigServidor(QStringLiteral("O modo design só atende em endereço local (127.0.0.1 ou ::1); "
                                             "o endereço configurado é %1.")
                                  .arg(config.Endereco.toString()));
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

// Serves until the application quits; the sessions end with the server.
int Atende(const TConfigServidor &config, const TUniServerModule &moduloServidor)
{
    web::WebServer servidor(Registro(), moduloServidor.Configuracao());
    const quint16 porta = servidor.start();
    if (!porta) {
        Escreve(stderr,
                QStringLiteral("Não foi possível atender em %1 porta %2.")
                    .arg(config.Endereco.toString())
                    .arg(config.Porta));
        return 1;
    }
    const QString host = config.Endereco.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(config.Endereco.toString())
        : config.Endereco.toString();
    Escreve(stdout, QStringLiteral("Banco de Sangue em http://%1:%2/").arg(host).arg(porta));
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A service or a shell without a login session has no runtime folder, and Qt warns
    // about it at every start: the process gets a private one, removed when it ends.
    QTemporaryDir pastaExecucao;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && pastaExecucao.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pastaExecucao.path()));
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
        // Before the first attachment: local database files need the engine's lock folder.
        fb::useLockFolder(QDir(config.PastaDados).filePath(QStringLiteral("firebird-lock")));
        if (Ambiente().ModoDesenvolvimento) {
            VerificaDesign(config);
            for (const QString &removido : RemoveConstrucoesAbandonadas(config))
                Escreve(stdout, QStringLiteral("Arquivo de criação interrompida removido: %1").arg(removido));
            CriaBancosLocais(config, [](const QString &banco, qsizetype scripts) {
                Escreve(stdout, QStringLiteral("Criando o banco %1 (%2 scripts)...").arg(banco).arg(scripts));
            });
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
        Escreve(stderr,
                QStringLiteral("Aviso: sem ChaveAssinatura na seção [Portal], links do portal sem assinatura "
                               "são aceitos."));
    const TUniServerModule moduloServidor(Servidor(config, Ambiente().ModoDesenvolvimento));
    DefineUniServerModule(&moduloServidor);
    const int resultado = Atende(config, moduloServidor);
    // Every session has ended and closed its attachments: the engine goes now, in order.
    fb::shutdownEngine();
    return resultado;
}
