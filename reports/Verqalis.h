#pragma once
// The document-service client's facade: users, people, flows and the files API.
//
//   TVerqalis::New()->UpdateUserPassword(senha, id);
//
// A facade keeps no state of its own (the base address and the tokens are the
// process's, TVerqalisConfig); make one for a use and drop it. Every operation blocks
// the calling thread until the service answers (see Verqalis.Http.h). Refusals give
// false, 0 or nothing; transport failures, time-outs, replies without a member an
// operation reads, values refused before a request (a document that is not all digits,
// a system code that is not all letters) and the service's refusals named below raise
// EVerqalis. No operation shows anything, and no password, token, key or signature ever
// goes into a text.

#include "reports/Verqalis.Files.h"
#include "reports/Verqalis.Fluxo.h"
#include "reports/Verqalis.Pessoa.h"
#include "reports/Verqalis.Token.h"
#include "reports/Verqalis.Tramite.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

class IVerqalisContract {
public:
    virtual ~IVerqalisContract() = default;

    // The inbox's "count"; 0 when refused.
    virtual int UnreadCount() = 0;
    // The photo named by "id_photo" in the access token's payload, written into destino
    // (then positioned at its start). False without a token carrying one, when refused or
    // when no byte came; destino is then untouched.
    virtual bool DownloadUserPhoto(QIODevice &destino) = 0;
    virtual std::optional<QJsonObject> GetFlow(qint64 id) = 0;
    // The new flow's "id_fxo"; 0 when refused.
    virtual qint64 CreateFlow(TVerqalisFluxo fluxo) = 0;
    // Raises "Identificador de processo inválido" for a flow id not above 0.
    virtual bool AddStep(TVerqalisTramite tramite) = 0;
    virtual IVerqalisFilesContract &Files() = 0;
    // PUT base + "/api/auth/users/" + id with {"senha_usr"}: true only for 204. When it is
    // false and `recusa` is given, the reply's reason goes there (MotivoRecusa).
    virtual bool UpdateUserPassword(const QString &senha, qint64 id, QString *recusa = nullptr) = 0;
    // The person with this document number and the user that person has.
    virtual std::optional<TVerqalisPessoa> FindPersonByDocument(const QString &documento) = 0;
    // Key-pair sign-in; on success the configuration holds the new tokens.
    virtual std::optional<TVerqalisToken> Login(const QString &usuario, const QString &senha,
                                                const QString &sistema) = 0;
    virtual bool HasAuthorizedSystem(const QString &sistema, qint64 idUsuario) = 0;
    // Raises "Nenhum sistema cadastrado com a sigla X" and "Nenhum grupo de usuário
    // cadastrado para o sistema X" when the service has none.
    virtual bool AddUserToSystemGroup(const QString &sistema, qint64 idUsuario) = 0;
};

class TVerqalis : public IVerqalisContract {
public:
    static std::unique_ptr<IVerqalisContract> New();

    int UnreadCount() override;
    bool DownloadUserPhoto(QIODevice &destino) override;
    std::optional<QJsonObject> GetFlow(qint64 id) override;
    qint64 CreateFlow(TVerqalisFluxo fluxo) override;
    bool AddStep(TVerqalisTramite tramite) override;
    IVerqalisFilesContract &Files() override { return m_arquivos; }
    bool UpdateUserPassword(const QString &senha, qint64 id, QString *recusa = nullptr) override;
    std::optional<TVerqalisPessoa> FindPersonByDocument(const QString &documento) override;
    std::optional<TVerqalisToken> Login(const QString &usuario, const QString &senha, const QString &sistema) override;
    bool HasAuthorizedSystem(const QString &sistema, qint64 idUsuario) override;
    bool AddUserToSystemGroup(const QString &sistema, qint64 idUsuario) override;

    // HMAC-SHA1 in lower-case hex (40 characters).
    static QString HmacSha1Hex(const QByteArray &mensagem, const QByteArray &chave);
    // The signature of a sign-in: HmacSha1Hex of the UTF-8 of "public:user:system" under
    // the UTF-8 of the private key.
    static QString Assinatura(const QString &chavePublica, const QString &chavePrivada, const QString &usuario,
                              const QString &sistema);

private:
    TVerqalisFiles m_arquivos;
};
