#pragma once
// The archive routines of layout packages and report results, on the 7-Zip command-line
// program (see u_programa_7z.h for how it is run and why the password goes on its standard
// input).
//
// Compactar7z writes a 7z archive at level 9, every file under its bare name; with a
// password its contents and its list of names are encrypted (AES) with the package password.
// The archive is written aside and takes its name only when complete, so a failure leaves
// no half archive and an older file of that name as it was.
//
// Descompactar7z takes in an uploaded package. It lists the archive first and extracts only
// when every entry passes the rules of u_lista_pacote.h (regular files, bare names, the
// layout kinds XML and RTM, the entry and byte limits of the settings). It makes the target
// folder itself, which must not exist yet (a new folder per upload, so one upload never
// overwrites another's files), and afterwards checks that the folder holds exactly the
// listed files, as regular files of the listed sizes. On any refusal or failure it answers
// false and removes the folder with whatever got into it; the reason goes to the log and,
// when asked for, to `recusa`.
//
// CompactarZip writes a plain ZIP (no password, the program's default level): a file under
// its bare name, a folder with everything in it under the folder's last name.

#include "reports/u_lista_pacote.h"

#include <QString>
#include <QStringList>

struct TConfigLayout;

bool Compactar7z(const QStringList &arquivos, const QString &arquivo, bool comSenha, const TConfigLayout &config);
bool Descompactar7z(const QString &arquivo, const QString &pasta, bool comSenha, const TConfigLayout &config,
                    TRecusaPacote *recusa = nullptr);
bool CompactarZip(const QStringList &nomes, const QString &arquivo, const TConfigLayout &config);

// The last folder of a path, a trailing "/" or "\" ignored ("C:\a\b\" and "/a/b" give "b").
QString NomeUltimaPasta(const QString &caminho);
