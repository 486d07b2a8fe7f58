/*
 * Builds a request from its settings, sends it and keeps the last reply. Get, Delete, Post and Put
 * all go through Execute, which calls Envia and, after a 403, RefreshAccessToken followed by one
 * more Envia. Settings survive an execution, so one object can serve several calls as long as the
 * caller replaces or clears what the next call must not carry. The tokens live in the shared
 * configuration, and travaRenovacao lets one thread at a time renew them.
 */
#include "reports/Verqalis.Request.h"

#include "platform/data/clientdataset.h"
#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QUrlQuery>

namespace {

const QString autorizacao = QStringLiteral("Authorization");

// Invalid text gives null rather than an error, so callers that need a member find out when they
// read it.
QJsonValue ComoJson(const QByteArray &bytes)
{
    const QJsonDocument documento = QJsonDocument::fromJson(bytes);
    if (documento.isObject())
        return documento.object();
    if (documento.isArray())
        return documento.array();
    return {};
}

// One refresh at a time for the whole process.
QMutex travaRenovacao;

} // namespace

// The base address is not set here; the caller must supply it before sending.
TVerqalisRequest TVerqalisRequest::New()
{
    const TVerqalisConfig &config = TVerqalisConfig::GetInstance();
    TVerqalisRequest r;
    r.AddHeader(autorizacao, config.AccessToken());
    r.m_tempoLimiteMs = config.TempoLimiteMs();
    return r;
}

TVerqalisRequest &TVerqalisRequest::AddBody(const QJsonObject &corpo)
{
    m_corpo = corpo;
    return *this;
}

TVerqalisRequest &TVerqalisRequest::AddHeader(const QString &nome, const QString &valor)
{
    // A blank value leaves an earlier header of that name in place; it does not remove it.
    // Trimming serves this test only, and the value is stored as given.
    if (nome.trimmed().isEmpty() || valor.trimmed().isEmpty())
        return *this;
    for (auto &cabecalho : m_cabecalhos) {
        if (cabecalho.first.compare(nome, Qt::CaseInsensitive) == 0) {
            cabecalho.second = valor;
            return *this;
        }
    }
    m_cabecalhos.append({nome, valor});
    return *this;
}

TVerqalisRequest &TVerqalisRequest::AddParam(const QString &nome, const QString &valor)
{
    // Parameters accumulate, even under the same name. A request reused with a different filter
    // needs ClearParams first, or both filters are sent.
    if (!nome.trimmed().isEmpty() && !valor.trimmed().isEmpty())
        m_parametros.append({nome, valor});
    return *this;
}

TVerqalisRequest &TVerqalisRequest::ClearBody()
{
    m_corpo.reset();
    return *this;
}

TVerqalisRequest &TVerqalisRequest::ClearHeaders()
{
    m_cabecalhos.clear();
    return *this;
}

TVerqalisRequest &TVerqalisRequest::ClearParams()
{
    m_parametros.clear();
    return *this;
}

TVerqalisRequest &TVerqalisRequest::Clear()
{
    // The base, resource, suffix, dataset, time limit and last reply are kept.
    return ClearBody().ClearParams().ClearHeaders();
}

TVerqalisRequest &TVerqalisRequest::BaseURL(const QString &base)
{
    m_base = base;
    return *this;
}

TVerqalisRequest &TVerqalisRequest::Resource(const QString &recurso)
{
    m_recurso = recurso;
    return *this;
}

TVerqalisRequest &TVerqalisRequest::ResourceSuffix(const QString &sufixo)
{
    m_sufixo = sufixo;
    return *this;
}

TVerqalisRequest &TVerqalisRequest::DataSet(data::ClientDataSet *dataset)
{
    m_dataset = dataset;
    return *this;
}

TVerqalisRequest &TVerqalisRequest::Timeout(int milissegundos)
{
    m_tempoLimiteMs = milissegundos;
    return *this;
}

QUrl TVerqalisRequest::Endereco() const
{
    // The resource "api/x" and the suffix "7" add "/api/x/7" to the base, and "/api/x" gives the
    // same. The base should not end in "/", since that slash would be doubled.
    QString texto = m_base;
    if (!m_recurso.isEmpty())
        texto += m_recurso.startsWith(u'/') ? m_recurso : u'/' + m_recurso;
    if (!m_sufixo.isEmpty())
        texto += u'/' + m_sufixo;
    QUrl url(texto);
    if (!m_parametros.isEmpty()) {
        QUrlQuery consulta;
        for (const auto &[nome, valor] : m_parametros)
            consulta.addQueryItem(nome, valor);
        url.setQuery(consulta);
    }
    return url;
}

QJsonValue TVerqalisRequest::ResponseJSON() const
{
    return ComoJson(m_resposta.Corpo);
}

QString TVerqalisRequest::MotivoRecusa() const
{
    const QString status = QStringLiteral("O Verqalis respondeu %1").arg(m_resposta.Status);
    const QJsonObject resposta = ResponseJSON().toObject();
    for (const char *membro : {"erro", "error", "mensagem", "message", "detail"}) {
        // A member that is absent or not text reads as empty, so the search moves on to the next
        // name. Folding the white space keeps the message on one line.
        const QString texto = resposta.value(QLatin1String(membro)).toString().simplified();
        if (!texto.isEmpty())
            return status + QStringLiteral(": ") + texto.left(200);
    }
    return status + QLatin1Char('.');
}

bool TVerqalisRequest::Get()
{
    return Execute("GET");
}

bool TVerqalisRequest::Delete()
{
    return Execute("DELETE");
}

bool TVerqalisRequest::Post()
{
    return Execute("POST");
}

bool TVerqalisRequest::Put()
{
    return Execute("PUT");
}

QString TVerqalisRequest::Cabecalho(const QString &nome) const
{
    for (const auto &[n, valor] : m_cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

TRespostaHttp TVerqalisRequest::Envia(const QByteArray &metodo) const
{
    TPedidoHttp pedido;
    pedido.Metodo = metodo;
    pedido.Endereco = Endereco();
    pedido.TempoLimiteMs = m_tempoLimiteMs;
    for (const auto &[nome, valor] : m_cabecalhos)
        pedido.AdicionaCabecalho(nome.toUtf8(), valor.toUtf8());
    // An empty object still counts as a body and is sent as {}; ClearBody is what leaves the body
    // and its content type out.
    if (m_corpo) {
        pedido.AdicionaCabecalho("Content-Type", "application/json; charset=utf-8");
        pedido.Corpo = QJsonDocument(*m_corpo).toJson(QJsonDocument::Compact);
    }
    return TrocaVerqalis(pedido);
}

bool TVerqalisRequest::Execute(const QByteArray &metodo)
{
    m_resposta = Envia(metodo);
    // One refresh and one repeat: a service that keeps refusing is answered by its refusal.
    if (m_resposta.Status == 403 && RefreshAccessToken(Cabecalho(autorizacao))) {
        // Replaces the refused token in this request's own headers; without it the repeat would
        // send the old one again.
        AddHeader(autorizacao, TVerqalisConfig::GetInstance().AccessToken());
        m_resposta = Envia(metodo);
    }
    // Any status below 400 is a success, redirects included. The dataset is left alone after a
    // refusal.
    const bool sucesso = m_resposta.Status < 400;
    if (sucesso && m_dataset)
        PreencheDataSet();
    return sucesso;
}

void TVerqalisRequest::PreencheDataSet() const
{
    const QJsonValue resposta = ResponseJSON();
    QJsonArray linhas;
    // With {"data":[a,b]} there are two rows, with {"data":a} one, with a bare [a,b] two, and an
    // object without "data" is itself the single row.
    if (resposta.isObject() && resposta.toObject().contains(QLatin1String("data"))) {
        const QJsonValue dados = resposta.toObject().value(QLatin1String("data"));
        linhas = dados.isArray() ? dados.toArray() : QJsonArray{dados};
    } else if (resposta.isArray()) {
        linhas = resposta.toArray();
    } else {
        linhas.append(resposta);
    }
    m_dataset->loadFromJson(QJsonDocument(linhas).toJson(QJsonDocument::Compact));
}

bool TVerqalisRequest::RefreshAccessToken(const QString &tokenRecusado)
{
    // Held during the exchange below, so other refused requests wait here and then see its
    // outcome. The locker also releases the mutex when an exception leaves the function.
    QMutexLocker bloqueio(&travaRenovacao);
    TVerqalisConfig &config = TVerqalisConfig::GetInstance();
    const QString atual = config.AccessToken();
    // Two threads are refused with token A. The first renews it to B; the second then gets the
    // lock, finds B instead of A and returns at once to repeat with B.
    if (!atual.isEmpty() && atual != tokenRecusado)
        return true;
    // Sent directly through TrocaVerqalis and not as a TVerqalisRequest: a 403 on that path would
    // call this function again, which would wait forever for the mutex it already holds.
    TPedidoHttp pedido;
    pedido.Metodo = "GET";
    pedido.Endereco = QUrl(config.BaseURL() + QStringLiteral("/api/auth/refresh"));
    pedido.TempoLimiteMs = config.TempoLimiteMs();
    const QString renovacao = config.RefreshToken();
    if (!renovacao.isEmpty())
        pedido.AdicionaCabecalho(autorizacao.toUtf8(), renovacao.toUtf8());
    const TRespostaHttp resposta = TrocaVerqalis(pedido);
    if (resposta.Status != 200)
        return false;
    // A reply without a text "access" raises before SetAccessToken is called, so the previous
    // token stays. The refresh token is not changed here.
    config.SetAccessToken(QStringLiteral("Bearer ") +
                          TextoObrigatorio(ComoJson(resposta.Corpo), QStringLiteral("access")));
    return true;
}
