#pragma once
// TfrmUsuarios: the users register. Users and profiles are rows of USUARIOS (a profile has
// FLG_PERFIL "S"); here existing users get their name, post, profile, the rights on the
// options of the module's menu (TGradeDireitos), their radiology-professional link,
// working hours and digital certificate, and a forced password change at their next
// login ("Bloquear Senha"). The list shows users and profiles that may enter the module
// (they hold its module option), inactive users (no password) in grey, the others in
// their profile's colour; "Imprimir" hands the last search to the users listing.
//
// The main form hands it the top menu and the module code (TTelaDireitos) and shows it
// modally. Only the module code "MENU" shows the controls that make and delete users,
// type passwords, set the "Ativo" box, edit the accessible units and link health and
// laboratory professionals; this system opens it with "BS", where they stay hidden and
// do nothing.
//
// Passwords: the stored password (SENHA) stays on the server. No control shows it, the
// list keeps it only to paint and filter its rows, and a save never writes it: it keeps
// the stored bytes exactly as other modules and the portal wrote them. It is deciphered
// only to hand it to the document service after a save (u_envio_senha.h). A user with a
// profile takes the profile's rights: saving him deletes his own rights rows of the
// module in the same transaction as the rest of the save.
//
// Certificates: a PFX file sent through uplArquivo is read on the server under the
// password the prompt asks for (neither is kept anywhere) and fills the user's
// certificate row, file included (f_usuarios_certificado.cpp).
//
// Everything else is the register pattern of TfrmCadastroBase; everything runs on the
// session's thread, and the prompt and the questions block the handler that asks.

#include "core/registers/f_cadastro_base.h"
#include "core/users/u_grade_direitos.h"
#include "core/users/u_tela_direitos.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/filtered_upload.h"

#include <QVariantMap>

class TfrmUsuarios : public TfrmCadastroBase, public TTelaDireitos {
public:
    TfrmUsuarios();

    // The last search as the users listing runs it again: the query and its parameters.
    struct TPesquisa {
        QString SQL;
        QVariantMap Parametros;
    };
    TPesquisa vPesquisa;

    // ---- top bar and list page (besides the base's) ----
    web::BitButton *btnBloquear;
    web::Label *lblFiltro;
    web::ComboBox *cbFiltro;
    // ---- record page ----
    web::CheckBox *chAtivo;
    web::DBEdit *dbeNOME;
    web::DBEdit *dbeNOMECOMPLETO;
    web::Label *lblSenha;
    web::Edit *edSenha;
    web::Label *lblConfirma;
    web::Edit *edConfirma;
    web::DBEdit *dbeDE_CARGO;
    web::Panel *pnPerfil;
    web::DBLookupComboBox *dblCD_PERFIL;
    web::BitButton *btnRemoverPerfil;
    web::DBCheckBox *dbePERMITE_PUBLICAR_REL;
    web::DBEdit *dbeCPF;
    web::DBEdit *dbeEMAIL;
    web::PageControl *pgcPermissoes;
    // Accessible units ("MENU" only).
    web::TabSheet *tsUnidades;
    web::DBGrid *dbgUnidades;
    web::BitButton *btnTodasUnidades;
    web::BitButton *btnNenhumaUnidade;
    // Rights.
    web::TabSheet *tsPermissoes;
    web::DBGrid *dbgPermissoes;
    web::BitButton *btnTodasAcoes;
    web::BitButton *btnNenhumaAcao;
    // Links: radiology; health and laboratory professionals ("MENU" only).
    web::TabSheet *tsVinculos;
    web::DBEdit *dbeCD_PROF_RX;
    web::BitButton *btnBusca_Profissional_Rx;
    web::DBEdit *dbePROFISSIONAL_RX;
    web::Label *lblVinculoAmbulatorio;
    web::DBEdit *dbeCD_MEDICO;
    web::BitButton *btnBuscaProfissional;
    web::DBEdit *dbeMEDICO;
    web::Label *lblVinculoLaboratorio;
    web::DBEdit *dbeCD_PROF;
    web::BitButton *btnBuscaProfLaboratorio;
    web::DBEdit *dbePROFISSIONAL;
    // Digital certificate.
    web::TabSheet *tsCertificado;
    web::DataSource *dsUser_Cert;
    web::DBEdit *dbeCR_NOME_RAZAO;
    web::DBEdit *dbeCR_SERIAL;
    web::DBEdit *dbeCR_CPF_CNPJ;
    web::DBEdit *dbeCR_VENCIMENTO;
    web::DBEdit *dbeCR_CERTIFICADORA;
    web::BitButton *btnLocalizarCertificado;
    web::BitButton *btnLimpaCertificado;
    web::FilteredUpload *uplArquivo;
    // Working hours.
    web::TabSheet *tsHorarioTrabalho;
    web::DBEdit *dbeHoraDe;
    web::DBEdit *dbeHoraAte;

    // ---- handlers ----
    void cbFiltroChange();
    void btnBloquearClick();
    void btnImprimirClick() override;
    void btnTodasAcoesClick();
    void btnNenhumaAcaoClick();
    void dblCD_PERFILChange();
    void btnRemoverPerfilClick();
    void btnBusca_Profissional_RxClick();
    void btnLocalizarCertificadoClick();
    void uplArquivoCompleted(const web::FilteredUpload::Completed &Arquivo);
    void btnLimpaCertificadoClick();

    // The largest certificate file taken: a PFX holds a few certificates and a key.
    static constexpr qint64 TamanhoMaximoCertificado = 64 * 1024;

protected:
    // The option under which the screen's buttons are granted: "Bs_Usuario" for "BS".
    QString OpcaoDireitos() const override;
    void PreparaTela() override;
    void AposMostrar() override;
    void CarregaLista(const QString &Texto) override;
    void MostraRegistro() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    TListaDataSets PreparaGravacao() override;
    void AposGravar() override;

private:
    // Build the record page's parts; the rights grid goes to the helper that fills it.
    void MontaDados();
    web::DBGrid &MontaPermissoes();
    void MontaVinculos();
    void MontaCertificado();
    void MontaHorario();
    // The lower pages' active page is one that shows.
    void AtivaPaginaVisivel();
    // The list row's user's units marked on the units grid.
    void MarcaUnidades();
    // The units grid written into the user's unit rows (cdsUsuUnid).
    void GravaUnidades(const QVariant &Codigo);
    // Reads the uploaded certificate under the prompted password into the user's row.
    void CarregaCertificado(const QString &Arquivo);

    TGradeDireitos m_direitos;
};

// The session's instance of the screen.
TfrmUsuarios *frmUsuarios();
