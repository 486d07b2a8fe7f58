#pragma once
// What the household register's tests share: families of the first unit's team area
// ("01"/"0001") written straight into the database, their households and members read
// back, and the register's writes run in the session on the datasets the screen uses.

#include "pacientes_fixture.h"

namespace shelltest {

class TelaDomicilio : public CadastrosPaciente {
protected:
    // A household of micro-area "02" and family Familia at street 1 ("RUA DAS FLORES",
    // "123", neighbourhood "00001", Campinas) with a phone and CEP, and Membros patients
    // numbered from Primeira ("MEMBRO 1" ...), each with an address of its own; the first
    // is the responsible person.
    void CriaFamilia(const QString &Familia, int Primeira, int Membros);
    // Patient Numero's columns (a list "A, B, C"), joined by "|" (NULL "<null>").
    QString Paciente(int Numero, const QString &Colunas);
    // The household's columns, by its family code (micro-area "02" of the area).
    QString Domicilio(const QString &Familia, const QString &Colunas);
};

} // namespace shelltest
