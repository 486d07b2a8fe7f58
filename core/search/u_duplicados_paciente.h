#pragma once
// The possible duplicates of a person being registered (a patient, a floating patient, a
// donor): the statements that look for the same person by a name spelt alike and the same
// birth date (and the mother's first name), and the offer of what they found, through the
// duplicates viewer (TfrmMostra_Pacientes_Encontrados).
//
// Names are compared by their phonetic keys (u_fonetica.h): the first word of the name,
// made a search key, must begin the stored key. Every value travels as a query parameter.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A statement of the patient record's query (TCadsocial's base text) with its parameters.
struct TConsultaPaciente {
    QString Sql;
    QVariantMap Parametros;
};

// The search key of a name's first word ("MARIA" of "MARIA DA SILVA"), what its stored
// keys begin with.
QString ChavePrimeiroNome(const QString &Nome);
// Patients whose name begins alike and who were born that day.
TConsultaPaciente ConsultaNascimentoParecido(const QString &Nome, const QDate &Nascimento);
// The same, whose mother's name also begins with the first word of Mae.
TConsultaPaciente ConsultaMaeParecida(const QString &Nome, const QDate &Nascimento, const QString &Mae);

// What an offer found: whether the statement returned rows, whether the user chose to see
// them, and the first row's patient.
struct TDuplicadosAchados {
    bool Achou = false;
    bool Viu = false;
    QVariant PrimeiraMatricula;
};

// Runs the statement; when it finds rows, asks Pergunta (BLOCKS until answered; a blank
// Pergunta asks nothing) and, on Yes, shows them in the session's duplicates viewer
// captioned Titulo (BLOCKS until it closes). With Importar the viewer's "Importar" may fill
// the main data module's patient being entered; a caller whose record is another dataset
// passes false.
TDuplicadosAchados OfereceDuplicados(const TConsultaPaciente &Consulta, const QString &Pergunta, const QString &Titulo,
                                     bool Importar = true);
