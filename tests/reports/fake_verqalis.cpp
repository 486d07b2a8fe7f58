#include "tests/reports/fake_verqalis.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QThread>

#include <future>

namespace testsupport {

// 2^53 + 1, or 9007199254740993, is the first positive integer a double cannot hold. A client that
// passes ids through a double would send back 9007199254740992 and match nothing here. The ids
// derived below with + 2 and + 4 are odd too, so they have the same property.
const qint64 FakeVerqalis::IdGrande = (qint64(1) << 53) + 1;
const QString FakeVerqalis::SenhaValida = QStringLiteral("segredo-ok");

namespace {

// Both keys go out in the POST login answer. The signed GET then carries the public key in a
// header, and the private one only as the key of the signature.
const QString chavePublica = QStringLiteral("pub-fake-1");
const QString chavePrivada = QStringLiteral("priv-fake-1");

QByteArray Metodo(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    default: return "OTHER";
    }
}

// A value that is neither array nor object comes out as {}, because toObject gives an empty object
// for it.
QByteArray Json(const QJsonValue &valor)
{
    return valor.isArray() ? QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact);
}

// The "json" part of a multipart body.
QJsonObject ParteJson(const QByteArray &corpo)
{
    // Finds the part by its name, then the blank line that ends its headers, then the next
    // boundary. The + 4 below skips the blank line's \r\n\r\n. Raw line breaks cannot occur inside
    // a JSON string, so \r\n-- does not cut a valid value short.
    const qsizetype nome = corpo.indexOf("name=\"json\"");
    const qsizetype inicio = corpo.indexOf("\r\n\r\n", nome);
    const qsizetype fim = corpo.indexOf("\r\n--", inicio);
    if (nome < 0 || inicio < 0 || fim < 0)
        return {};
    return QJsonDocument::fromJson(corpo.mid(inicio + 4, fim - inicio - 4)).object();
}

// The value of "column,eq,value" for a column of the "fields" filter.
QString Condicao(const QUrlQuery &consulta, const QString &coluna)
{
    // With fields=id_pes_usr,eq,5;tipo_usr,eq,0 and the column tipo_usr, this returns 0. The first
    // match wins, and a condition whose value contains a comma splits into more than three pieces
    // and is skipped.
    for (const QString &c : consulta.queryItemValue("fields", QUrl::FullyDecoded).split(u';')) {
        const QStringList partes = c.split(u',');
        if (partes.size() == 3 && partes[0] == coluna && partes[1] == u"eq")
            return partes[2];
    }
    return {};
}

} // namespace

// Returns the first header of that name, ignoring case as HTTP requires. An absent header and an
// empty one both give an empty result; temCabecalho tells them apart.
QByteArray PedidoGravado::cabecalho(const QByteArray &nome) const
{
    for (const auto &[n, valor] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

bool PedidoGravado::temCabecalho(const QByteArray &nome) const
{
    return std::any_of(cabecalhos.cbegin(), cabecalhos.cend(),
                       [&](const auto &c) { return c.first.compare(nome, Qt::CaseInsensitive) == 0; });
}

// A body that is not a JSON object gives an empty object, so lookups on it yield defaults instead
// of failing.
QJsonObject PedidoGravado::json() const
{
    return QJsonDocument::fromJson(corpo).object();
}

struct FakeVerqalis::Resposta {
    int status = 200;
    QByteArray corpo;
    QByteArray tipo = "application/json";
};

// The thread that owns the listener. It keeps a reference to the fake, so it must have finished
// before the fake's members go away.
class FakeVerqalis::Servidor : public QThread {
public:
    explicit Servidor(FakeVerqalis &fake) : m_fake(fake) {}
    quint16 porta = 0;
    // Carries the port from the server thread to the constructor, which waits on it.
    std::promise<quint16> pronto;

protected:
    // The server object is created here, not in the constructor, so that it and its sockets belong
    // to this thread and are served by its event loop. Port 0 lets the system choose a free one,
    // which keeps parallel test runs from colliding.
    void run() override
    {
        Http http(m_fake);
        pronto.set_value(http.listen(QHostAddress::LocalHost, 0));
        exec();
    }

private:
    class Http : public QAbstractHttpServer {
    public:
        explicit Http(FakeVerqalis &fake) : m_fake(fake) {}

    protected:
        bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
        {
            PedidoGravado p{Metodo(request.method()), request.url().path(), request.query(), request.headers(),
                            request.body()};
            {
                // The lock covers only the append. atende takes the same mutex, which is not
                // recursive, so holding it longer would deadlock. Recording before answering means
                // that a client holding its response can already find the request in pedidos().
                QMutexLocker bloqueio(&m_fake.m_trava);
                m_fake.m_pedidos.append(p);
            }
            // Returning true without a responder claims the request, so the client waits until its
            // own timeout. The request has been recorded all the same.
            if (m_fake.mudo)
                return true; // the socket stays open and silent
            const Resposta r = m_fake.atende(p);
            QHttpServerResponder responder = makeResponder(request, socket);
            responder.writeStatusLine(QHttpServerResponder::StatusCode(r.status));
            responder.writeHeader("Content-Length", QByteArray::number(r.corpo.size()));
            if (!r.corpo.isEmpty())
                responder.writeHeader("Content-Type", r.tipo);
            responder.writeBody(r.corpo);
            return true;
        }
        // Required by the base class, which calls it when handleRequest returns false; here that
        // method returns true on every path.
        void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

    private:
        FakeVerqalis &m_fake;
    };
    FakeVerqalis &m_fake;
};

// The starting tokens are set before the thread starts and so need no lock. The future is taken
// first and get() blocks until the listener has reported its port, so base() is usable as soon as
// the constructor returns.
FakeVerqalis::FakeVerqalis() : m_servidor(std::make_unique<Servidor>(*this))
{
    m_acesso = QStringLiteral("acesso-0");
    m_renovacao = QStringLiteral("renova-0");
    auto pronto = m_servidor->pronto.get_future();
    m_servidor->start();
    m_servidor->porta = pronto.get();
}

// Ends the event loop and joins the thread, since a request still being handled would use members
// that are about to be destroyed.
FakeVerqalis::~FakeVerqalis()
{
    m_servidor->quit();
    m_servidor->wait();
}

QString FakeVerqalis::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor->porta);
}

// Returns a copy taken under the lock, so the caller can walk it while further requests arrive.
QList<PedidoGravado> FakeVerqalis::pedidos() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_pedidos;
}

void FakeVerqalis::limpaPedidos()
{
    QMutexLocker bloqueio(&m_trava);
    m_pedidos.clear();
}

// The next created record gets 1000 again, which gives a test predictable ids whatever ran before
// it.
void FakeVerqalis::reiniciaIds()
{
    QMutexLocker bloqueio(&m_trava);
    m_proximoId = 1000;
}

QString FakeVerqalis::acessoValido() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_acesso;
}

QString FakeVerqalis::renovacaoValida() const
{
    QMutexLocker bloqueio(&m_trava);
    return m_renovacao;
}

// Both tokens change under one lock, so a request in progress cannot see a new one paired with an
// old one.
void FakeVerqalis::defineTokens(const QString &acesso, const QString &renovacao)
{
    QMutexLocker bloqueio(&m_trava);
    m_acesso = acesso;
    m_renovacao = renovacao;
}

// The authentication routes come before the sempre403 and token checks, so a client can still log
// in or refresh while its other calls are being refused.
FakeVerqalis::Resposta FakeVerqalis::atende(const PedidoGravado &p)
{
    const QString autorizacao = QString::fromUtf8(p.cabecalho("Authorization"));
    if (p.caminho == u"/api/auth/refresh" && p.metodo == "GET") {
        // Counted before the check, so refused refreshes are included.
        ++m_renovacoes;
        QMutexLocker bloqueio(&m_trava);
        if (recusaRenovacao || autorizacao != QStringLiteral("Bearer ") + m_renovacao)
            return {401, Json(QJsonObject{{"erro", "renovação recusada"}})};
        // Only the access token changes; the refresh token stays valid for further calls. The
        // counter is shared with the login, so each issue brings a new number and the previous
        // access token stops matching.
        m_acesso = QStringLiteral("acesso-%1").arg(++m_contador);
        return {200, Json(QJsonObject{{"access", m_acesso}})};
    }
    if (p.caminho == u"/api/auth/login" && p.metodo == "POST") {
        const QJsonObject corpo = p.json();
        if (corpo.value("password").toString() != SenhaValida)
            return {401, Json(QJsonObject{{"erro", "senha"}})};
        QMutexLocker bloqueio(&m_trava);
        // Kept for the signed GET, whose message includes the user name although that request is
        // not asked for it here.
        m_usuarioLogin = corpo.value("username").toString();
        return {200, Json(QJsonObject{{"public_key", chavePublica}, {"private_key", chavePrivada}})};
    }
    if (p.caminho == u"/api/auth/login" && p.metodo == "GET") {
        QMutexLocker bloqueio(&m_trava);
        const QString chave = assinaturaErrada ? QStringLiteral("outra-chave") : chavePrivada;
        // The signed text is public key, user and x-system header joined by colons. Its HMAC-SHA1
        // is compared as lowercase hex, so uppercase digits are refused. With assinaturaErrada the
        // expected value uses another key, and a correctly signed request gets 401.
        const QString mensagem =
            chavePublica + u':' + m_usuarioLogin + u':' + QString::fromUtf8(p.cabecalho("x-system"));
        const QByteArray esperada =
            QMessageAuthenticationCode::hash(mensagem.toUtf8(), chave.toUtf8(), QCryptographicHash::Sha1).toHex();
        if (p.cabecalho("x-public-key") != chavePublica.toUtf8() || p.cabecalho("Authorization") != esperada)
            return {401, Json(QJsonObject{{"erro", "assinatura"}})};
        ++m_contador;
        m_acesso = QStringLiteral("acesso-%1").arg(m_contador);
        m_renovacao = QStringLiteral("renova-%1").arg(m_contador);
        return {200, Json(QJsonObject{{"access", m_acesso}, {"refresh", m_renovacao}})};
    }
    if (p.caminho == u"/api/auth/anonymous")
        return {200, "{}"};
    if (sempre403)
        return {403, Json(QJsonObject{{"erro", "proibido"}})};
    // acessoValido takes the lock itself, so none may be held here. A stale token gets 403, the
    // same status as sempre403, while refused logins and refreshes get 401.
    if (exigeToken && autorizacao != QStringLiteral("Bearer ") + acessoValido())
        return {403, Json(QJsonObject{{"erro", "token"}})};
    return atendeProtegido(p);
}

// Tries the routes in order, and the first one matching both method and path answers. Lookups
// return data just for a few fixed values, so a client that sends a wrong filter receives an empty
// list rather than an error.
FakeVerqalis::Resposta FakeVerqalis::atendeProtegido(const PedidoGravado &p)
{
    // The patterns are anchored at both ends, so a longer path does not match a shorter route. The
    // captures are stored even when the method differs, so m is meaningful only after a true
    // result.
    const auto casa = [&](const char *metodo, const char *padrao, QRegularExpressionMatch *m = nullptr) {
        const QRegularExpressionMatch r = QRegularExpression(QString::fromLatin1(padrao)).match(p.caminho);
        if (m)
            *m = r;
        return p.metodo == metodo && r.hasMatch();
    };
    // One sequence serves flows, steps, folders and registers, so ids do not repeat across kinds
    // until reiniciaIds is called.
    const auto novoId = [&] {
        QMutexLocker bloqueio(&m_trava);
        return m_proximoId++;
    };
    // Empties the list lookups only; creations, downloads and the unread count answer as usual.
    const bool vazio = listasVazias;
    QRegularExpressionMatch m;
    if (casa("GET", "^/api/fluxo/inbox/unread$"))
        return {200, Json(QJsonObject{{"count", 7}})};
    if (casa("GET", "^/api/files/arquivos/(\\d+)/download$", &m))
        return {200, "FOTO-" + m.captured(1).toUtf8(), "image/jpeg"};
    if (casa("GET", "^/api/fluxo/fluxos/(\\d+)$", &m))
        return {200, Json(QJsonObject{{"id_fxo", m.captured(1).toLongLong()}, {"assunto_fxo", "Teste"}})};
    if (casa("POST", "^/api/fluxo/fluxos$"))
        return {201, Json(QJsonObject{{"id_fxo", novoId()}})};
    if (casa("POST", "^/api/fluxo/inbox/fluxos/(\\d+)/tramites$"))
        return {201, Json(QJsonObject{{"id_tra", novoId()}})};
    if (casa("PUT", "^/api/auth/users/(\\d+)$")) {
        // Refuses every user update, with or without a password, and echoes the received senha_usr
        // in the error text.
        if (recusaSenha)
            return {
                422,
                Json(QJsonObject{
                    {"erro", QStringLiteral("senha fora da política: ") + p.json().value("senha_usr").toString()}})};
        if (p.json().contains("senha_usr"))
            return senha200 ? Resposta{200, "{}"} : Resposta{204, {}};
        return {204, {}};
    }
    if (casa("GET", "^/api/fluxo/pessoas$")) {
        // Two documents are known: one leads to the id beyond double precision, the other to the
        // small id 42.
        const QString documento = Condicao(p.consulta, "documento_pes");
        QJsonArray dados;
        if (!vazio && documento == u"12345678909")
            dados.append(QJsonObject{{"id_pes", IdGrande},
                                     {"tipo_pes", 1},
                                     {"documento_pes", documento},
                                     {"nome_pes", "Maria"},
                                     {"status_pes", 1}});
        else if (!vazio && documento == u"98765432100")
            dados.append(QJsonObject{{"id_pes", 42},
                                     {"tipo_pes", 1},
                                     {"documento_pes", documento},
                                     {"nome_pes", "José"},
                                     {"status_pes", 1}});
        return {200, Json(QJsonObject{{"data", dados}})};
    }
    if (casa("GET", "^/api/auth/users$")) {
        QJsonArray dados;
        // Both conditions must be present, and only the person with the large id has a user;
        // person 42 gets an empty list.
        if (!vazio && Condicao(p.consulta, "id_pes_usr") == QString::number(IdGrande) &&
            Condicao(p.consulta, "tipo_usr") == u"0")
            dados.append(QJsonObject{{"id_usr", IdGrande + 4}, {"login_usr", "maria"}});
        return {200, Json(QJsonObject{{"data", dados}})};
    }
    if (casa("GET", "^/api/auth/users/(\\d+)/authorized-systems$")) {
        // Answers with a bare array, unlike the routes that wrap their rows in data. The user id
        // in the path is not examined.
        QJsonArray sistemas;
        if (!vazio && Condicao(p.consulta, "sigla_sis") == u"YJW")
            sistemas.append(QJsonObject{{"sigla_sis", "YJW"}});
        return {200, Json(sistemas)};
    }
    if (casa("GET", "^/api/auth/systems$")) {
        QJsonArray dados;
        const QString sigla = Condicao(p.consulta, "sigla_sis");
        // YJW gives id 77 and ZZZ gives 78. Since the groups route knows only 77, ZZZ acts as a
        // system that exists but has no groups.
        if (!vazio && (sigla == u"YJW" || sigla == u"ZZZ"))
            dados.append(QJsonObject{{"id_sis", sigla == u"YJW" ? 77 : 78}});
        return {200, Json(QJsonObject{{"data", dados}})};
    }
    if (casa("GET", "^/api/auth/groups$")) {
        QJsonArray dados;
        if (!vazio && Condicao(p.consulta, "id_sis_grp") == u"77")
            dados.append(QJsonObject{{"id_grp", IdGrande + 2}});
        return {200, Json(QJsonObject{{"data", dados}})};
    }
    if (casa("POST", "^/api/files/arquivos$")) {
        // The test picks the status. Apart from 204, which has no body, even an error status
        // echoes the folder code from the json part, or 0 when that part is missing.
        const int status = statusUpload;
        if (status == 204)
            return {204, {}};
        return {status, Json(QJsonObject{{"cod_pas_arq", ParteJson(p.corpo).value("cod_pas_arq").toInteger()}})};
    }
    if (casa("GET", "^/api/files/cadastros/(\\d+)/pastas$")) {
        QJsonArray pastas;
        // Only a query for the root folder finds one, again as a bare array.
        if (!vazio && Condicao(p.consulta, "raiz_pas") == u"S")
            pastas.append(QJsonObject{{"cod_pas", 500}});
        return {200, Json(pastas)};
    }
    if (casa("POST", "^/api/files/pastas/(\\d+)$"))
        return {201, Json(QJsonObject{{"cod_pas", novoId()}})};
    if (casa("POST", "^/api/files/cadastros$"))
        return {201, Json(QJsonObject{{"cod_cad", novoId()}})};
    if (casa("PUT", "^/api/files/cadastros/(\\d+)$"))
        return {204, {}};
    // Also reached by a known path with the wrong method, since casa requires both to match.
    return {404, Json(QJsonObject{{"erro", "não encontrado"}})};
}

} // namespace testsupport
