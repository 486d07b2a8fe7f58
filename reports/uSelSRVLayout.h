#pragma once
// TfSelSRVLayout: the report program's layout chooser, "Selecione um layout". When an
// origin has several default layouts, the main data module hands it the stored layouts
// it found (TEscolhaLayout) and shows it modally; "Confirmar" (or Enter, or a double click
// on a row) takes the highlighted layout, any other way out takes none. The session frees
// it when it closes.
//
// Its foot offers the download of the report program's layout manager when the
// installation gives its address (TConfigProgramas::EnderecoGerenciadorLayout).

#include "core/shell/UniVelantriPanel.h"
#include "core/shell/u_escolha_layout.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"

class TfSelSRVLayout : public web::Form, public TEscolhaLayout {
public:
    TfSelSRVLayout();
    ~TfSelSRVLayout() override;

    data::ClientDataSet *cdsItem;
    web::DataSource *dsItem;
    web::DBGrid *gridpesquisa;
    TUniVelantriPanel *pnBotoes;
    web::Button *BtnSair;
    web::Label *UniLabel5;

    void DefineLayouts(const QList<TLayoutOferecido> &Layouts) override;
    QString LayoutEscolhido() const override;

    void BtnSairClick();
    void UniLabel5Click();

private:
    bool m_confirmado = false;
};
