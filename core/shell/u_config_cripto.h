#pragma once
// The cipher keys of the installation. They are read from the settings file at start
// and never written in the source: the portal key must equal the portal's and the
// password key must stay the one the stored passwords were written with.
// Section [Criptografia] of the settings file (see config/criptografia.exemplo.ini):
//   ChaveGeral      the general key (four punctuation characters): user code of the portal parameter
//   ChavePortal     the portal key (eight upper-case letters): the portal's user parameter
//   ChaveSenha      the password key (five lower-case letters): USUARIOS.SENHA
//   ChaveRelatorio  the report key (eleven upper-case letters): report-program jobs
// A missing key stays empty, and the cipher then refuses to work instead of using a
// guessed key.

#include <QString>
#include <QStringList>

class TArquivoIni;

struct TConfigCripto {
    QString ChaveGeral;
    QString ChavePortal;
    QString ChaveSenha;
    QString ChaveRelatorio;

    // The keys that are set, for the error translation to mask (RegistraSegredos).
    QStringList Segredos() const;

    static TConfigCripto LeIni(const TArquivoIni &ini);
    static TConfigCripto LeArquivo(const QString &caminho);
};
