#pragma once
// TfrmRel_Paciente_Carteirinha (".: Emissão de Carteirinhas"): one ID card per patient of a
// range of record numbers (the rows of TCadsocial kind 10 at the current unit) or of a typed
// list, with the municipality's coat of arms, the patient's photo, identification and
// address, and a Code 39 bar code of NMATRICULA.
//
// Photos: when a card is drawn, cdsFotos is read again with the photo row of that card's
// patient only (photo database, TFotos kind 2; pipeline "ppFoto", u_pipeline_foto.h); the card shows FOTO2 when it holds
// data, else FOTO1, decoded as JPEG, else as any other picture format; a patient without a
// photo, or with one no format reads, gets an empty frame and the print goes on. The photo
// goes to the template's image "imgFoto", so a stored layout that keeps that name shows it
// too.
//
// Opened from the patient screen's print menu (u_impressao_pacientes.h).

#include "patients/u_impressao_pacientes.h"
#include "patients/u_pipeline_foto.h"

#include "platform/web/dbcontrols/datasource.h"

#include <memory>

class TfrmRel_Paciente_Carteirinha : public TfrmRel_Paciente_Base {
public:
    TfrmRel_Paciente_Carteirinha();

    data::ClientDataSet *cdsFotos;
    web::DataSource *dsFotos;

    void UniFormShow();
    void btnImprimirClick() override;
    void btnLayoutClick() override;

    // Reads the photo row of a patient into cdsFotos.
    void CarregaFoto(const QVariant &Numero);
    // The picture the card shows from the photo row: FOTO2, else FOTO1, as PNG or JPEG
    // bytes the engine draws; empty when neither holds a readable picture.
    QByteArray FotoDoCartao() const;

private:
    std::unique_ptr<TPipelineFotoPaciente> m_foto;
    // Reads the rows of the page into cdsRel; false after telling the user.
    bool CarregaDados(bool ParaLayout);
};

// The bytes of a stored photo as a picture the report draws: a JPEG as it is, any other
// format the image readers know converted to PNG, anything else empty.
QByteArray FotoLegivel(const QByteArray &Dados);
