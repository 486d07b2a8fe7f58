#pragma once
// web::WebcamCapture: the camera of the user's own computer as a control. The page asks
// the browser for the camera (video only; browsers give it only to pages served over
// HTTPS or from the loopback address), plays it in a 320 x 240 picture, and on "Tirar
// foto" freezes the current frame, encodes it as JPEG and sends it to the server in
// chunks, as a file upload travels (one message could not hold it). The camera is
// released when the control's window closes.
//
// The server takes the still only when it decodes as a JPEG picture and is no larger than
// the cap; otherwise nothing is kept and `failed` tells why in Portuguese. `captured` runs
// with the picture's bytes as they came.

#include "platform/web/upload.h"

namespace web {

class WebcamCapture : public FileUpload {
public:
    WebcamCapture();

    QString kind() const override { return QStringLiteral("webcam"); }

    static constexpr int Largura = 320;
    static constexpr int Altura = 240;

    base::Signal<const QByteArray &> &captured() { return m_captured; }

    void writeProperties(QJsonObject &out) const override;

private:
    base::Signal<const QByteArray &> m_captured;
};

} // namespace web
