#pragma once
// Settings of the external report program and of the document converter, read once at
// start from the installation's settings file and then only read (the copy handed out
// is taken under a lock, so sessions on many threads share it safely).
//
// Section [ProgramaRelatorios] (see app/bancosangue.exemplo.ini):
//   Pasta              folder holding both programs (relative: from the settings file's
//                      folder); every program runs from here and nowhere else
//   ArquivoRelatorios  file name of the report program
//   ArquivoConversor   file name of the converter
//   TempoLimiteMs      how long a program may run before it is stopped
//   LimiteSaida        bytes of a program's answer that are read; the rest is discarded
//   EnderecoGerenciadorLayout  http(s) address of the download of the report program's
//                      layout manager, offered by the layout chooser; empty: not offered
// Section [Criptografia]: ChaveRelatorio (the report program's key) and ChaveConversor
// (the converter's key). Both must equal the keys the installed programs were given;
// they are secrets and are never written anywhere.

#include <QString>
#include <QStringList>

#include <stdexcept>

class TArquivoIni;

// A setting that cannot be used; the message says which and why.
class EConfigProgramas : public std::runtime_error {
public:
    explicit EConfigProgramas(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct TConfigProgramas {
    QString Pasta;
    QString ArquivoRelatorios = QStringLiteral("vivididode.exe");
    QString ArquivoConversor = QStringLiteral("Torvix.exe");
    int TempoLimiteMs = 120000;
    qint64 LimiteSaida = 65536;
    QString EnderecoGerenciadorLayout;
    QString ChaveRelatorio;
    QString ChaveConversor;

    // The converter can be offered: folder, file and key are all set.
    bool ConversorConfigurado() const;
    // The keys that are set, for the error translation to mask.
    QStringList Segredos() const;

    // Throws EConfigProgramas for a time limit or output cap that is not a positive number,
    // and for a download address that is not an http or https address.
    static TConfigProgramas LeIni(const TArquivoIni &ini, const QString &pastaBase);
};

// The process's settings; empty (nothing installed) until DefineConfigProgramas.
TConfigProgramas ConfigProgramas();
void DefineConfigProgramas(const TConfigProgramas &config);
