/*
 * Sets up an upload capped at 512 KB for one JPEG still, reads each received file back, and fires
 * m_captured with its bytes if they decode.
 */
#include "platform/web/webcam.h"

#include <QFile>
#include <QImage>
#include <QJsonObject>

namespace web {

WebcamCapture::WebcamCapture()
{
    setText(QStringLiteral("Tirar foto"));
    setAccept(QStringLiteral("image/jpeg"));
    // A 320 x 240 JPEG is a few tens of kilobytes at any quality a browser gives.
    setMaxBytes(512 * 1024);
    uploaded().connect([this](const UploadedFile &still) {
        QFile arquivo(still.path);
        QByteArray bytes;
        if (arquivo.open(QIODevice::ReadOnly))
            bytes = arquivo.readAll();
        // The file is removed whether or not the picture is valid; one that could not be opened
        // leaves bytes empty, which fails to decode.
        arquivo.close();
        arquivo.remove();
        if (QImage::fromData(bytes, "JPEG").isNull()) {
            failed().fire(QStringLiteral("A imagem da câmera não é uma imagem JPG válida."));
            return;
        }
        m_captured.fire(bytes);
    });
}

void WebcamCapture::writeProperties(QJsonObject &out) const
{
    FileUpload::writeProperties(out);
    out["width"] = Largura;
    out["height"] = Altura;
}

} // namespace web
