#pragma once
// TfrmRelatorioBS: the print dialog every blood-bank report is made of. A report (bags in
// stock, entries, installed, discarded, donations) is a class of its own for the screen
// registry, derived from this one and configured by a TMembroRelatorioBS: its caption,
// rights option, layout origin, print name, layout-manager title, built-in template and
// which filters it shows. The member writes only its query, through MontaConsulta.
//
// "Imprimir" reads the period of the two pickers ("Data inválida!" for a text that is no
// date, with the focus on it), asks the member for its statement (every date and code a
// parameter), loads the rows into cdsRel and prints them through the session's print
// routine with the user's stored default layout of the origin, or with the built-in copy;
// no row gives "Nada a Imprimir!" and no PDF. The title the member chose is written into
// the template's "ppLbTitulo" at print time, so a stored layout shows it too. "Layout"
// opens the layout manager of the origin on repRel; the cancel button closes the dialog.
//
// A code filter looks its code up when the edit is left (BuscaDescricao): found, its
// description shows beside it; not found, both are emptied with the filter's message, so
// an unknown code never reaches the query. Its button opens the generic search dialog, or,
// for the donor, the donor search screen of the registry ("TfrmPesq_Doador").
//
// One instance per session (created on first use, shown modally, freed when it closes);
// everything runs on the session's thread, and "Imprimir" BLOCKS while the viewer shows.

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "reports/u_relatorio_tela.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <map>
#include <span>

// Makes the blood bank's built-in templates (":/bloodbank/relatorios/...") readable; once
// per process, from any thread.
void RegistraModelosBS();

// The code filters a report may show.
enum class TFiltroRelBS { Origem, Aborh, Componente, TipoExclusao, MotivoExclusao, Doador };

struct TMembroRelatorioBS {
    QString Nome;          // the form's name ("frmRel_Bolsas_Estoque")
    QString Legenda;       // caption
    QString Opcao;         // menu action and rights option
    QString Origem;        // layout origin of the stored layouts
    QString NomeImpressao; // print name
    QString TituloLayout;  // the layout manager's title
    QString Modelo;        // the built-in template (a resource)
    QList<TFiltroRelBS> Filtros;
    bool BotaoCancelar = false; // the cancel button is "btnCancelar" (else "btnSair")
};

// The period as read from the pickers: an empty picker is the zero date 30/12/1899.
struct TPeriodoRelBS {
    QDate Inicio, Fim;
    bool TemInicio = false, TemFim = false;
    bool Ambas() const { return TemInicio && TemFim; }
    static QDate DataZero() { return QDate(1899, 12, 30); }
};

// An entry of a report's "Ordem de Impressão": its text and the columns it sorts by.
struct TOrdemImpressao {
    const char *Texto;
    const char *Colunas;
};

// What a member asks to be printed.
struct TConsultaRelBS {
    QString Sql;
    QVariantMap Parametros;
    QString Titulo; // empty: the template's own title
};

class TfrmRelatorioBS : public web::Form {
public:
    explicit TfrmRelatorioBS(const TMembroRelatorioBS &Membro);

    const TMembroRelatorioBS &Membro() const { return m_membro; }

    web::GroupBox *gbPeriodo;
    web::DateTimePicker *edData1;
    web::DateTimePicker *edData2;
    web::GroupBox *gbFiltros;
    // The code filters of the member, by kind: its edit, description edit and button.
    struct TControlesFiltro {
        web::Edit *Codigo;
        web::Edit *Descricao;
        web::Button *Botao;
    };
    std::map<TFiltroRelBS, TControlesFiltro> Filtros;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImprimir;
    web::Button *btnLayout;
    web::Button *btnSair; // "btnCancelar" in the stock report

    data::ClientDataSet *cdsRel;
    TRelatorioTela *repRel;

    void UniFormShow();
    void btnImprimirClick();
    void btnLayoutClick();

    // The typed code of a filter of the member, trimmed (empty when not shown or blank).
    QString Codigo(TFiltroRelBS Filtro) const;
    // Adds "(Coluna = :Parametro)" to Condicoes when the filter holds a code.
    void CondicaoCodigo(TFiltroRelBS Filtro, const QString &Coluna, QString &Condicoes, QVariantMap &Parametros) const;
    // The session's current health unit (null outside a settled session).
    static QVariant UnidadeAtual();
    // A date as the titles print it, "dd/mm/yyyy".
    static QString DataTexto(const QDate &Data);

protected:
    // The member's statement for the period; false stops the print (the member told the
    // user why and put the focus where it belongs).
    virtual bool MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta) = 0;
    // For the members whose period is required: with both dates empty, "Informe o
    // Período!" with the focus on the first date, and false.
    bool PeriodoInformado(const TPeriodoRelBS &Periodo);
    // "Ordem de Impressão" (`cbOrdem`) among the filters, its first entry chosen.
    web::ComboBox *OrdemImpressao(std::span<const TOrdemImpressao> Ordens);
    // The columns of the entry `Escolha` shows (the first when none).
    static QString ColunasDaOrdem(const web::ComboBox &Escolha, std::span<const TOrdemImpressao> Ordens);
    // After the rows loaded and before the print: datasets of the member's own pipelines.
    virtual void CarregaComplementos(const TConsultaRelBS &) {}
    // After the print, whatever happened.
    virtual void FechaComplementos() {}

private:
    void CriaFiltro(TFiltroRelBS Filtro);
    void SaiDoFiltro(TFiltroRelBS Filtro);
    void PesquisaFiltro(TFiltroRelBS Filtro);
    // Reads a picker into Data; false (with "Data inválida!") when its text is no date.
    bool LeData(web::DateTimePicker &Picker, QDate &Data, bool &Preenchida);

    TMembroRelatorioBS m_membro;
    QString m_titulo;
};
