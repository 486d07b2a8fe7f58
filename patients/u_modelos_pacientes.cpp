#include "patients/u_modelos_pacientes.h"

#include <QtCore/qglobal.h>

#include <mutex>

void RegistraModelosPacientes()
{
    static std::once_flag feito;
    std::call_once(feito, [] { Q_INIT_RESOURCE(patients_relatorios); });
}

QString ModeloPaciente(const QString &Arquivo)
{
    return QStringLiteral(":/patients/relatorios/") + Arquivo;
}
