#pragma once
// The built-in templates of the patient register's prints, resources of the patients
// library (":/patients/relatorios/..."), which the linker keeps only when something asks
// for them.

#include <QString>

// Makes the patient register's built-in templates readable; once per process, from any thread.
void RegistraModelosPacientes();
// The resource name of a template file ("rpt_rel_pacientes_1.xml").
QString ModeloPaciente(const QString &Arquivo);
