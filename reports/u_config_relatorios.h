#pragma once
// Settings of the local prints, section [Relatorios] of the installation's settings file
// (see app/bancosangue.exemplo.ini):
//   AutorPdf   the author written into every PDF the report object prints
// Read once at start and then only read (the copy handed out is taken under a lock, so
// sessions printing on many threads share it safely).

#include <QString>

class TArquivoIni;

struct TConfigRelatorios {
    QString AutorPdf = QStringLiteral("Secretaria Municipal de Saúde");

    static TConfigRelatorios LeIni(const TArquivoIni &ini);
};

// The process's settings; the defaults until DefineConfigRelatorios.
TConfigRelatorios ConfigRelatorios();
void DefineConfigRelatorios(const TConfigRelatorios &config);
