/*
 * Offers a list of layouts in a grid and hands back the NOME of the one confirmed. DefineLayouts
 * fills the dataset cdsItem, the grid shows it through dsItem, and LayoutEscolhido reads the
 * dataset's current record, so the highlighted row is the answer. The answer lives in the form, so
 * it has to be read before the form is freed.
 */
#include "reports/uSelSRVLayout.h"

#include "platform/web/session.h"
#include "reports/u_config_programas.h"

TfSelSRVLayout::TfSelSRVLayout()
{
    setName(QStringLiteral("fSelSRVLayout"));
    setText(QStringLiteral("Selecione um layout"));
    setKeyPreview(true);

    cdsItem = create<data::ClientDataSet>(QStringLiteral("cdsItem"));
    cdsItem->addField(QStringLiteral("NOME"), data::FieldType::String, 100);
    cdsItem->addField(QStringLiteral("DESCRICAO"), data::FieldType::String, 256);
    cdsItem->addField(QStringLiteral("FLG_PADRAO"), data::FieldType::String, 1);
    // The fields must be defined before this call, which builds the empty in-memory dataset from
    // them.
    cdsItem->createDataSet();
    dsItem = create<web::DataSource>(QStringLiteral("dsItem"), cdsItem);

    gridpesquisa = add<web::DBGrid>(QStringLiteral("gridpesquisa"), dsItem);
    gridpesquisa->setReadOnly(true);
    gridpesquisa->setRowSelect(true);
    gridpesquisa->setPaged(false);
    gridpesquisa->setLoadMask(QStringLiteral("Carregando dados ..."));
    gridpesquisa->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Nome do Relatório"), 400);
    gridpesquisa->addColumn(QStringLiteral("FLG_PADRAO"), QStringLiteral("Padrão"), 60);
    gridpesquisa->columnsChanged();

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    BtnSair = pnBotoes->add<web::Button>(QStringLiteral("BtnSair"), QStringLiteral("Confirmar"));
    BtnSair->setDefault(true);
    UniLabel5 = pnBotoes->add<web::Label>(QStringLiteral("UniLabel5"));
    UniLabel5->setText(QStringLiteral("Clique aqui para fazer o download do Gerenciador de Layout"));
    UniLabel5->setVisible(!ConfigProgramas().EnderecoGerenciadorLayout.isEmpty());

    BtnSair->clicked().connect([this] { BtnSairClick(); });
    gridpesquisa->dblClicked().connect([this] { BtnSairClick(); });
    UniLabel5->clicked().connect([this] { UniLabel5Click(); });
}

TfSelSRVLayout::~TfSelSRVLayout()
{
    cdsItem->close();
}

void TfSelSRVLayout::DefineLayouts(const QList<TLayoutOferecido> &Layouts)
{
    // Forgets an earlier confirmation, so a refilled form that is dismissed does not return a
    // layout.
    m_confirmado = false;
    cdsItem->emptyDataSet();
    // Only default layouts reach the chooser.
    for (const TLayoutOferecido &layout : Layouts)
        cdsItem->appendRecord({layout.Nome, layout.Descricao, QStringLiteral("S")});
    // Appending leaves the cursor on the last record; with three layouts, Enter pressed at once
    // would otherwise take the third.
    cdsItem->first();
}

QString TfSelSRVLayout::LayoutEscolhido() const
{
    // Confirming an empty list still sets m_confirmado, hence the second test.
    if (!m_confirmado || cdsItem->isEmpty())
        return {};
    return cdsItem->fieldByName(QStringLiteral("NOME"))->asString();
}

void TfSelSRVLayout::BtnSairClick()
{
    // Set before close(), so that whatever runs on closing already finds the choice.
    m_confirmado = true;
    close();
}

void TfSelSRVLayout::UniLabel5Click()
{
    const QString endereco = ConfigProgramas().EnderecoGerenciadorLayout;
    if (web::Session *s = session(); s && !endereco.isEmpty())
        s->openUrl(endereco);
}
