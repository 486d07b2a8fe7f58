#pragma once
// Fake registers under the class names the search dialogs open (TfrmMunicipios,
// TfrmBairros, TfrmLogradouros, TfrmPaciente, TfrmPaciente_Flutuante,
// TfrmUnifica_Pacientes), for the tests and the browser walk. Each fake, a form named
// "frmFalso" + its position in that list, shows the Tag it was opened with in "lblTag" and
// the numbers it was given in "edPaciente", "edDe" and "edPara"; "btnSalvar" runs the save
// given for its class (AoSalvar) and closes it, "btnFechar" closes it.

#include <QString>

#include <functional>

namespace searchtest {

// Registers the fakes in the process's screen registry (again: a later call changes nothing).
void RegistraCadastrosFalsos();
// What the fake of `classe` does on "btnSalvar", on the session's thread; an empty function
// forgets it.
void AoSalvar(const QString &classe, std::function<void()> salvar);
void EsqueceSalvamentos();

} // namespace searchtest
