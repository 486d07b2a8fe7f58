#pragma once
// What a package holds, read from the archive program's technical listing (`7zz l -slt`)
// before anything is extracted, and the rules an uploaded package must pass: only regular
// files, bare names of letters, digits, "_", "-" and "." (no folders, no "..", no drive),
// of the expected kinds, no name twice (letter case ignored: the desktop editor runs on
// Windows), at most a number of entries and of bytes unpacked.
//
// The listing is read strictly: an entry is a block of "Key = Value" lines; a block that
// repeats a key, lacks its path or size, or a line of another shape makes the whole
// listing unreadable, so a name crafted to look like listing lines is refused instead of
// misread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Why a package was not taken in (Nenhuma: it was).
enum class TRecusaPacote {
    Nenhuma,
    PastaExistente, // the target folder exists already
    Ilegivel,       // wrong password, damaged archive, not a 7z archive
    ProgramaFalhou, // the archive program did not start, or passed its time or output limit
    Vazio,
    EntradasDemais,
    BytesDemais,
    NomeRecusado,
    TipoRecusado,
    NaoArquivoComum, // a folder, a link or another special item
    NomeRepetido,
    ConteudoDivergente, // the files extracted are not the ones listed
};

// The reason in words, for logs and messages.
QString TextoRecusa(TRecusaPacote recusa);

struct TEntradaPacote {
    QString Nome;
    qint64 Tamanho = 0;
};

struct TListaPacote {
    TRecusaPacote Recusa = TRecusaPacote::Nenhuma;
    QString Detalhe; // the entry refused, when there is one
    QList<TEntradaPacote> Entradas;
};

// `tipos`: the accepted extensions without the dot ("XML", "RTM"), letter case ignored.
TListaPacote ConfereListagem(const QByteArray &listagem, const QStringList &tipos, int maxEntradas, qint64 maxBytes);
