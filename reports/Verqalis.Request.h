#pragma once
// TVerqalisRequest: one request to the document service, built by chained setters and
// sent with Get, Delete, Post or Put (true when the status is below 400).
//
// The address is the base address, the resource and the suffix joined with "/" (a
// resource starting with "/" is appended as it stands), then the query parameters.
// A request refused with 403 asks for a new access token once (RefreshAccessToken) and,
// when one came, is sent again once with it; a second refusal is the answer. Transport
// failures and time-outs raise EVerqalis. Each execution blocks the calling thread until
// the service answers (see Verqalis.Http.h).
//
// A request belongs to the operation that built it; only the configuration's tokens are
// shared.

#include "reports/Verqalis.Http.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace data {
class ClientDataSet;
}

class TVerqalisRequest {
public:
    // A request carrying the configuration's access token in "Authorization" (no header
    // when there is none) and its time limit.
    static TVerqalisRequest New();

    TVerqalisRequest &AddBody(const QJsonObject &corpo);
    // Sets a header (replacing one of the same name); a blank name or value adds nothing.
    TVerqalisRequest &AddHeader(const QString &nome, const QString &valor);
    // Adds a query parameter; a blank name or value adds nothing.
    TVerqalisRequest &AddParam(const QString &nome, const QString &valor);
    TVerqalisRequest &ClearBody();
    TVerqalisRequest &ClearHeaders();
    TVerqalisRequest &ClearParams();
    TVerqalisRequest &Clear();
    TVerqalisRequest &BaseURL(const QString &base);
    TVerqalisRequest &Resource(const QString &recurso);
    TVerqalisRequest &ResourceSuffix(const QString &sufixo);
    // Each successful execution fills the dataset from the reply's "data" member, or
    // from the whole reply when it has none. The dataset belongs to the caller.
    TVerqalisRequest &DataSet(data::ClientDataSet *dataset);
    TVerqalisRequest &Timeout(int milissegundos);

    QUrl Endereco() const;
    // The last reply as JSON; null when it was not JSON.
    QJsonValue ResponseJSON() const;
    const QByteArray &ResponseBytes() const { return m_resposta.Corpo; }
    int StatusCode() const { return m_resposta.Status; }
    // The last reply as a reason for a refusal, for people to read: its status and the
    // service's own message (the first text member "erro", "error", "mensagem", "message"
    // or "detail" of a JSON reply, at most 200 characters), when it gave one.
    QString MotivoRecusa() const;

    bool Get();
    bool Delete();
    bool Post();
    bool Put();

    // A new access token from the refresh token (GET base + "/api/auth/refresh"; a 200
    // reply's "access" becomes "Bearer " + it). Sessions refresh one at a time: when the
    // token was already replaced since tokenRecusado was sent, that new token is the
    // answer and no second refresh is asked for. False changes nothing.
    static bool RefreshAccessToken(const QString &tokenRecusado);

private:
    bool Execute(const QByteArray &metodo);
    TRespostaHttp Envia(const QByteArray &metodo) const;
    QString Cabecalho(const QString &nome) const;
    void PreencheDataSet() const;

    QString m_base;
    QString m_recurso;
    QString m_sufixo;
    QList<QPair<QString, QString>> m_cabecalhos;
    QList<QPair<QString, QString>> m_parametros;
    std::optional<QJsonObject> m_corpo;
    data::ClientDataSet *m_dataset = nullptr;
    int m_tempoLimiteMs = 900000;
    TRespostaHttp m_resposta;
};
