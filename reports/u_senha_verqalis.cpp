#include "reports/u_senha_verqalis.h"

#include "core/u_trata_erros.h"
#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logVerqalis, "bancosangue.verqalis")
}

bool EnviaSenhaVerqalis(qint64 idVerqalis, const QString &senha)
{
    if (!TVerqalisConfig::GetInstance().Integrado())
        return false;
    try {
        const bool aceita = TVerqalis::New()->UpdateUserPassword(senha, idVerqalis);
        if (aceita)
            qCInfo(logVerqalis).noquote()
                << QStringLiteral("Senha do usuário %1 atualizada no Verqalis.").arg(idVerqalis);
        else
            qCWarning(logVerqalis).noquote()
                << QStringLiteral("O Verqalis não aceitou a senha do usuário %1.").arg(idVerqalis);
        return aceita;
    } catch (const std::exception &e) {
        qCWarning(logVerqalis).noquote() << QStringLiteral("Falha ao enviar a senha do usuário %1 ao Verqalis: %2")
                                                .arg(idVerqalis)
                                                .arg(OcultaSegredos(QString::fromUtf8(e.what())));
        return false;
    }
}
