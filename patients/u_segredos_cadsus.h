#pragma once
// The municipality's secrets for the national patient register, read from its settings
// row (DADOSMUNICIPIOS) by the query screens alone, each time they need them, with
// queries of their own: the session's copy of the settings row (cdsCliente) and every
// print pipeline go without them, and nothing here is logged, shown or written to a file.
//
// The certificate counts only while its expiry text (CR_VENCIMENTO, "dd/mm/yyyy") lies
// after today: on its last day it is not used any more.

#include "patients/u_mensagem_cadsus.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The credentials way's user name and password (blank when not set).
TCredenciaisCNS CredenciaisCadsus();

struct TCertificadoCadsus {
    QByteArray Arquivo; // the PKCS#12 file
    QString Senha;
    QString Id; // the thumbprint the settings expect
    QString CpfCnpj;
};
// The institution's certificate, when the settings row has one that counts.
std::optional<TCertificadoCadsus> CertificadoCadsus();

// Which query screen a caller opens: the certificate one when the settings row's
// certificate counts and (the patient screen) its FLG_CNS_BARRAMENTO is not "D".
bool UsaCertificadoCadsus(bool RespeitaBarramento);
