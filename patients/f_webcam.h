#pragma once
// TfrmWebCam (" Capturar imagem usando WebCam"): a small window whose whole area is the
// camera of the user's computer (web::WebcamCapture). "Tirar foto" sends the still to the
// server, which keeps it, as a JPEG picture, in the session's own cache folder under
// "webcam.jpg" (each session has its own, a second capture replaces the first) and
// closes the window with OK; the patient screen then takes the picture from there.
// Closing the window otherwise gives Cancel and leaves the file as it was. A still that is
// not a JPEG picture, or too large, is refused with a message and nothing is written.
//
// The session's instance is made for one capture and freed when it closes.

#include "platform/web/form.h"
#include "platform/web/webcam.h"

class TfrmWebCam : public web::Form {
public:
    TfrmWebCam();

    web::WebcamCapture *hfrWebCamPic;

    // The session's last capture ("webcam.jpg" of its cache folder); empty when none.
    static QByteArray Foto();

private:
    void FotoTirada(const QByteArray &Bytes);
};

// The session's instance.
TfrmWebCam *frmWebCam();
