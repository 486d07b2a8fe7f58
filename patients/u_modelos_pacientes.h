#pragma once
// Makes the patient register's built-in templates (":/patients/relatorios/...") readable;
// once per process, from any thread.
void RegistraModelosPacientes();
