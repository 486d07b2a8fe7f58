#pragma once
// The national patient register's reply to a patient query, read into candidates (the
// rows of the query screens' cdsLista). A pure function: the two look-ups of local tables
// it needs (the municipality of a national code, the neighbourhood of a name) are handed
// in, and their values reach the database only as query parameters.
//
// The reply is HL7 v3 in SOAP 1.2. Each registrationEvent (the child of a "subject") is a
// candidate; from its patientPerson come the name, gender, birth date, phones, e-mail,
// address, card numbers and CPF (asOtherIDs) and the parents named (personalRelationship).
// A candidate without a birth date is dropped. What is read first wins, except the phones
// and the second parent, where the later replaces the earlier; card numbers are kept in
// order of appearance, distinct, five at most; phone numbers containing "33152425" (the
// register's placeholder) are ignored.
//
// Safety: a document with a DTD is refused (no entity of the reply is ever expanded); a
// SOAP fault is the SOAP 1.2 envelope namespace's "Fault" under any prefix, told once.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct TCandidatoCNS {
    QDate Nascimento;
    QString Cpf;  // "000.000.000-00"
    QString Sexo; // one letter
    QString Nome;
    QString CdMunicipio; // of the local CADMUN; empty when the reply's code is unknown
    QString CdBairro;    // of the local REGIAO; empty when not found
    QString Municipio;   // "NAME-UF"
    QString Cep;         // "00000-000"
    QString Nacionalidade;
    QString Numero;
    QString Endereco;
    QString Tipo;                 // street type
    QString Bairro;               // the neighbourhood's name as the register gives it
    QString Filiacao1, Filiacao2; // "Mãe" and "Pai" on the screens
    QString Cns[5];
    QString Fone, Fone2, Celular;
    QString Email;
};

enum class TSituacaoRespostaCNS {
    Candidatos,           // read: the list may be empty
    CredenciaisRecusadas, // "As credenciais informadas ..."
    Falha,                // a SOAP fault
    NaoXml,               // not a document we read (a DTD in it too)
};

struct TRespostaCNS {
    TSituacaoRespostaCNS Situacao = TSituacaoRespostaCNS::Candidatos;
    QList<TCandidatoCNS> Candidatos;
    QString Erro; // NaoXml: why
};

struct TMunicipioCNS {
    QString Codigo; // CD_MUNICIPIO
    QString Nome;   // MUNICIPIO + "-" + UF
};

struct TConsultasCNS {
    // The first municipality whose code begins with the national code given.
    std::function<std::optional<TMunicipioCNS>(const QString &Codigo)> Municipio;
    // The code of the neighbourhood of that name in that municipality; empty when none.
    std::function<QString(const QString &Nome, const QString &CdMunicipio)> Bairro;
};

TRespostaCNS LeRespostaCNS(const QByteArray &Resposta, const TConsultasCNS &Consultas);
