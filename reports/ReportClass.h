#pragma once
// TReportClassLocal: the session's report object, the TReportClass every local print of
// the session goes through. The server registers it as the factory of the core's `_REL`
// (app/u_registro.cpp); the session's main module makes one with the session, whose
// cache folder is its working folder `Path`, and frees it with the session. It keeps no
// state between calls: the screens lend their report (template, main pipeline, hooks)
// and their own pipelines for one call, and it adds the session's shared pipelines
// (ppLista, ppCabUni/"CabUnidade", ppCabMun/"CabMunicipio" without the settings row's
// secrets, ppLogo) to each print. The formats, the author and the pipelines travel with
// each print, so sessions print at the same time without a lock.
//
// The print viewer is shown modally for a report of device type "Screen" (the call
// returns when the user leaves it) and without waiting for "Printer".

#include "core/shell/u_report_class.h"

class TRelatorioTela;
struct TRelatorioEmprestado;

namespace base {
class Component;
}

class TReportClassLocal final : public TReportClass {
public:
    explicit TReportClassLocal(const QString &Caminho) : Path(Caminho) {}

    // The working folder, with a trailing separator: the session's cache folder.
    const QString Path;

    // The first stored layout of ORIGEM (exactly as given) marked as default, by NOME, into
    // the report; its main pipeline and hooks stay. False, with one log line and no
    // message, when the origin has none or the layout cannot be read (another engine's,
    // damaged) or the database fails.
    bool Rel_CarregarLayoutPadrao(report::Report &RELATORIO, const QString &ORIGEM) override;
    // Shows the layout manager (f_relatorios.h) of ORIGEM for the lent report modally;
    // returns when the user leaves it. NOME is the title of the packages it writes.
    void Rel_AbrirGerenciadorLayout(web::Form *FORMULARIO, const QString &ORIGEM, report::Report &RELATORIO,
                                    report::Report &ORIGINAL, const QString &NOME) override;
    // The PDF in the session's cache folder, named after ARQUIVONOME and the time
    // (hhmmss.zzz), shown in the viewer. The municipality's row is loaded first when closed;
    // an error there reaches the caller. Any later error is shown here, and no PDF stays.
    void Rel_GerarRelatorioImpressao(const QString &ARQUIVONOME, report::Report &RELATORIO, const QString &Parametros,
                                     const QString &TituloRelatorio,
                                     const report::PipelineRegistry &Pipelines) override;

    // Loads the template file ARQUIVO into FORMULARIO's report named like ORIGINAL (its
    // hooks stay on it) and saves it again as Path + the name in upper case + "_NEW.RTM";
    // answers that file, or an empty text when FORMULARIO owns no report of that name.
    // A file that cannot be read or written throws. RELATORIO plays no part.
    QString Rel_AtribuiMetodosLayout(base::Component &FORMULARIO, TRelatorioTela &RELATORIO, TRelatorioTela &ORIGINAL,
                                     const QString &ARQUIVO);
    // The same for a report that is no screen component: loaded into RELATORIO, saved
    // again as Path + NOME in upper case + "_NEW.RTM". A template the engine cannot read
    // throws report::TemplateError and leaves the report as it was.
    QString RegravaModelo(report::Report &RELATORIO, const QString &NOME, const QString &ARQUIVO);

    // Writes the lent report's layout package (u_pacote_layout.h) into the working folder
    // as "Report-hhmmss.zzz.7z" and has the browser download it: the screen's pipelines,
    // then the session's pipelines the template reads (NAMEFORM/TYPEFORM name their data
    // module unless it is FORMULARIONOME); one data file per dataset, at most the
    // configured rows, definitions only for fields made by code, the logo always with its
    // row, no secret column. Answers the package, or an empty text when the archive could
    // not be written (the user is told, nothing is sent). Failures writing the parts throw.
    QString Rel_SalvarLayoutArquivo(const TRelatorioEmprestado &RELATORIO, const QString &TITULO,
                                    const QString &FORMULARIONOME);
    // Reads a package back: with TIPO "N" extracts ARQUIVO (safely, u_compactacao.h) into
    // the working folder's "TEMPREL/", made anew; with any other TIPO reads what that
    // folder holds. Puts the package's datasets and pipelines under FORMULARIO
    // (u_dados_pacote.h) and answers its template file; empty when the package cannot be
    // extracted or has no readable header. An unreadable list or data file throws.
    QString Rel_CarregarLayoutArquivo(base::Component &FORMULARIO, const QString &ARQUIVO, const QString &TIPO);

private:
    void MostraNoVisualizador(const QString &arquivo, report::Report &relatorio);
};
