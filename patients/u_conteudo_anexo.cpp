/*
 * Sorts an uploaded attachment into picture, PDF or refused, and turns that verdict into the
 * stored flag. The extension picks which check runs, and the leading bytes must then agree with
 * it; pictures must also decode. FlagDigital takes the verdict as its input.
 */
#include "patients/u_conteudo_anexo.h"

#include <QFileInfo>
#include <QImage>

namespace {

bool Jpeg(const QByteArray &Bytes)
{
    return Bytes.startsWith("\xFF\xD8\xFF");
}

bool Png(const QByteArray &Bytes)
{
    return Bytes.startsWith("\x89PNG\r\n\x1A\n");
}

bool Pdf(const QByteArray &Bytes)
{
    return Bytes.startsWith("%PDF-");
}

} // namespace

TConteudoAnexo ConteudoDoAnexo(const QString &NomeArquivo, const QByteArray &Bytes)
{
    const QString extensao = QFileInfo(NomeArquivo).suffix().toUpper();
    if (extensao == u"PDF")
        return Pdf(Bytes) ? TConteudoAnexo::Pdf : TConteudoAnexo::Recusado;
    if (extensao != u"JPG" && extensao != u"JPEG" && extensao != u"PNG")
        return TConteudoAnexo::Recusado;
    // The browser and the prints show it: it must decode whole, not only begin right.
    if (Jpeg(Bytes) && !QImage::fromData(Bytes, "JPEG").isNull())
        return TConteudoAnexo::Imagem;
    // The decoder is named explicitly, so bytes with a PNG signature are tried as PNG whatever
    // picture extension the name carries.
    if (Png(Bytes) && !QImage::fromData(Bytes, "PNG").isNull())
        return TConteudoAnexo::Imagem;
    return TConteudoAnexo::Recusado;
}

QString FlagDigital(TConteudoAnexo Conteudo)
{
    switch (Conteudo) {
    case TConteudoAnexo::Imagem: return QStringLiteral("I");
    case TConteudoAnexo::Pdf: return QStringLiteral("P");
    case TConteudoAnexo::Recusado: break;
    }
    // Recusado ends here with a null string.
    return {};
}
