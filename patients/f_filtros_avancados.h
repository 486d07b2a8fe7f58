#pragma once
// TfrmFiltro_Avancado (".: Filtros Avançados"): the user composes conditions over the
// columns of one table (Tabela, set by the caller before showing), offered from the
// database catalogue with a type letter each (u_filtro_avancado.h), with the fixed
// operators, the connectors "E"/"OU" and a typed value. "Inserir Filtro" adds a line;
// Delete on the list removes the selected lines (the current one when none is marked).
// "Confirmar" closes it, and so does Escape; whichever way it closes, the caller reads
// Condicoes(), the structured conditions in list order, never the lines' text.
//
// Asked for from the session each time, shown modally (BLOCKS), freed when it closes.

#include "patients/u_filtro_avancado.h"

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

class TfrmFiltro_Avancado : public web::Form {
public:
    TfrmFiltro_Avancado();

    QString Tabela;

    web::Label *lblCampo;
    web::ComboBox *cbCampo;
    web::Label *lblLegenda;
    web::Label *lblCondicao;
    web::ComboBox *cbCondicao;
    web::Label *lblOperador;
    web::ComboBox *cbOperador;
    web::Label *lblValor;
    web::Edit *edValor;
    web::Button *btnAdicionar;
    data::ClientDataSet *cdsFiltros;
    web::DataSource *dsFiltros;
    web::DBGrid *lbFiltros;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnConfirmar;

    const QList<TCondicaoFiltro> &Condicoes() const { return m_condicoes; }
    // The columns the list offers, in its order.
    const QList<TColunaFiltro> &Colunas() const { return m_colunas; }

    void UniFormShow();
    void cbCampoChange();
    void cbOperadorChange();
    void btnAdicionarClick();
    void lbFiltrosKeyDown(web::KeyEvent &Key);

private:
    void MostraLinhas();

    QList<TColunaFiltro> m_colunas;
    QList<TCondicaoFiltro> m_condicoes;
};
