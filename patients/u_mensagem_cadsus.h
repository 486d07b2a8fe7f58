#pragma once
// The request of a patient query to the national patient register (the register behind
// the "Cartão SUS"): an HL7 v3 PRPA_IN201305UV02 interaction in a SOAP 1.2 envelope, UTF-8
// without an XML declaration, and the token of its certificate way. Pure functions: they
// read nothing and send nothing (u_servico_cadsus.h sends).
//
// Two ways reach the register: "credentials" puts the municipality's user name and
// password in a WS-Security user-name token of the envelope's header (no nonce, no
// creation time: the register does not ask for them); "certificate" sends no header, the
// token of the token service travelling in the HTTP header instead.
//
// What the user typed reaches the message only as escaped element text or attribute
// values: no input can add an element.

#include <QByteArray>
#include <QString>

// The roots of the person identifiers the register's messages carry and its replies give.
inline const QString RaizCpf = QStringLiteral("2.16.840.1.113883.13.237");
inline const QString RaizCns = QStringLiteral("2.16.840.1.113883.13.236");

enum class TViaCNS {
    Credenciais, // TfrmPesq_Paciente_CNS
    Certificado, // TfrmPesq_Paciente_CNS_Certificado
};

// The query screen's inputs as typed.
struct TFiltroCNS {
    QString Nome;
    QString NomeMae;
    QString Cpf;        // with or without its mask
    QString Cns;        // the national health card number
    QString Nascimento; // "dd/mm/yyyy"; empty, an empty mask or the zero date: none
};

struct TCredenciaisCNS {
    QString Usuario;
    QString Senha;
};

// The parameter list (the children of parameterList) for the inputs, in the order the
// register reads them:
//   1. a CPF alone (10 digits get a leading "0");
//   2. else a card number alone;
//   3. else, by name (trimmed; the certificate way upper-cases it too), mother's name and
//      birth date: the credentials way sends birth date and name, birth date and mother,
//      name and mother, or all three (birth date, name, mother); the certificate way with a
//      birth date sends it, then the name and the mother when given, and without one the
//      name and the mother.
// The birth date goes as "YYYYMMDD" (the certificate way adds "000000"), or as an empty
// value when it is not a date. Empty when the inputs make no query.
QString ParametrosCNS(const TFiltroCNS &Filtro, TViaCNS Via);

// The certificate way's whole request around a parameter list.
QByteArray MontaEnvelopeCNS(const QString &Parametros);
// The credentials way's whole request: the envelope with the user-name token.
QByteArray MontaEnvelopeCredenciaisCNS(const QString &Parametros, const TCredenciaisCNS &Credenciais);

// The token of the token service's reply: a JSON object's string member "token", or, in
// any other text, what lies between the first two double quotes from the seventh character
// after the first "token". Empty when there is none.
QString ExtraiTokenCNS(const QByteArray &Resposta);
