/*
 * Takes one still from the camera control and hands it over through a file in the session's cache
 * folder. The control's captured signal leads to FotoTirada, which stores the bytes and then
 * closes the form with OK; Foto later reads the same path back, so it works without the form.
 */
#include "patients/f_webcam.h"

#include "core/registers/u_configura_formulario.h"
#include "core/routines/u_mensagens.h"
#include "platform/web/session.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString ArquivoDaFoto()
{
    web::Session *s = web::Session::current();
    return s ? s->cacheFolder() + QStringLiteral("/webcam.jpg") : QString();
}

} // namespace

TfrmWebCam::TfrmWebCam()
{
    setName(QStringLiteral("frmWebCam"));
    setText(QStringLiteral(" Capturar imagem usando WebCam"));
    setSize(344, 321);
    hfrWebCamPic = add<web::WebcamCapture>(QStringLiteral("hfrWebCamPic"));
    hfrWebCamPic->setHint(QStringLiteral("Câmera do computador"));
    hfrWebCamPic->captured().connect([this](const QByteArray &bytes) { FotoTirada(bytes); });
    hfrWebCamPic->failed().connect([](const QString &motivo) { MostraMensagem(motivo, TipoMensagem::Erro); });
    shown().connect([this] { ConfiguraFormulario(this); });
}

void TfrmWebCam::FotoTirada(const QByteArray &Bytes)
{
    // Written whole or not at all: the caller never reads half a picture.
    QSaveFile arquivo(ArquivoDaFoto());
    // The checks run left to right, so a short write never reaches commit and the picture of an
    // earlier capture stays in place. OK is set after the commit because it tells the caller that
    // the file is there.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(Bytes) != Bytes.size() || !arquivo.commit()) {
        MostraMensagem(QStringLiteral("Não foi possível guardar a foto da câmera."), TipoMensagem::Erro);
        return;
    }
    setModalResult(web::ModalResult::Ok);
}

QByteArray TfrmWebCam::Foto()
{
    QFile arquivo(ArquivoDaFoto());
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

TfrmWebCam *frmWebCam()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmWebCam>() : nullptr;
}
