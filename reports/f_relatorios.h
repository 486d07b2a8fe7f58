#pragma once
// TfrmRelatorios: the layout manager (".: Gerenciador de Relatórios"). Lists the stored
// layouts of one report origin (table RELATORIO through the main data module's
// cdsRelatorio, sorted by description) and lets the user mark defaults ("Padrão"), go back
// to the screen's built-in template ("Original"), create a layout from the report's current
// template, copy, rename and delete layouts, download a layout as a package and upload an
// edited package as a new layout or over the selected one. Every change is applied at
// once through AplicaAtualizacoes, so each leaves its audit row; nothing waits for a save.
//
// What enters RELATORIO from a package is a template this system's engine has read: the
// package is extracted safely (u_compactacao.h) into a folder of its own that goes
// afterwards, its header must name this report and origin, and its template is loaded
// into the screen's report before it is stored.
//
// The report object fills the fields below and shows the session's instance modally
// (frmRelatorios()); the session frees it when it closes. Prompts and questions block the
// handler; the upload does not: its completion carries on with the package.

#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/filtered_upload.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "reports/u_relatorio_emprestado.h"

#include <optional>

class TReportClassLocal;

class TfrmRelatorios : public web::Form {
public:
    TfrmRelatorios();

    // ---- set by the report object before showing ----
    QString _Nome;                        // the title handed over
    QString _Origem;                      // the report origin whose layouts are listed
    report::Report *_Original = nullptr;  // the screen's report
    report::Report *_Relatorio = nullptr; // the same: source of "Novo", target of "Salvar em Arquivo"
    TRelatorioEmprestado _Componente;     // the report as a component: name, owner, pipelines
    QString _DescricaoRelatorio;          // the title of the packages written
    TReportClassLocal *_REL = nullptr;    // the session's report object
    // ---- kept by the screen ----
    base::Component *_FormRelatorio = nullptr; // the report's owner
    QString _Arq7z;                            // the uploaded package
    QString _DestUpload;                       // the folder it arrived in (the session's cache folder)

    web::Label *lblSelecione;
    web::DataSource *dsRelatorio;
    web::DBGrid *dbgModelos;
    web::Image *imgChecked;
    web::Image *imgUnChecked;
    web::Panel *pnBotoes;
    web::Button *btnPadrao;
    web::Button *btnOriginal;
    web::MenuButton *btnOpcoes;
    web::PopupMenu *pmOpcoes;
    web::MenuItem *Renomeart1;
    web::MenuItem *Novo1;
    web::MenuItem *Copiar1;
    web::MenuItem *Excluir1;
    web::MenuItem *SalvaremArquivo1;
    web::MenuItem *CarregardeArquivo1;
    web::Button *btnSair;
    web::Label *urlDownload;
    web::FilteredUpload *UniUpload;

    void UniFormShow();
    void AbrirModelos();
    // The key of a new layout: the description without accents, blanks as "_", followed by
    // the time ("SSNNHHYYYYMMDD"), 20 characters in upper case. When that key is taken the
    // description gives way to the time and then to a counter, so a new key is always free.
    QString GeraNomeLayout(const QString &Descricao);

    void btnPadraoClick();
    void btnOriginalClick();
    void Renomeart1Click();
    void Novo1Click();
    void Copiar1Click();
    void Excluir1Click();
    void SalvaremArquivo1Click();
    void CarregardeArquivo1Click();
    void UniUploadCompleted(const web::FilteredUpload::Completed &Arquivo);
    void urlDownloadClick();
    void btnSairClick();

private:
    enum class TCarga { Nenhuma, Novo, Substituir };

    // Prompts until a text that is not blank is accepted; nullopt when cancelled.
    std::optional<QString> PedeNome(const QString &Rotulo);
    // Appends and posts a layout row of the origin, not a default.
    void AcrescentaLayout(const QString &Descricao, const QByteArray &Layout);
    // Applies cdsRelatorio; true when everything was saved.
    bool Aplica();
    void ImportaPacote(TCarga Carga);
    // The template file, read by the engine into the screen's report and saved again:
    // the bytes to store. Throws when the engine cannot read it.
    QByteArray ModeloLido(const QString &Arquivo);

    TCarga m_carga = TCarga::Nenhuma;
    QString m_nomeSubstituido; // NOME of the row "Substituir" replaces
};

// The session's instance (made when it has none).
TfrmRelatorios *frmRelatorios();
