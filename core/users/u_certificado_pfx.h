#pragma once
// The digital certificate of a user, read from a PKCS#12 (PFX) file as uploaded: the data
// the users register keeps of it (type, thumbprint, issuer, expiry, serial number, the
// holder's name and tax number). Reading needs only the file's bytes and its password;
// nothing is written to disk and neither the password nor the bytes are logged or kept.
//
// Files exported by older tools use RC2 and 3DES, which OpenSSL 3 offers only through its
// "legacy" provider. The reader loads that provider into an OpenSSL context of its own, so
// the rest of the process (Qt Network's TLS) keeps OpenSSL's defaults. Safe to call from
// any session thread at the same time.

#include <QByteArray>
#include <QString>

#include <optional>

struct TDadosCertificado {
    QString Tipo;          // "A1": a certificate kept in a file
    QString Id;            // SHA-1 thumbprint of the certificate, upper-case hex, no separators
    QString Certificadora; // the issuer's common name
    QString Vencimento;    // notAfter in UTC as "dd/mm/yyyy hh:mm:ss" (the column is text)
    QString Serial;        // serial number, upper-case hex, two digits per byte
    QString NomeRazao;     // the holder's name: the subject's CN before any ":"
    QString CpfCnpj;       // the holder's CPF or CNPJ, digits only; empty when it carries none
};

// The holder's certificate (the one that goes with the private key) of a PKCS#12 file's
// bytes opened with `senha`; nullopt when the bytes are not such a file, the password does
// not open it, or it holds no certificate with its key.
//
// CpfCnpj comes from the subjectAltName's otherName of a company (2.16.76.1.3.3: the CNPJ)
// or of a person (2.16.76.1.3.1: a birth date of 8 digits, then the CPF); a certificate
// without them may carry the number after ":" in its CN ("NOME DA PESSOA:12345678901").
std::optional<TDadosCertificado> LeCertificadoPfx(const QByteArray &arquivo, const QString &senha);
