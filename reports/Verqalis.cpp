/*
 * Carries out the facade's operations on flows, people, users and sign-in. An operation builds its
 * request with Pedido, sends it and reads the reply through the JSON helpers; refusals come back
 * as 0, false or nothing, while unusable replies and bad arguments may raise. Multi-step
 * operations keep one request object and change its resource, parameters or body between calls, so
 * what is not cleared is sent again. Login stores the token pair in the shared configuration,
 * where requests built later by Pedido pick it up.
 */
#include "reports/Verqalis.h"

#include "core/routines/u_trata_erros.h"
#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.Erro.h"
#include "reports/Verqalis.Filtro.h"
#include "reports/Verqalis.Json.h"
#include "reports/Verqalis.Request.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace {

const QString campos = QStringLiteral("fields");

TVerqalisRequest Pedido(const QString &recurso = {})
{
    TVerqalisRequest r = TVerqalisRequest::New();
    r.BaseURL(TVerqalisConfig::GetInstance().BaseURL()).Resource(recurso);
    return r;
}

// The first element of the reply's "data" array; nothing when the reply has no such
// array or it is empty.
std::optional<QJsonObject> PrimeiroDado(const TVerqalisRequest &r)
{
    // Replies that are not objects fall into the same empty result. A first element that is not an
    // object gives an empty object instead, so its members read as missing.
    const QJsonValue dados = r.ResponseJSON().toObject().value(QLatin1String("data"));
    if (!dados.isArray() || dados.toArray().isEmpty())
        return std::nullopt;
    return dados.toArray().first().toObject();
}

// The payload of a "Bearer header.payload.signature" token, as JSON.
QJsonObject CargaDoToken(const QString &token)
{
    // The "Bearer " prefix contains no dot, so it stays in the first part and the payload is
    // always the second.
    const QStringList partes = token.split(u'.');
    if (partes.size() < 2)
        return {};
    // Tokens use the URL alphabet of Base64, with "-" and "_". Aborting on errors makes a
    // malformed payload give an empty object instead of partly decoded bytes.
    const auto decodificado = QByteArray::fromBase64Encoding(
        partes.at(1).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decodificado ? QJsonDocument::fromJson(*decodificado).object() : QJsonObject();
}

} // namespace

std::unique_ptr<IVerqalisContract> TVerqalis::New()
{
    return std::make_unique<TVerqalis>();
}

int TVerqalis::UnreadCount()
{
    TVerqalisRequest r = Pedido(QStringLiteral("/api/fluxo/inbox/unread"));
    // A refusal and an empty inbox both give 0, so callers cannot tell them apart.
    return r.Get() ? int(Inteiro64(r.ResponseJSON(), QStringLiteral("count"))) : 0;
}

bool TVerqalis::DownloadUserPhoto(QIODevice &destino)
{
    // The photo identifier comes from the token itself, as text or as a number, so no request is
    // needed to find it.
    const QJsonValue foto = CargaDoToken(TVerqalisConfig::GetInstance().AccessToken()).value(QLatin1String("id_photo"));
    const QString id = foto.isString() ? foto.toString()
        : foto.isDouble()              ? QString::number(foto.toInteger())
                                       : QString();
    // The identifier becomes part of a path, so it has to be an integer: "15" goes on and "15/x"
    // stops here. A missing identifier is empty text and stops here too, before any request.
    bool numero = false;
    id.toLongLong(&numero);
    if (!numero)
        return false;
    TVerqalisRequest r = Pedido(QStringLiteral("/api/files/arquivos/%1/download").arg(id));
    if (!r.Get() || r.ResponseBytes().isEmpty())
        return false;
    // The device must already be open for writing and allow seeking. It is rewound so that the
    // caller can read the photo from the start; on the false paths it is not touched.
    destino.write(r.ResponseBytes());
    destino.seek(0);
    return true;
}

std::optional<QJsonObject> TVerqalis::GetFlow(qint64 id)
{
    TVerqalisRequest r = Pedido(QStringLiteral("api/fluxo/fluxos"));
    r.ResourceSuffix(QString::number(id));
    if (!r.Get())
        return std::nullopt;
    // An accepted reply that is no JSON object gives an empty object, not an empty optional.
    return r.ResponseJSON().toObject();
}

qint64 TVerqalis::CreateFlow(TVerqalisFluxo fluxo)
{
    TVerqalisRequest r = Pedido(QStringLiteral("api/fluxo/fluxos"));
    r.AddBody(fluxo.ToJson());
    // An accepted reply without "id_fxo" raises, although the service may already have created the
    // flow.
    return r.Post() ? Inteiro64(r.ResponseJSON(), QStringLiteral("id_fxo")) : 0;
}

bool TVerqalis::AddStep(TVerqalisTramite tramite)
{
    // Checked first because the identifier forms part of the address; zero, the default of an
    // unfilled record, is refused without a request.
    if (tramite.Fluxo <= 0)
        throw EVerqalis(QStringLiteral("Identificador de processo inválido"));
    TVerqalisRequest r = Pedido(QStringLiteral("/api/fluxo/inbox/fluxos/%1/tramites").arg(tramite.Fluxo));
    r.AddBody(tramite.ToJson());
    return r.Post();
}

bool TVerqalis::UpdateUserPassword(const QString &senha, qint64 id, QString *recusa)
{
    TVerqalisRequest r = Pedido(QStringLiteral("/api/auth/users/%1").arg(id));
    r.AddBody({{"senha_usr", senha}});
    r.Put();
    // Put's own result is ignored because it is true for any status below 400. Here 204 alone
    // counts as accepted, so a 200 is reported as a refusal.
    const bool aceita = r.StatusCode() == 204;
    // The caller may pass null when the reason is not wanted. On success the text is left as it
    // was.
    if (!aceita && recusa)
        *recusa = r.MotivoRecusa();
    return aceita;
}

std::optional<TVerqalisPessoa> TVerqalis::FindPersonByDocument(const QString &documento)
{
    // Built before the request, so a document with anything but digits raises without contacting
    // the service.
    const TCondicaoVerqalis condicao = CondicaoDocumento(QStringLiteral("documento_pes"), documento);
    TVerqalisRequest r = Pedido(QStringLiteral("/api/auth/anonymous"));
    // Nothing is read from this reply; its success is the condition for going on with the search.
    if (!r.Get())
        return std::nullopt;
    r.Resource(QStringLiteral("/api/fluxo/pessoas")).AddParam(campos, FiltroCampos({condicao}));
    if (!r.Get())
        return std::nullopt;
    const std::optional<QJsonObject> primeira = PrimeiroDado(r);
    if (!primeira)
        return std::nullopt;
    TVerqalisPessoa pessoa = TVerqalisPessoa::FromJson(*primeira);
    // The same object moves on to the users list. ClearParams is needed because AddParam appends,
    // and the document filter would otherwise go along with the new one.
    r.Resource(QStringLiteral("/api/auth/users"))
        .ClearParams()
        .AddParam(campos,
                  FiltroCampos({CondicaoId(QStringLiteral("id_pes_usr"), pessoa.Id),
                                CondicaoId(QStringLiteral("tipo_usr"), 0)}));
    // A failed or empty user search does not spoil the result: the person is still returned, with
    // IdUsuario 0 and an empty Login.
    if (r.Get()) {
        if (const std::optional<QJsonObject> usuario = PrimeiroDado(r)) {
            pessoa.IdUsuario = Inteiro64Opcional(*usuario, QStringLiteral("id_usr"));
            pessoa.Login = usuario->value(QLatin1String("login_usr")).toString();
        }
    }
    return pessoa;
}

QString TVerqalis::HmacSha1Hex(const QByteArray &mensagem, const QByteArray &chave)
{
    // Qt takes the message first and the key second. The 20 bytes of SHA-1 become 40 lowercase
    // hexadecimal digits.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(mensagem, chave, QCryptographicHash::Sha1).toHex());
}

QString TVerqalis::Assinatura(const QString &chavePublica, const QString &chavePrivada, const QString &usuario,
                              const QString &sistema)
{
    // Public key "k", user "u" and system "s" sign the text "k:u:s" with the private key. The
    // three-argument arg replaces all markers in one pass, so a "%2" inside a value is not
    // expanded again.
    return HmacSha1Hex(QStringLiteral("%1:%2:%3").arg(chavePublica, usuario, sistema).toUtf8(), chavePrivada.toUtf8());
}

std::optional<TVerqalisToken> TVerqalis::Login(const QString &usuario, const QString &senha, const QString &sistema)
{
    // Sign-in takes two exchanges at the same address: the POST sends the credentials and brings a
    // key pair, then the GET proves possession of the private key by a signature and brings the
    // tokens. Both carry "x-system", because headers stay on the request.
    TVerqalisRequest r = Pedido(QStringLiteral("/api/auth/login"));
    r.AddHeader(QStringLiteral("x-system"), sistema).AddBody({{"username", usuario}, {"password", senha}});
    if (!r.Post())
        return std::nullopt;
    const QString publica = TextoObrigatorio(r.ResponseJSON(), QStringLiteral("public_key"));
    const QString privada = TextoObrigatorio(r.ResponseJSON(), QStringLiteral("private_key"));
    const QString assinatura = Assinatura(publica, privada, usuario, sistema);
    // Registered before the second exchange, so this is already done when the signature is sent.
    RegistraSegredos({privada, assinatura});
    // Removing the body keeps the password out of the second call. The signature replaces any
    // access token that Pedido had put in "Authorization".
    r.ClearBody()
        .AddHeader(QStringLiteral("x-public-key"), publica)
        .AddHeader(QStringLiteral("Authorization"), assinatura);
    if (!r.Get())
        return std::nullopt;
    const TVerqalisToken token = TVerqalisToken::FromJson(r.ResponseJSON().toObject());
    // The configuration's values are sent as whole header values, so the prefix is stored with
    // them; the returned pair stays without it.
    TVerqalisConfig::GetInstance().SetTokens(QStringLiteral("Bearer ") + token.Access,
                                             QStringLiteral("Bearer ") + token.Refresh);
    return token;
}

bool TVerqalis::HasAuthorizedSystem(const QString &sistema, qint64 idUsuario)
{
    const TCondicaoVerqalis condicao = CondicaoSigla(QStringLiteral("sigla_sis"), sistema);
    TVerqalisRequest r = Pedido(QStringLiteral("/api/auth/anonymous"));
    if (!r.Get())
        return false;
    r.Resource(QStringLiteral("/api/auth/users/%1/authorized-systems").arg(idUsuario))
        .AddParam(campos, FiltroCampos({condicao}));
    // This list is expected as a bare array, unlike the lists read through PrimeiroDado, so an
    // object with "data" would count as not authorized.
    return r.Get() && r.ResponseJSON().isArray() && !r.ResponseJSON().toArray().isEmpty();
}

bool TVerqalis::AddUserToSystemGroup(const QString &sistema, qint64 idUsuario)
{
    // The steps run in order: check the system code, find the system, find its first group, then
    // add the user to that group. Nothing is changed at the service before the final PUT.
    const TCondicaoVerqalis condicao = CondicaoSigla(QStringLiteral("sigla_sis"), sistema);
    TVerqalisRequest r = Pedido(QStringLiteral("/api/auth/anonymous"));
    if (!r.Get())
        return false;
    r.Resource(QStringLiteral("/api/auth/systems")).AddParam(campos, FiltroCampos({condicao}));
    // Refusals and replies without "data" give false, while a "data" with no first element raises
    // below, because then the system is not registered.
    if (!r.Get() || !r.ResponseJSON().toObject().contains(QLatin1String("data")))
        return false;
    const std::optional<QJsonObject> sistemaServico = PrimeiroDado(r);
    if (!sistemaServico)
        throw EVerqalis(QStringLiteral("Nenhum sistema cadastrado com a sigla ") + sistema);
    const qint64 idSistema = Inteiro64(*sistemaServico, QStringLiteral("id_sis"));

    // Without ClearParams the filter by system code would be sent together with the filter by
    // system identifier.
    r.Resource(QStringLiteral("/api/auth/groups"))
        .ClearParams()
        .AddParam(campos, FiltroCampos({CondicaoId(QStringLiteral("id_sis_grp"), idSistema)}));
    if (!r.Get() || !r.ResponseJSON().toObject().contains(QLatin1String("data")))
        return false;
    // When the system has several groups, the first one listed is used.
    const std::optional<QJsonObject> grupo = PrimeiroDado(r);
    if (!grupo)
        throw EVerqalis(QStringLiteral("Nenhum grupo de usuário cadastrado para o sistema ") + sistema);
    const qint64 idGrupo = Inteiro64(*grupo, QStringLiteral("id_grp"));

    // The service reads this one identifier as a string.
    const QJsonObject corpo{
        {"grupos", QJsonArray{QJsonObject{{"id_grp_gru", QString::number(idGrupo)}, {"object_state", "INSERTED"}}}}};
    // For user 7 and group 12 this puts {"id_grp_gru":"12"}, marked INSERTED, to
    // /api/auth/users/7. The group filter is cleared so that it does not end up in the address of
    // the update.
    r.Resource(QStringLiteral("/api/auth/users"))
        .ResourceSuffix(QString::number(idUsuario))
        .ClearParams()
        .AddBody(corpo);
    return r.Put();
}
