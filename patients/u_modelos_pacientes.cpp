/*
 * Registers the library's compiled-in resources and builds the ":/" paths by which its templates
 * are opened.
 */
#include "patients/u_modelos_pacientes.h"

#include <QtCore/qresource.h>

#include <mutex>

void RegistraModelosPacientes()
{
    static std::once_flag modelos;
    std::call_once(modelos, [] { Q_INIT_RESOURCE(patients_relatorios); });
}

QString ModeloPaciente(const QString &Arquivo)
{
    return QStringLiteral(":/patients/relatorios/") + Arquivo;
}
