#pragma once
// The patient search for a screen that only reads about a patient (a history, a print):
// it offers no new patient, new floating patient, registration form or number change.
// BLOCKS until the search closes; gives its list standing on the chosen row (NMATRICULA,
// NOME, DATANASCIMENTO ...), or nullptr when the user chose none.

namespace data {
class DataSet;
}

const data::DataSet *EscolhePacienteParaConsulta();
