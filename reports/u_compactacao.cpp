#include "reports/u_compactacao.h"

#include "reports/u_config_layout.h"
#include "reports/u_programa_7z.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUuid>

namespace {

const QStringList tiposPacote = {QStringLiteral("XML"), QStringLiteral("RTM")};

void Registra(const QString &rotina, const QString &arquivo, const QString &motivo)
{
    qWarning().noquote() << rotina << QFileInfo(arquivo).fileName() << motivo;
}

// A name beside the archive that no file has, for writing it aside.
QString NomeProvisorio(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.absoluteDir().filePath(QStringLiteral(".~") + QUuid::createUuid().toString(QUuid::Id128) +
                                       QLatin1Char('.') + info.suffix());
}

// Runs `a` into a provisional file and gives it the archive's name when it is complete.
bool Cria(const QStringList &opcoes, const QStringList &entradas, const QString &arquivo, const QString &senha,
          const TConfigLayout &config, const QString &rotina)
{
    const QString provisorio = NomeProvisorio(arquivo);
    // -spd: names are files, never wildcards; "--": nothing after it is a switch.
    const TExecucao7z r =
        Executa7z(config,
                  QStringList{QStringLiteral("a")} + opcoes +
                      QStringList{QStringLiteral("-spd"), QStringLiteral("--"), provisorio} + entradas,
                  senha);
    if (!r.Concluida) {
        QFile::remove(provisorio);
        Registra(rotina, arquivo, r.Erro);
        return false;
    }
    if ((QFileInfo::exists(arquivo) && !QFile::remove(arquivo)) || !QFile::rename(provisorio, arquivo)) {
        QFile::remove(provisorio);
        Registra(rotina, arquivo, QStringLiteral("o arquivo não pôde ser gravado com este nome"));
        return false;
    }
    return true;
}

// What the folder holds is exactly what was listed: regular files of those names and sizes.
bool ConfereExtraidos(const QString &pasta, const QList<TEntradaPacote> &entradas)
{
    QHash<QString, qint64> esperados;
    for (const TEntradaPacote &e : entradas)
        esperados.insert(e.Nome, e.Tamanho);
    const QFileInfoList achados =
        QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (achados.size() != esperados.size())
        return false;
    for (const QFileInfo &f : achados) {
        if (f.isSymLink() || !f.isFile() || esperados.value(f.fileName(), -1) != f.size())
            return false;
        // The permissions the archive claimed are not kept: our files, readable by us.
        if (!QFile::setPermissions(f.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    return true;
}

// A run that ended with an error code could not read the package; the others failed on
// their own (not started, stopped at a limit).
TRecusaPacote Falha(const TExecucao7z &r)
{
    return r.Iniciada && !r.TempoEsgotado && !r.SaidaExcedida ? TRecusaPacote::Ilegivel : TRecusaPacote::ProgramaFalhou;
}

TRecusaPacote Extrai(const QString &arquivo, const QString &pasta, const QString &senha, const TConfigLayout &config,
                     QString &detalhe)
{
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    const TExecucao7z listagem = Executa7z(
        config, {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-t7z"), QStringLiteral("--"), caminho},
        senha, 64 * 1024 + qint64(config.MaxEntradas) * 4096);
    if (!listagem.Concluida) {
        detalhe = listagem.Erro;
        // A listing past its cap names far more entries than the limit lets in.
        return listagem.SaidaExcedida ? TRecusaPacote::EntradasDemais : Falha(listagem);
    }
    const TListaPacote lista = ConfereListagem(listagem.Saida, tiposPacote, config.MaxEntradas, config.MaxBytes);
    if (lista.Recusa != TRecusaPacote::Nenhuma) {
        detalhe = lista.Detalhe;
        return lista.Recusa;
    }
    const TExecucao7z extracao = Executa7z(config,
                                           {QStringLiteral("x"), QStringLiteral("-t7z"), QStringLiteral("-y"),
                                            QStringLiteral("-o") + pasta, QStringLiteral("--"), caminho},
                                           senha);
    if (!extracao.Concluida) {
        detalhe = extracao.Erro;
        return Falha(extracao);
    }
    if (!ConfereExtraidos(pasta, lista.Entradas))
        return TRecusaPacote::ConteudoDivergente;
    return TRecusaPacote::Nenhuma;
}

} // namespace

bool Compactar7z(const QStringList &arquivos, const QString &arquivo, bool comSenha, const TConfigLayout &config)
{
    const QString rotina = QStringLiteral("Compactar7z:");
    if (comSenha && config.SenhaPacote.isEmpty()) {
        Registra(rotina, arquivo, QStringLiteral("a senha dos pacotes não está configurada ([Layout] SenhaPacote)"));
        return false;
    }
    QStringList entradas;
    QSet<QString> nomes;
    for (const QString &a : arquivos) {
        const QFileInfo info(a);
        // Two files of one bare name would overwrite each other when extracted.
        if (!info.isFile() || nomes.contains(info.fileName().toUpper())) {
            Registra(rotina, arquivo, QStringLiteral("arquivo ausente ou repetido: %1").arg(info.fileName()));
            return false;
        }
        nomes.insert(info.fileName().toUpper());
        entradas << info.absoluteFilePath();
    }
    if (entradas.isEmpty()) {
        Registra(rotina, arquivo, QStringLiteral("nenhum arquivo a compactar"));
        return false;
    }
    QStringList opcoes{QStringLiteral("-t7z"), QStringLiteral("-mx=9")};
    if (comSenha)
        opcoes << QStringLiteral("-mhe=on") << QStringLiteral("-p");
    return Cria(opcoes, entradas, arquivo, comSenha ? config.SenhaPacote : QString(), config, rotina);
}

bool Descompactar7z(const QString &arquivo, const QString &pasta, bool comSenha, const TConfigLayout &config,
                    TRecusaPacote *recusa)
{
    TRecusaPacote motivo = TRecusaPacote::PastaExistente;
    QString detalhe;
    const QString destino = QFileInfo(pasta).absoluteFilePath();
    // mkdir fails on a folder that exists: an upload's folder is never one already in use.
    if (QDir().mkdir(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        motivo = Extrai(arquivo, destino, comSenha ? config.SenhaPacote : QString(), config, detalhe);
        if (motivo != TRecusaPacote::Nenhuma)
            QDir(destino).removeRecursively();
    }
    if (recusa)
        *recusa = motivo;
    if (motivo == TRecusaPacote::Nenhuma)
        return true;
    Registra(QStringLiteral("Descompactar7z:"), arquivo,
             TextoRecusa(motivo) + (detalhe.isEmpty() ? QString() : QStringLiteral(": ") + detalhe));
    return false;
}

bool CompactarZip(const QStringList &nomes, const QString &arquivo, const TConfigLayout &config)
{
    QStringList entradas;
    QSet<QString> guardados;
    for (const QString &n : nomes) {
        // A file is stored under its name, a folder under its last name; two of one name
        // would be one entry overwriting the other.
        const QFileInfo info(QDir::cleanPath(n));
        const QString guardado = NomeUltimaPasta(info.absoluteFilePath()).toUpper();
        if (!info.exists() || guardados.contains(guardado)) {
            Registra(QStringLiteral("CompactarZip:"), arquivo,
                     QStringLiteral("arquivo ausente ou repetido: %1").arg(n));
            return false;
        }
        guardados.insert(guardado);
        entradas << info.absoluteFilePath();
    }
    return Cria({QStringLiteral("-tzip")}, entradas, arquivo, {}, config, QStringLiteral("CompactarZip:"));
}

QString NomeUltimaPasta(const QString &caminho)
{
    QString c = caminho;
    while (c.endsWith(u'/') || c.endsWith(u'\\'))
        c.chop(1);
    const qsizetype separador = std::max(c.lastIndexOf(u'/'), c.lastIndexOf(u'\\'));
    return c.mid(separador + 1);
}
