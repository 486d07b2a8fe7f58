/*
 * Turns the portal's URL parameters into an accepted or refused session start. LeParametroPortal
 * runs its checks in sequence and returns at the first that fails, with the reason in Recusa: the
 * signature when a key is configured, then the deciphering, the JSON row, the user number, its
 * enciphered twin and last the databases. Bancos is filled only after the other checks have
 * passed, or straight from the settings in the development run.
 */
#include "core/shell/u_parametro_portal.h"

#include "core/routines/ECripto.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace {

// A portal clock a little ahead of ours is tolerated; a link from further ahead would
// outlive the allowed age.
constexpr qint64 adiantamentoTolerado = 60;

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool IguaisEmTempoConstante(const QByteArray &a, const QByteArray &b)
{
    // The loop reads b at a's indexes, so the sizes must match first. The expected signature has
    // 64 hex characters whatever the key.
    if (a.size() != b.size())
        return false;
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

// The value of a key of the row as text (keys compared trimmed); empty when absent.
QString Valor(const QJsonObject &linha, const QString &chave)
{
    // If two keys are equal once trimmed, the first in the object's order wins.
    for (auto it = linha.begin(); it != linha.end(); ++it) {
        if (it.key().trimmed() != chave)
            continue;
        const QJsonValue v = it.value();
        if (v.isString())
            return v.toString();
        // Whole numbers come out without a decimal part: a numeric CODIGO of 42 gives "42", which
        // the integer pattern in LeParametroPortal accepts.
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 17);
        if (v.isBool())
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        // Null, an array or an object counts as no value.
        return {};
    }
    return {};
}

QString Local(const QJsonObject &linha, const QString &chave)
{
    return Valor(linha, chave).trimmed().replace(QLatin1Char('|'), QLatin1Char('\\'));
}

QString VerificaAssinatura(const QUrlQuery &parametros, const QString &user, const TConfigModulo &config, qint64 agora,
                           bool &expirado)
{
    const QString ts = parametros.queryItemValue(QStringLiteral("ts"), QUrl::FullyDecoded).trimmed();
    const QString sig = parametros.queryItemValue(QStringLiteral("sig"), QUrl::FullyDecoded).trimmed();
    if (ts.isEmpty() || sig.isEmpty())
        return QStringLiteral("link sem assinatura");
    const QByteArray esperada = AssinaturaPortal(config.ChaveAssinatura, user, ts).toLatin1();
    // The received hex may be in upper case, while AssinaturaPortal gives lower case.
    if (!IguaisEmTempoConstante(sig.toLower().toLatin1(), esperada))
        return QStringLiteral("assinatura não confere");
    // The time is parsed only after the signature matched, so an altered ts is reported as a
    // signature mismatch and not as a bad or expired time.
    bool ok = false;
    const qint64 momento = ts.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("ts inválido");
    if (momento > agora + adiantamentoTolerado)
        return QStringLiteral("ts no futuro");
    // The limit itself still passes: with an allowed age of 300, a link 300 seconds old is
    // accepted and one of 301 is expired. Expirado is set here alone, on a link whose signature
    // matched.
    if (agora - momento > config.IdadeMaximaAssinatura) {
        expirado = true;
        return QStringLiteral("link expirado");
    }
    return {};
}

} // namespace

QString AssinaturaPortal(const QString &chave, const QString &user, const QString &ts)
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash((user + QLatin1Char('|') + ts).toUtf8(), chave.toUtf8(),
                                                                QCryptographicHash::Sha256)
                                   .toHex());
}

TParametroPortal LeParametroPortal(const QUrlQuery &parametros, const TConfigModulo &config, qint64 agora)
{
    TParametroPortal r;
    const QString user = parametros.queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded).trimmed();
    if (user.isEmpty()) {
        if (config.ModoDesign) {
            r.Modo = TModoInicio::Design;
            r.Bancos = config.BancosPadrao;
        } else {
            r.Recusa = QStringLiteral("sem parâmetro user");
        }
        return r;
    }
    if (!config.ChaveAssinatura.isEmpty()) {
        r.Modo = TModoInicio::Assinado;
        r.Recusa = VerificaAssinatura(parametros, user, config, agora, r.Expirado);
        if (!r.Aceito())
            return r;
    }

    try {
        r.Json = TEvCriptografa(config.Cripto.ChavePortal).CriptoHexToText(user);
    } catch (const ECriptografia &e) {
        r.Recusa = e.motivo() == ECriptografia::Motivo::HexInvalido ? QStringLiteral("hex inválido")
                                                                    : QStringLiteral("chave do portal não configurada");
        return r;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(r.Json.toUtf8());
    const QJsonArray linhas = doc.array();
    // Invalid text gives a null document, so this one test covers bad syntax, a lone object, an
    // empty array and an array whose first element is not an object.
    if (!doc.isArray() || linhas.isEmpty() || !linhas.first().isObject()) {
        r.Recusa = QStringLiteral("JSON sem linha");
        return r;
    }
    const QJsonObject linha = linhas.first().toObject();
    r.Codigo = Valor(linha, QStringLiteral("CODIGO")).trimmed();
    r.Login = Valor(linha, QStringLiteral("NOME")).trimmed();

    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,9}$"));
    // At most nine digits means 999999999 at the highest, which fits an int, so toInt cannot
    // overflow. "0" and "000" match the pattern and are refused by the second condition.
    if (!inteiro.match(r.Codigo).hasMatch() || r.Codigo.toInt() <= 0) {
        r.Recusa = QStringLiteral("CODIGO não é inteiro positivo");
        return r;
    }
    // The bin form as the portal wrote it (untrimmed: its characters may be blanks).
    QString codigoCifrado;
    try {
        codigoCifrado =
            TEvCriptografa(config.Cripto.ChaveGeral).CriptoBinToText(Valor(linha, QStringLiteral("CODIGO_CRIP")));
    } catch (const ECriptografia &) {
        // An empty text cannot equal Codigo, which has at least one digit by now, so a failed
        // deciphering is refused by the comparison below.
        codigoCifrado.clear();
    }
    // Compared as text, not as numbers: "007" and "7" do not match.
    if (codigoCifrado.trimmed() != r.Codigo) {
        r.Recusa = QStringLiteral("CODIGO_CRIP não confere");
        return r;
    }

    // The three locations are looked up as one set, so they are accepted or refused together.
    const TBancosSessao pedidos{Local(linha, QStringLiteral("CAMINHODB")), Local(linha, QStringLiteral("CAMINHOLOG")),
                                Local(linha, QStringLiteral("CAMINHOFOTOS"))};
    if (pedidos.Vazio()) {
        r.Bancos = config.BancosPadrao;
    } else if (config.BancosPermitidos.contains(pedidos)) {
        r.Bancos = pedidos;
    } else {
        r.Recusa = QStringLiteral("bancos fora da configuração");
        return r;
    }
    return r;
}
