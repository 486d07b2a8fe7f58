#pragma once
// TfrmAnexos_Paciente: the documents attached to one patient (identity papers, referrals,
// exam results): its metadata in DOCUMENTO_ANEXO (cdsAnexo), its content, a picture or a
// PDF file, in ANEXOS of the photo database (cdsImagem). The patient screen's "Anexos"
// opens it with Tag 1, the patient's number in edPaciente and name in edNome. It is the
// core's register screen over the patient's attachments: the list shows the type (a
// radiology requisition's attachment made by another module reads "RADIOLOGIA") and the
// note; the record page the type, the note and the content.
//
// "Carregar" takes a file from the user's computer (up to 5,120,000 bytes, refused by the
// server above that): a JPG, JPEG or PNG picture or a PDF document, decided by what the
// file holds (u_conteudo_anexo.h); anything else is refused with the format message and
// the content stays as it was. The upload keeps nothing under the user's file name: the
// received file is read and removed, and a PDF is shown from a file of the session's
// cache folder named by the screen. "Excluir" beside the content clears it; an attachment
// may be saved without content. The type comes from the session's list of types; "+"
// opens the type register and the list is read again when it closes.
//
// A save writes the metadata, then the content, as one (u_gravacao_anexo.h). The buttons
// follow the rights of "Cad_Anexos_Paciente".

#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/filtered_upload.h"
#include "platform/web/dbcontrols/url_frame.h"

class TfrmAnexos_Paciente : public TfrmCadastroBase {
public:
    static constexpr qint64 TamanhoMaximoAnexo = 5120000;

    TfrmAnexos_Paciente();

    // ---- list page ----
    web::Edit *edPaciente;
    web::Edit *edNome;
    // ---- record page ----
    web::DBLookupComboBox *dblID_TIPO_ANEXO;
    web::BitButton *btnBusca_Novo_TipoDocumento;
    web::DBEdit *dbeOBSERVACAO;
    web::BitButton *btnCarregar;
    web::BitButton *btnLimpar;
    web::PageControl *pgcArquivo;
    web::TabSheet *tsImagem;
    web::TabSheet *tsPDF;
    web::DBCheckBox *dbxCENTRALIZAR;
    web::DBCheckBox *dbxAJUSTAR;
    web::DBImage *dbiANEXO;
    web::URLFrame *fmeAnexo;
    web::FilteredUpload *uplAnexo;
    web::DataSource *dsImagem;

    // Loads the list of edPaciente's attachments (every attachment when it is blank).
    void CarregaAnexos();

    void btnCarregarClick();
    void uplAnexoCompleted(const web::FilteredUpload::Completed &Arquivo);
    void btnLimparClick();
    void btnBusca_Novo_TipoDocumentoClick();
    void dbxAJUSTARClick();
    void dbxCENTRALIZARClick();

protected:
    void PreparaTela() override;
    void AposMostrar() override;
    bool ConferePesquisa() override;
    void CarregaLista(const QString &Texto) override;
    void CarregaRegistro() override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    bool ConfereRegistro() override;
    TListaDataSets PreparaGravacao() override;
    int Grava(const TListaDataSets &Datasets) override;
    TListaDataSets PreparaExclusao() override;
    int GravaExclusao(const TListaDataSets &Datasets) override;
    void FechaEdicao() override;

private:
    // The image page or the PDF page, as the metadata's kind says, showing the content.
    void MostraConteudo();
    // The PDF's bytes in a new file of the session's cache folder (the one shown before is
    // removed); empty when it could not be written.
    QString ArquivoPdf(const QByteArray &Bytes);
    bool Editando() const;

    QString m_pdfMostrado;
};

TfrmAnexos_Paciente *frmAnexos_Paciente();
