#include "webdata_app.h"

#include "platform/data/field.h"
#include "platform/web/dialogs.h"
#include "platform/web/session.h"

#include <QPainter>
#include <QPdfWriter>

namespace webdata {

namespace {
fb::ConnectionParams &databaseParams()
{
    static fb::ConnectionParams params;
    return params;
}
} // namespace

void setDatabase(const fb::ConnectionParams &params)
{
    databaseParams() = params;
}

PessoasForm::PessoasForm()
{
    setName(QStringLiteral("frmPessoas"));
    setText(QStringLiteral("Pessoas"));

    connection = std::make_unique<fb::Connection>(databaseParams());
    database = std::make_unique<data::Database>(*connection);
    qryPessoas = std::make_unique<data::QueryDataSet>(database.get());
    qryPessoas->setSQL(QStringLiteral("SELECT ID, NOME, NASCIMENTO, VALOR, ATIVO, SEXO, CPF, OBS FROM WEB_PESSOA ORDER BY ID"));
    dspPessoas = std::make_unique<data::Provider>(qryPessoas.get());
    cdsPessoas = std::make_unique<data::ClientDataSet>();
    cdsPessoas->setName(QStringLiteral("cdsPessoas"));
    cdsPessoas->setProvider(dspPessoas.get());
    cdsPessoas->open();
    cdsPessoas->fieldByName(QStringLiteral("ID"))->setDisplayLabel(QStringLiteral("Código"));
    cdsPessoas->fieldByName(QStringLiteral("NOME"))->setDisplayLabel(QStringLiteral("Nome"));
    cdsPessoas->fieldByName(QStringLiteral("NASCIMENTO"))->setDisplayLabel(QStringLiteral("Nascimento"));
    cdsPessoas->fieldByName(QStringLiteral("VALOR"))->setDisplayLabel(QStringLiteral("Valor"));
    cdsPessoas->fieldByName(QStringLiteral("CPF"))->setDisplayLabel(QStringLiteral("CPF"));
    cdsPessoas->fieldByName(QStringLiteral("CPF"))->setEditMask(QStringLiteral("!999.999.999-99;1;_"));

    cdsSexos = std::make_unique<data::ClientDataSet>();
    cdsSexos->loadFromJson(R"([{"CODIGO":"F","DESCRICAO":"Feminino"},{"CODIGO":"M","DESCRICAO":"Masculino"}])", 20);

    dsPessoas = create<web::DataSource>(QStringLiteral("dsPessoas"), cdsPessoas.get());
    dsSexos = create<web::DataSource>(QStringLiteral("dsSexos"), cdsSexos.get());

    // Menus: two groups, a sub-group; the side tree offers two of the actions.
    alAcoes = create<web::ActionList>(QStringLiteral("alAcoes"));
    acPessoas = alAcoes->addAction(QStringLiteral("acPessoas"), QStringLiteral("01.01. Pessoas"));
    acTipos = alAcoes->addAction(QStringLiteral("acTipos"), QStringLiteral("01.04.01. Tipos"));
    acLista = alAcoes->addAction(QStringLiteral("acLista"), QStringLiteral("02.01. Lista"), 1);
    lblAcao = add<web::Label>(QStringLiteral("lblAcao"));
    for (web::Action *a : alAcoes->actions())
        a->executed().connect([this, a] { lblAcao->setText(a->name()); });
    mnuPrincipal = add<web::MainMenu>(QStringLiteral("mnuPrincipal"));
    web::MenuItem *cadastros = mnuPrincipal->addItem(QStringLiteral("mnCadastros"), QStringLiteral("01. Cadastros"));
    cadastros->addItem(QStringLiteral("mnPessoas"), {}, acPessoas);
    cadastros->addItem(QStringLiteral("mnTabelas"), QStringLiteral("01.04. Tabelas"))->addItem(QStringLiteral("mnTipos"), {}, acTipos);
    mnuPrincipal->addItem(QStringLiteral("mnRelatorios"), QStringLiteral("02. Relatórios"))->addItem(QStringLiteral("mnLista"), {}, acLista);
    menuLateral = add<web::TreeMenu>(QStringLiteral("menuLateral"));
    menuLateral->setImages({QStringLiteral("folder"), QStringLiteral("person")});
    web::TreeNode *grupo = menuLateral->addNode(nullptr, QStringLiteral("Cadastros"), 0);
    menuLateral->addNode(grupo, QStringLiteral("Pessoas"), 1);
    menuLateral->addNode(grupo, QStringLiteral("Tipos"), 1);
    menuLateral->fullExpand();
    menuLateral->clicked().connect([this] {
        if (menuLateral->selected() && menuLateral->selected()->caption == QLatin1String("Pessoas"))
            acPessoas->execute();
    });

    // The list.
    dbgPessoas = add<web::DBGrid>(QStringLiteral("dbgPessoas"));
    dbgPessoas->setDataSource(dsPessoas);
    dbgPessoas->addColumn(QStringLiteral("ID"), {}, 60);
    dbgPessoas->addColumn(QStringLiteral("NOME"), {}, 200);
    dbgPessoas->addColumn(QStringLiteral("NASCIMENTO"), {}, 90);
    dbgPessoas->addColumn(QStringLiteral("VALOR"), {}, 80);
    dbgPessoas->addColumn(QStringLiteral("ATIVO"), QStringLiteral("Sit."), 40);
    dbgPessoas->setPaged(true);
    dbgPessoas->setPageSize(10);
    dbgPessoas->setMultiSelect(true);
    dbgPessoas->setLoadMask(QStringLiteral("Carregando..."));
    dbgPessoas->setLockedColumns(1);
    // Inactive people in red, with an icon in place of their flag.
    dbgPessoas->setDrawCell([this](const web::CellDraw &cell, web::CellStyle &style) {
        if (cdsPessoas->fieldByName(QStringLiteral("ATIVO"))->asString() == QLatin1String("N")) {
            style.fontColor = Qt::white;
            style.background = QColor(0xB0, 0, 0);   // dark enough for white text to read
            if (cell.column.fieldName == QLatin1String("ATIVO"))
                style.icon = QStringLiteral("error");
        }
    });
    lblPosicao = add<web::Label>(QStringLiteral("lblPosicao"));
    lblEventos = add<web::Label>(QStringLiteral("lblEventos"));
    auto log = [this](const QString &what) { lblEventos->setText(what); };
    dbgPessoas->dblClicked().connect([this, log] { log(QStringLiteral("dblclick %1").arg(cdsPessoas->fieldByName(QStringLiteral("ID"))->asString())); });
    dbgPessoas->cellClicked().connect([log](const QString &col) { log(QStringLiteral("cell %1").arg(col)); });
    dbgPessoas->keyDown().connect([this, log](web::KeyEvent &key) {
        log(QStringLiteral("key %1 %2").arg(web::keyName(key.key), cdsPessoas->fieldByName(QStringLiteral("ID"))->asString()));
    });
    cdsPessoas->events().afterScroll = [this](data::DataSet &ds) { lblPosicao->setText(web::positionText(&ds)); };
    lblPosicao->setText(web::positionText(cdsPessoas.get()));

    pmGrid = add<web::PopupMenu>(QStringLiteral("pmGrid"));
    pmGrid->attachTo(dbgPessoas);
    pmGrid->addItem(QStringLiteral("miAtualizar"), QStringLiteral("Atualizar"))->clicked().connect([this] {
        dbgPessoas->refresh();
        lblEventos->setText(QStringLiteral("popup Atualizar"));
    });
    pmGrid->addSeparator();
    pmGrid->addItem(QStringLiteral("miLista"), {}, acLista);
    btnOpcoes = add<web::MenuButton>(QStringLiteral("btnOpcoes"));
    btnOpcoes->setText(QStringLiteral("Opções"));
    btnOpcoes->setDropdownMenu(pmGrid);

    // The current row.
    auto *row = add<web::Panel>(QStringLiteral("pnRegistro"));
    dbeNome = row->add<web::DBEdit>(QStringLiteral("dbeNome"));
    dbeNome->setDataSource(dsPessoas);
    dbeNome->setDataField(QStringLiteral("NOME"));
    dbeNome->setCharCase(web::CharCase::Upper);
    dbeCpf = row->add<web::DBEdit>(QStringLiteral("dbeCpf"));
    dbeCpf->setDataSource(dsPessoas);
    dbeCpf->setDataField(QStringLiteral("CPF"));
    dbeNascimento = row->add<web::DBDateTimePicker>(QStringLiteral("dbeNascimento"));
    dbeNascimento->setDataSource(dsPessoas);
    dbeNascimento->setDataField(QStringLiteral("NASCIMENTO"));
    dbeValor = row->add<web::DBNumberEdit>(QStringLiteral("dbeValor"));
    dbeValor->setDataSource(dsPessoas);
    dbeValor->setDataField(QStringLiteral("VALOR"));
    dbxAtivo = row->add<web::DBCheckBox>(QStringLiteral("dbxAtivo"));
    dbxAtivo->setText(QStringLiteral("Ativo"));
    dbxAtivo->setValueChecked(QStringLiteral("S"));
    dbxAtivo->setValueUnchecked(QStringLiteral("N"));
    dbxAtivo->setDataSource(dsPessoas);
    dbxAtivo->setDataField(QStringLiteral("ATIVO"));
    auto *lblSexo = row->add<web::Label>(QStringLiteral("lblSexo"));
    lblSexo->setText(QStringLiteral("Sexo (lista)"));
    dbcSexo = row->add<web::DBComboBox>(QStringLiteral("dbcSexo"));
    lblSexo->setFocusControl(dbcSexo);
    dbcSexo->setItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    dbcSexo->setValues({QStringLiteral("F"), QStringLiteral("M")});
    dbcSexo->setDataSource(dsPessoas);
    dbcSexo->setDataField(QStringLiteral("SEXO"));
    auto *lblSexoTabela = row->add<web::Label>(QStringLiteral("lblSexoTabela"));
    lblSexoTabela->setText(QStringLiteral("Sexo (tabela)"));
    dblSexo = row->add<web::DBLookupComboBox>(QStringLiteral("dblSexo"));
    lblSexoTabela->setFocusControl(dblSexo);
    dblSexo->setListSource(dsSexos);
    dblSexo->setKeyField(QStringLiteral("CODIGO"));
    dblSexo->setListField(QStringLiteral("DESCRICAO"));
    dblSexo->setDataSource(dsPessoas);
    dblSexo->setDataField(QStringLiteral("SEXO"));
    dbrSexo = row->add<web::DBRadioGroup>(QStringLiteral("dbrSexo"));
    dbrSexo->setText(QStringLiteral("Sexo"));
    dbrSexo->setItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    dbrSexo->setValues({QStringLiteral("F"), QStringLiteral("M")});
    dbrSexo->setDataSource(dsPessoas);
    dbrSexo->setDataField(QStringLiteral("SEXO"));
    dbmObs = row->add<web::DBMemo>(QStringLiteral("dbmObs"));
    dbmObs->setDataSource(dsPessoas);
    dbmObs->setDataField(QStringLiteral("OBS"));
    dbtNome = row->add<web::DBText>(QStringLiteral("dbtNome"));
    dbtNome->setDataSource(dsPessoas);
    dbtNome->setDataField(QStringLiteral("NOME"));
    // Names and values can also be typed in the list, with the edits' case and kind.
    dbgPessoas->column(QStringLiteral("NOME"))->editor = dbeNome;
    dbgPessoas->column(QStringLiteral("VALOR"))->editor = dbeValor;
    dbgPessoas->columnsChanged();
    btnSalvar = row->add<web::Button>(QStringLiteral("btnSalvar"));
    btnSalvar->setText(QStringLiteral("Salvar"));
    btnSalvar->clicked().connect([this] { cdsPessoas->checkBrowseMode(); });
    btnCancelar = row->add<web::Button>(QStringLiteral("btnCancelar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->clicked().connect([this] { cdsPessoas->cancel(); });
    btnExcluir = row->add<web::Button>(QStringLiteral("btnExcluir"));
    btnExcluir->setText(QStringLiteral("Excluir"));
    btnExcluir->clicked().connect([this] {
        const QString nome = cdsPessoas->fieldByName(QStringLiteral("NOME"))->asString();
        const bool sim = web::ask(QStringLiteral("Excluir %1?").arg(nome)) == web::ModalResult::Yes;
        lblAcao->setText(QStringLiteral("excluir %1: %2").arg(nome, sim ? QStringLiteral("sim") : QStringLiteral("não")));
    });

    // Plain controls.
    auto *lblCpf = add<web::Label>(QStringLiteral("lblCpf"));
    lblCpf->setText(QStringLiteral("CPF avulso"));
    edtCpf = add<web::Edit>(QStringLiteral("edtCpf"));
    lblCpf->setFocusControl(edtCpf);
    btnMascara = add<web::Button>(QStringLiteral("btnMascara"));
    btnMascara->setText(QStringLiteral("Máscara CPF"));
    btnMascara->clicked().connect([this] {
        edtCpf->setInputMask(edtCpf->inputMask().isEmpty() ? QStringLiteral("999.999.999-99") : QString());
    });
    auto *lblData = add<web::Label>(QStringLiteral("lblData"));
    lblData->setText(QStringLiteral("Data avulsa"));
    edtData = add<web::DateTimePicker>(QStringLiteral("edtData"));
    lblData->setFocusControl(edtData);
    updArquivo = add<web::FilteredUpload>(QStringLiteral("updArquivo"));
    updArquivo->setFilter(QStringLiteral("*.pdf;*.txt"));
    updArquivo->setMaxBytes(100000);
    updArquivo->setText(QStringLiteral("Enviar arquivo"));
    lblUpload = add<web::Label>(QStringLiteral("lblUpload"));
    updArquivo->completed().connect([this](const web::FilteredUpload::Completed &file) {
        QFile in(file.fileName);
        in.open(QIODevice::ReadOnly);
        lblUpload->setText(QStringLiteral("%1 %2 %3").arg(file.originalName).arg(file.size).arg(QString::fromLatin1(in.read(20))));
    });
    fmeRelatorio = add<web::URLFrame>(QStringLiteral("fmeRelatorio"));
    btnRelatorio = add<web::Button>(QStringLiteral("btnRelatorio"));
    btnRelatorio->setText(QStringLiteral("Relatório"));
    btnRelatorio->clicked().connect([this] { fmeRelatorio->setSessionFile(writePdf()); });
    btnBaixar = add<web::Button>(QStringLiteral("btnBaixar"));
    btnBaixar->setText(QStringLiteral("Baixar"));
    btnBaixar->clicked().connect([this] { web::sendDownload(writePdf(), QStringLiteral("relatório pessoas.pdf")); });
}

PessoasForm::~PessoasForm()
{
    // Controls go before the datasets they show.
    destroyOwned();
}

QString PessoasForm::writePdf()
{
    const QString file = web::Session::current()->cacheFolder() + QStringLiteral("/pessoas.pdf");
    QPdfWriter pdf(file);
    QPainter painter(&pdf);
    painter.drawText(QPointF(200, 400), QStringLiteral("Relação de pessoas: %1").arg(cdsPessoas->recordCount()));
    painter.end();
    return file;
}

const web::ApplicationRegistry &registry()
{
    static const web::ApplicationRegistry r = [] {
        web::ApplicationRegistry reg;
        reg.setMainForm<PessoasForm>();
        return reg;
    }();
    return r;
}

} // namespace webdata
