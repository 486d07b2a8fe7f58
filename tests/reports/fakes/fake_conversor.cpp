// A stand-in for the document converter, for tests and development runs.
//
//   fake_conversor HEX
//
// Reads "fake.ini" in its working folder (the program folder), section [Conversor]:
//   Chave     the converter key the job was scrambled with
//   Resposta  what to answer on standard output; "\r", "\n", "\t" and "\xHH" stand for
//             those characters and bytes, so " ok\r\n", an empty answer or bytes that are
//             not UTF-8 can be asked for
//   Grava     S (default): write ArqDestino; N: write nothing
//   Modo      trava: never end (the client must kill it)
// It decodes the job (two hex digits per character, each XOR the key), writes it to
// "ultimo-trabalho.json", checks the members (names in order, all strings) and writes
// ArqDestino with the kind and the source's bytes. A job it cannot read is answered with
// "ERRO trabalho inválido: ..." whatever Resposta says.

#include "core/routines/u_ini.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

const QStringList membros = {"ArqOrigem", "ArqDestino", "Tipo",  "ArqPFX",    "SenhaPFX", "Sistema",
                             "Usuario",   "Protocolo",  "Nomes", "ArqBrasao", "QRCODE"};

QString Decodifica(const QString &hex, const QString &chave)
{
    QString texto;
    for (qsizetype i = 0; i + 1 < hex.size() && !chave.isEmpty(); i += 2) {
        const qsizetype posicao = i / 2;
        const uint codigo = hex.mid(i, 2).toUInt(nullptr, 16);
        texto += QChar(char16_t(codigo ^ chave.at(posicao % chave.size()).unicode()));
    }
    return texto;
}

QString Confere(const QString &texto, QJsonObject &trabalho)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return QStringLiteral("JSON inválido: ") + erro.errorString();
    if (!documento.isArray() || documento.array().size() != 1 || !documento.array().at(0).isObject())
        return QStringLiteral("não é um vetor de um objeto");
    trabalho = documento.array().at(0).toObject();
    if (trabalho.keys().size() != membros.size())
        return QStringLiteral("membros: %1").arg(trabalho.keys().join(u','));
    qsizetype ultimo = -1;
    for (const QString &nome : membros) {
        const qsizetype posicao = texto.indexOf(u'"' + nome + QStringLiteral("\":"));
        if (!trabalho.value(nome).isString() || posicao <= ultimo)
            return QStringLiteral("membro fora de ordem, ausente ou não texto: ") + nome;
        ultimo = posicao;
    }
    return {};
}

QByteArray Resposta(const QString &texto)
{
    QByteArray bytes;
    const QByteArray utf8 = texto.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = i + 1 < utf8.size() && utf8.at(i) == '\\' ? utf8.at(i + 1) : 0;
        if (c == 'r' || c == 'n' || c == 't') {
            bytes += c == 'r' ? '\r' : c == 'n' ? '\n' : '\t';
            ++i;
        } else if (c == 'x' && i + 3 < utf8.size()) {
            bytes += char(utf8.mid(i + 2, 2).toUInt(nullptr, 16));
            i += 3;
        } else {
            bytes += utf8.at(i);
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s TRABALHO\n", argv[0]);
        return 1;
    }
    const TArquivoIni ini = TArquivoIni::Le(QStringLiteral("fake.ini"));
    const QString secao = QStringLiteral("Conversor");
    if (ini.Valor(secao, "Modo") == u"trava")
        return app.exec(); // nothing ever ends it: the client must kill it
    const QString texto = Decodifica(QString::fromLatin1(argv[1]), ini.Valor(secao, "Chave"));
    QFile copia(QStringLiteral("ultimo-trabalho.json"));
    if (copia.open(QIODevice::WriteOnly))
        copia.write(texto.toUtf8());
    QJsonObject trabalho;
    const QString problema = Confere(texto, trabalho);
    if (!problema.isEmpty()) {
        std::printf("ERRO trabalho inválido: %s\n", qPrintable(problema));
        return 2;
    }
    if (ini.Valor(secao, "Grava", "S") == u"S") {
        QFile origem(trabalho.value("ArqOrigem").toString());
        QFile destino(trabalho.value("ArqDestino").toString());
        if (origem.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly))
            destino.write("Tipo: " + trabalho.value("Tipo").toString().toUtf8() + "\n" + origem.readAll());
    }
    const QByteArray resposta = Resposta(ini.Valor(secao, "Resposta", "OK"));
    std::fwrite(resposta.constData(), 1, size_t(resposta.size()), stdout);
    return 0;
}
