#pragma once
// TuMM: the session's main module. The session makes it first, then the data modules in
// registration order (owned by it), then the main form; everything of the session goes
// with it when the session ends. It holds what every part of the session reads: who the
// user is, which module this is, where the databases are, the session's cache folder, the
// settings the session started with, and the report object `_REL` through which the
// three print routines print. Lives on the session's thread; reached through uMM().

#include "core/shell/u_config_modulo.h"
#include "core/shell/u_report_class.h"
#include "platform/web/module.h"
#include "platform/web/session.h"

#include <memory>

namespace fb {
class Transaction;
}

class TuMM : public web::Module {
public:
    TuMM();
    ~TuMM() override;

    // The transaction the save routine opened on the main connection and has not ended.
    fb::Transaction *TD = nullptr;
    bool _IntegradoVerqalis = false;
    QString _UrlVerqalis;
    std::unique_ptr<TReportClass> _REL;

    QString US_CODIGO;      // the user's code in decimal
    QString US_NOME;        // full name
    QString US_LOGIN;       // login name
    QString US_CARGO;       // job title
    QString US_CODIGO_CRIP; // the portal's CODIGO_CRIP deciphered
    QString US_SENHA;       // the document service's sign-in password; nothing sets it
    QString QVX_MODULO;     // "BS", set when the main form shows
    QString QVX_REPORTS;    // the report-program switch of the installation
    QString CAM_BANCO;
    QString CAM_LOG;
    QString CAM_FOTOS;
    QString CAM_SESSAO;        // the session's cache folder, with a trailing separator
    QString FB_Versao_Conexao; // the server's version text
    QString FB_Versao_Banco;   // the main database's on-disk structure name

    // The installation's settings as they were when the session started.
    const TConfigModulo &Config() const { return *m_config; }

    // Ends the session with `mensagem` on the end page of `pagina` and stops the running
    // handler (throws web::Abort): nothing else of the ending session runs.
    [[noreturn]] void Encerra(const QString &mensagem,
                              web::Session::EndPage pagina = web::Session::EndPage::Terminated);

    // Print routines every screen prints through; the screen lends its report for the call.
    // The first two let errors reach the exception hook.
    bool CarregarLayoutPadrao(report::Report &Report, const QString &Origem);
    void AbrirGerenciadorLayout(web::Form *Owner, const QString &Origem, const QString &Descricao,
                                report::Report &Relatorio, report::Report &Original);
    // Any failure shows "Erro, Não foi possível gerar a impressão do documento" once and
    // the caller goes on as if the print had run. A screen whose template reads pipelines
    // of its own lends them with the report; the session's shared ones are always added.
    void GerarRelatorioImpressao(const QString &Nome, report::Report &Report,
                                 const report::PipelineRegistry &Pipelines = report::PipelineRegistry());

private:
    TReportClass &Relatorio();
    std::shared_ptr<const TConfigModulo> m_config;
};

// The calling thread's session's main module (nullptr outside a session).
TuMM *uMM();
