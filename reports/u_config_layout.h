#pragma once
// Settings of layout packages, section [Layout] of the installation's settings file (see
// app/bancosangue.exemplo.ini):
//   SenhaPacote        the password of layout packages (14 lower-case letters); packages
//                      written and read by this installation and by the desktop layout
//                      editor it works with use the same value. Never in the source: a
//                      missing password stays empty; no package is then written (the
//                      archive routine refuses it and logs why, rather than write one
//                      without a password), and a package taken in is read without one,
//                      so an encrypted package is refused as unreadable.
//   MaxEntradasPacote  at most this many files in a package taken in (default 64)
//   MaxBytesPacote     at most this many bytes unpacked from one package (default 50 MB)
//   MaxLinhasDados     rows written to each data file of a package (default 100): the
//                      package serves only to preview the layout
//   TempoLimite7z      seconds a run of the archive program may take (default 120)
//   Programa7z         the 7-Zip command-line program (default /usr/bin/7zz)
//   UrlEditorLayout    where users download the desktop layout editor (an http or https
//                      address); empty: the layout manager offers no download
// A number that is not a positive integer, or an editor address that is not http or https,
// is refused with EConfigLayout. Read once at start; the copy handed out is taken under a
// lock, so sessions on many threads share it safely.

#include <QString>
#include <QStringList>

#include <chrono>
#include <stdexcept>

class TArquivoIni;

class EConfigLayout : public std::runtime_error {
public:
    explicit EConfigLayout(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct TConfigLayout {
    QString SenhaPacote;
    int MaxEntradas = 64;
    qint64 MaxBytes = 50 * 1024 * 1024;
    int MaxLinhasDados = 100;
    std::chrono::milliseconds TempoLimite = std::chrono::seconds(120);
    QString Programa7z = QStringLiteral("/usr/bin/7zz");
    QString UrlEditorLayout;

    // The package password when set, for the error translation to mask.
    QStringList Segredos() const;

    static TConfigLayout LeIni(const TArquivoIni &ini);
};

// The process's settings; the defaults (no package password) until DefineConfigLayout.
TConfigLayout ConfigLayout();
void DefineConfigLayout(const TConfigLayout &config);
