#pragma once
// What the patient screens and saves share: the register's number column, the refusal of a
// number that is none (a typed number is read by u_numero_paciente.h), the tests of a filled
// date and an edited dataset, and the checks whose failures only hint.
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/web/session.h"

#include <QString>

#include <exception>

inline const QString ColunaMatricula = QStringLiteral("NMATRICULA");
inline const QString MensagemMatriculaInvalida = QStringLiteral("Nº de matrícula/prontuário inválido!");

// A date field that holds a date (an empty picker reads as the zero date).
inline bool TemData(const data::Field &Campo)
{
    return !Campo.isNull() && Campo.asDate().isValid() && Campo.asDate().year() > 1899;
}

inline bool EmEdicao(const data::DataSet &Conjunto)
{
    return Conjunto.isActive() &&
        (Conjunto.state() == data::DataSetState::Edit || Conjunto.state() == data::DataSetState::Insert);
}

// Runs a check whose failures are no business of the user's: the entry goes on.
template <class F> void SemErros(F &&Verificacao)
{
    try {
        Verificacao();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &) {
    }
}
