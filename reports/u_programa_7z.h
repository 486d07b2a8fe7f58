#pragma once
// One run of the 7-Zip command-line program (7zz): started with an argument list (no
// shell), its standard input written and closed, stopped at the time limit, its output
// kept up to a cap. The caller's thread blocks until the program ends or is stopped; no
// event loop runs meanwhile.
//
// Passwords travel on standard input ("-p" with no value makes 7zz read it there, and 7zz
// asks there for the password of an encrypted archive), never in the arguments, which any
// user of the machine can read in the process list. Errors go to standard output (-bse1),
// so nothing waits on a pipe nobody reads.

#include <QByteArray>
#include <QStringList>

struct TConfigLayout;

struct TExecucao7z {
    bool Concluida = false; // ran to its end within the limits, with exit code 0
    bool Iniciada = false;
    bool TempoEsgotado = false;
    bool SaidaExcedida = false;
    QString Erro; // why it did not conclude, for the log
    QByteArray Saida;
};

// `senha` empty: standard input is closed at once.
TExecucao7z Executa7z(const TConfigLayout &config, const QStringList &argumentos, const QString &senha,
                      qint64 limiteSaida = 1024 * 1024);
