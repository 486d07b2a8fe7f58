#pragma once
// TclRep: the client of the external report program and of the document converter,
// programs installed beside the server that we only start and read. Class operations
// only; nothing is kept between calls.
//
// A program always runs from the configured folder (TConfigProgramas::Pasta) with its
// file and exactly one argument, the job, through QProcess: no shell, so no job text can
// change what runs. Standard output and errors are read together, up to the configured
// cap, and decoded as UTF-8 (bad bytes become U+FFFD).
//
// Blocking: with Esperar the calling thread (the session's) waits in QProcess's own
// waits, without an event loop, so no other event of the session runs meanwhile; the
// wait ends at the configured time limit, when the program is killed. Without Esperar
// the program is started on its own and the call returns at once.
//
// The job travels on the program's command line, as the programs require; it is never
// logged, and neither are the keys.

#include "reports/u_json_trabalho.h"

#include <QString>

#include <stdexcept>

// Output kinds of the converter; the text of each is what the converter receives.
enum class _torvix { DOC, XLS, TXT, HTML, PDF, MERGE, COMPRESS };

enum class TSituacaoPrograma {
    Concluido,      // ended by itself; Saida holds what it wrote
    NaoIniciado,    // missing, not executable, or the folder is not set
    TempoEsgotado,  // killed at the time limit
    EmSegundoPlano, // started without waiting
};

struct TExecucaoPrograma {
    TSituacaoPrograma Situacao = TSituacaoPrograma::NaoIniciado;
    QString Saida;
};

// The report program could not do the job; the text is for the user.
class ESrvReports : public std::runtime_error {
public:
    explicit ESrvReports(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

class TclRep {
public:
    TclRep() = delete;

    static QString getTipo(_torvix Tipo);

    // Runs the report program for the job. A job without a "ProtocoloImpressao", or with
    // an empty one, gets a new unique protocol as its first member; the protocol is
    // returned so the caller fetches exactly this job's result row. Throws ESrvReports
    // when the program is not installed, cannot start or runs past the time limit, and
    // ECriptografia when the report key is not set.
    static QString getSrvReports(TJsonTrabalho Parametros, bool Esperar = true);

    // Runs the converter for the job. Resultado is "OK" when the converter's answer,
    // trimmed, starts with "ok" in any case; otherwise the trimmed answer, empty when the
    // converter is not configured, did not start or did not answer in time.
    static void getTorvix(const TJsonTrabalho &Parametros, QString &Resultado, bool Esperar = true);

    // Starts Programa with the single argument Argumento in the folder Pasta.
    static TExecucaoPrograma runProgramWithPipe(const QString &Programa, const QString &Argumento, const QString &Pasta,
                                                bool Esperar);

    // The converter's encoding: each 16-bit character of Texto XOR the key character at the
    // same position (the key repeated), each code in upper-case hex of at least two digits
    // (three or four above 255). An empty key gives an empty text.
    static QString scrambleParamsHex(const QString &Texto, const QString &Chave);

    // The command-line arguments of the two programs for a job.
    static QString ArgumentoRelatorio(const TJsonTrabalho &Parametros, const QString &Chave);
    static QString ArgumentoConversor(const TJsonTrabalho &Parametros, const QString &Chave);

    // The file to run for program Arquivo of folder Pasta. A program that carries a version
    // runs from a copy named with the version's digits ("Torvix.exe" 2.1.0.15 ->
    // "Torvix21015.exe"), made once per version and kept, so a new version dropped into the
    // folder never replaces a file another session is running. The copy is written under a
    // temporary name and renamed, so no session runs a half-written file. A program without
    // a version (every Linux program) runs as it is.
    static QString ArquivoParaExecutar(const QString &Pasta, const QString &Arquivo);

    // Where versions come from: by default no file has one.
    using TLeitorVersao = QString (*)(const QString &arquivo);
    static void DefineLeitorVersao(TLeitorVersao leitor);
};
