#pragma once
// Patients of the search tests written straight into the health database, each with the
// stored phonetic key the save path would write; and the demo's patients given theirs.

#include <QMap>
#include <QString>
#include <QVariant>

namespace fb {
class Connection;
}

namespace searchtest {

struct Paciente {
    int numero;
    const char *nome;
    QMap<QString, QVariant> outros = {}; // column -> value
};

void InserePaciente(fb::Connection &saude, const Paciente &p);
void AjustaChavesFoneticas(fb::Connection &saude);

} // namespace searchtest
