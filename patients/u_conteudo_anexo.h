#pragma once
// What an uploaded attachment is, decided by its bytes and not by its name alone: a
// picture (JPEG or PNG that decodes) or a PDF document. The name's extension only says
// which of the two kinds the user meant: a JPEG named ".png" is still a picture, but a
// PDF named ".jpg", a TIFF, or any file renamed to a picture's extension is refused. The
// extension is compared without regard to case (".JPEG", ".Pdf").

#include <QByteArray>
#include <QString>

enum class TConteudoAnexo {
    Recusado, // neither a picture nor a PDF of the kind its name says
    Imagem,   // FLAG_DIGITAL "I"
    Pdf,      // FLAG_DIGITAL "P"
};

TConteudoAnexo ConteudoDoAnexo(const QString &NomeArquivo, const QByteArray &Bytes);

// The stored flag of each kind ("I", "P"); empty for a refused one.
QString FlagDigital(TConteudoAnexo Conteudo);
