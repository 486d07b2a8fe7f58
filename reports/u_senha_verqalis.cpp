/*
 * Sends a user's password to the Verqalis service and answers nullopt when there is nothing to
 * report, or else a reason. A false result and a std::exception take the same path, where the
 * reason is masked before it is logged and returned.
 */
#include "reports/u_senha_verqalis.h"

#include "core/routines/u_trata_erros.h"
#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logVerqalis, "bancosangue.verqalis")
}

TRecusaSenha EnviaSenhaVerqalis(qint64 idVerqalis, const QString &senha)
{
    if (!TVerqalisConfig::GetInstance().Integrado())
        return std::nullopt;
    QString motivo;
    try {
        if (TVerqalis::New()->UpdateUserPassword(senha, idVerqalis, &motivo)) {
            qCInfo(logVerqalis).noquote()
                << QStringLiteral("Senha do usuário %1 atualizada no Verqalis.").arg(idVerqalis);
            return std::nullopt;
        }
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    // A reason may quote what the service echoed: the password never goes on.
    motivo = OcultaSegredos(motivo, {senha});
    qCWarning(logVerqalis).noquote()
        << QStringLiteral("O Verqalis não aceitou a senha do usuário %1: %2").arg(idVerqalis).arg(motivo);
    // An empty reason still counts as a refusal, since the result holds a value.
    return motivo;
}
