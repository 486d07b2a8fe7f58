/*
 * Sends folders, registers and files to the document service. Folder and register calls go through
 * TVerqalisRequest, which brings the token, the time limit and the repeat after a 403. UploadFile
 * builds its own multipart request and hands it straight to TrocaVerqalis, so a 403 there simply
 * ends in 0. CreateFolder depends on PastaRaiz, so it costs two exchanges. Identifiers are read
 * with Inteiro64, which raises when an accepted reply lacks them.
 */
#include "reports/Verqalis.Files.h"

#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.Erro.h"
#include "reports/Verqalis.Filtro.h"
#include "reports/Verqalis.Http.h"
#include "reports/Verqalis.Json.h"
#include "reports/Verqalis.Request.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QUuid>

namespace {

TVerqalisRequest Pedido(const QString &recurso)
{
    TVerqalisRequest r = TVerqalisRequest::New();
    r.BaseURL(TVerqalisConfig::GetInstance().BaseURL()).Resource(recurso);
    return r;
}

// A name inside a quoted header parameter: no quote or line break can end it early.
QByteArray NomeNoCabecalho(const QString &nome)
{
    // Replacing single bytes after the UTF-8 conversion cannot damage accented letters, because
    // their encoded bytes are never ASCII. A file named a"b.pdf is sent as a_b.pdf.
    QByteArray bytes = nome.toUtf8();
    for (char &c : bytes)
        if (c == '"' || c == '\r' || c == '\n' || c == '\\')
            c = '_';
    return bytes;
}

// Lays out the file part, the JSON part and the closing delimiter. The separator must be the one
// announced in the request's Content-Type and must not occur inside the content.
QByteArray Multipart(const QByteArray &separador, const QString &arquivo, const QByteArray &conteudo,
                     const QByteArray &json)
{
    // The type comes from the extension alone, without opening the file, and an unknown extension
    // gives application/octet-stream. It is independent of the record's ContentType, which travels
    // in the JSON.
    const QString tipo = QMimeDatabase().mimeTypeForFile(arquivo, QMimeDatabase::MatchExtension).name();
    QByteArray corpo;
    corpo += "--" + separador + "\r\n";
    corpo += "Content-Disposition: form-data; name=\"file\"; filename=\"" +
        NomeNoCabecalho(QFileInfo(arquivo).fileName()) + "\"\r\n";
    corpo += "Content-Type: " + tipo.toLatin1() + "\r\n\r\n";
    // This line break belongs to the delimiter that follows, so the file's bytes arrive unchanged.
    corpo += conteudo + "\r\n";
    corpo += "--" + separador + "\r\n";
    corpo += "Content-Disposition: form-data; name=\"json\"\r\n";
    corpo += "Content-Type: application/json; charset=utf-8\r\n";
    corpo += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    corpo += json + "\r\n";
    // The two trailing hyphens mark the end of the whole body.
    corpo += "--" + separador + "--\r\n";
    return corpo;
}

} // namespace

qint64 TVerqalisFiles::UploadFile(TVerqalisFilesArquivo arquivo)
{
    QFile local(arquivo.Arquivo);
    if (!local.open(QIODevice::ReadOnly))
        throw EVerqalis(QStringLiteral("Não foi possível ler o arquivo \"%1\" para enviar ao Verqalis.")
                            .arg(QFileInfo(arquivo.Arquivo).fileName()));
    const TVerqalisConfig &config = TVerqalisConfig::GetInstance();
    // A fresh random identifier per upload keeps the separator from matching the content by
    // chance. With 12 prefix characters and 32 hexadecimal digits it has 44, within the 70 that
    // multipart allows.
    const QByteArray separador = "bancosangue-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    TPedidoHttp pedido;
    pedido.Metodo = "POST";
    pedido.Endereco = QUrl(config.BaseURL() + QStringLiteral("/api/files/arquivos"));
    pedido.TempoLimiteMs = config.TempoLimiteMs();
    const QString token = config.AccessToken();
    if (!token.isEmpty())
        pedido.AdicionaCabecalho("Authorization", token.toUtf8());
    pedido.AdicionaCabecalho("Content-Type", "multipart/form-data; boundary=" + separador);
    // The whole file is held in memory, once as read and again inside the body.
    pedido.Corpo = Multipart(separador, arquivo.Arquivo, local.readAll(),
                             QJsonDocument(arquivo.ToJson()).toJson(QJsonDocument::Compact));
    const TRespostaHttp resposta = TrocaVerqalis(pedido);
    switch (resposta.Status) {
    case 200:
    case 201: return Inteiro64(QJsonDocument::fromJson(resposta.Corpo).object(), QStringLiteral("cod_pas_arq"));
    case 204:
        // No body to read: the file went where it was sent.
        return arquivo.Pasta;
    default: return 0;
    }
}

qint64 TVerqalisFiles::PastaRaiz(qint64 cadastro)
{
    // The list is expected as a bare JSON array; any other reply shape reads as empty and gives 0.
    TVerqalisRequest r = Pedido(QStringLiteral("api/files/cadastros/%1/pastas").arg(cadastro));
    r.AddParam(QStringLiteral("fields"),
               FiltroCampos({CondicaoSigla(QStringLiteral("raiz_pas"), QStringLiteral("S"))}));
    if (!r.Get())
        return 0;
    const QJsonArray pastas = r.ResponseJSON().toArray();
    return pastas.isEmpty() ? 0 : Inteiro64(pastas.first(), QStringLiteral("cod_pas"));
}

qint64 TVerqalisFiles::CreateFolder(TVerqalisFilesPasta pasta)
{
    // A refused lookup and a register without a root both give 0 here, and the folder is then
    // posted with that suffix.
    const qint64 raiz = PastaRaiz(pasta.Cadastro);
    TVerqalisRequest r = Pedido(QStringLiteral("api/files/pastas"));
    r.ResourceSuffix(QString::number(raiz)).AddBody(pasta.ToJson());
    return r.Post() ? Inteiro64(r.ResponseJSON(), QStringLiteral("cod_pas")) : 0;
}

qint64 TVerqalisFiles::CreateRegister(TVerqalisFilesCadastro cadastro)
{
    TVerqalisRequest r = Pedido(QStringLiteral("api/files/cadastros"));
    r.AddBody(cadastro.ToJson());
    return r.Post() ? Inteiro64(r.ResponseJSON(), QStringLiteral("cod_cad")) : 0;
}

bool TVerqalisFiles::UpdateRegister(TVerqalisFilesCadastro cadastro)
{
    TVerqalisRequest r = Pedido(QStringLiteral("api/files/cadastros"));
    // The identifier goes into the address because ToJson leaves it out.
    r.ResourceSuffix(QString::number(cadastro.Id)).AddBody(cadastro.ToJson());
    return r.Put();
}
