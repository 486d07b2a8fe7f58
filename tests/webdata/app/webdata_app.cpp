/*
 * Builds two forms over the same table for the web tests: one that gathers menus, a paged grid,
 * bound editors, upload and reports, and one that switches between a list and a record being
 * edited. Each form opens its own chain of connection, query, provider and client dataset, and
 * binds its controls to it through a data source. Event handlers act on that dataset or leave a
 * trace in a label, where a test can read it. The connection parameters are shared by the whole
 * process and must be set before a form is constructed, because the constructors open the dataset.
 */
#include "webdata_app.h"

#include "platform/data/database.h"
#include "platform/data/field.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/web/dialogs.h"
#include "platform/web/session.h"

#include <QPainter>
#include <QPdfWriter>

namespace webdata {

namespace {
// Hands out a mutable reference to one object, created at first use: setDatabase writes through it
// and openPessoas reads it.
fb::ConnectionParams &databaseParams()
{
    static fb::ConnectionParams params;
    return params;
}
// The rows of WEB_PESSOA in a client dataset of `form`, through its own connection and
// provider, with the fields' labels and the CPF's mask.
data::ClientDataSet *openPessoas(web::Form &form)
{
    auto *conexao = form.create<data::Database>(QStringLiteral("Conexao"), databaseParams());
    auto *sqlPessoas = form.create<data::QueryDataSet>(QStringLiteral("sqlPessoas"), conexao);
    sqlPessoas->setSQL(
        QStringLiteral("SELECT ID, NOME, NASCIMENTO, VALOR, ATIVO, SEXO, CPF, OBS FROM WEB_PESSOA ORDER BY ID"));
    form.create<data::Provider>(QStringLiteral("dspPessoas"), sqlPessoas);
    auto *cds = form.create<data::ClientDataSet>(QStringLiteral("cdsPessoas"));
    // The link to the provider is this name and not a pointer, so it must stay equal to the one
    // given to the provider above.
    cds->setProviderName(QStringLiteral("dspPessoas"));
    cds->open();
    // No field is declared here, so the labels wait until open() has brought in the query's
    // fields. The labels hold accented letters and are decoded as UTF-8, while the field names are
    // plain ASCII. ATIVO and SEXO get no label.
    for (const auto &[field, label] : {std::pair{"ID", "Código"},
                                       {"NOME", "Nome"},
                                       {"NASCIMENTO", "Nascimento"},
                                       {"VALOR", "Valor"},
                                       {"CPF", "CPF"},
                                       {"OBS", "Observação"}})
        cds->fieldByName(QString::fromLatin1(field))->setDisplayLabel(QString::fromUtf8(label));
    cds->fieldByName(QStringLiteral("CPF"))->setEditMask(QStringLiteral("!999.999.999-99;1;_"));
    return cds;
}

} // namespace

// Forms already built opened their dataset with the earlier parameters; only those constructed
// afterwards start from the new ones.
void setDatabase(const fb::ConnectionParams &params)
{
    databaseParams() = params;
}

// The order of construction matters: datasets come before the data sources, these before the bound
// controls, the actions before the menu items that point to them, and the popup menu before the
// button that drops it down.
PessoasForm::PessoasForm()
{
    setName(QStringLiteral("frmPessoas"));
    setText(QStringLiteral("Pessoas"));

    cdsPessoas = openPessoas(*this);
    cdsSexos = create<data::ClientDataSet>(QStringLiteral("cdsSexos"));
    // A lookup table held in memory, without connection or provider. Its codes have to match what
    // SEXO stores, and the `codigos` list further down.
    cdsSexos->loadFromJson(R"([{"CODIGO":"F","DESCRICAO":"Feminino"},{"CODIGO":"M","DESCRICAO":"Masculino"}])", 20);
    dsPessoas = create<web::DataSource>(QStringLiteral("dsPessoas"), cdsPessoas);
    dsSexos = create<web::DataSource>(QStringLiteral("dsSexos"), cdsSexos);

    // Menus: two groups, a sub-group; the side tree offers two of the actions.
    alAcoes = create<web::ActionList>(QStringLiteral("alAcoes"));
    acPessoas = alAcoes->addAction(QStringLiteral("acPessoas"), QStringLiteral("01.01. Pessoas"));
    acTipos = alAcoes->addAction(QStringLiteral("acTipos"), QStringLiteral("01.04.01. Tipos"));
    acLista = alAcoes->addAction(QStringLiteral("acLista"), QStringLiteral("02.01. Lista"), 1);
    lblAcao = add<web::Label>(QStringLiteral("lblAcao"));
    // Runs after the last addAction, since it connects only the actions present now; one added
    // later would not show up in lblAcao. The pointer is captured by value because `a` changes
    // with each turn.
    for (web::Action *a : alAcoes->actions())
        a->executed().connect([this, a] { lblAcao->setText(a->name()); });
    mnuPrincipal = add<web::MainMenu>(QStringLiteral("mnuPrincipal"));
    web::MenuItem *cadastros = mnuPrincipal->addItem(QStringLiteral("mnCadastros"), QStringLiteral("01. Cadastros"));
    // Items tied to an action pass an empty caption; their text is given once, at the action.
    cadastros->addItem(QStringLiteral("mnPessoas"), {}, acPessoas);
    // addItem returns the new item, so the chained call nests mnTipos inside mnTabelas, in line
    // with the numbers 01.04 and 01.04.01 in the captions.
    cadastros->addItem(QStringLiteral("mnTabelas"), QStringLiteral("01.04. Tabelas"))
        ->addItem(QStringLiteral("mnTipos"), {}, acTipos);
    mnuPrincipal->addItem(QStringLiteral("mnRelatorios"), QStringLiteral("02. Relatórios"))
        ->addItem(QStringLiteral("mnLista"), {}, acLista);
    menuLateral = add<web::TreeMenu>(QStringLiteral("menuLateral"));
    // The group below is added with 0 and its entries with 1, the positions of folder and person
    // in this list.
    menuLateral->setImages({QStringLiteral("folder"), QStringLiteral("person")});
    web::TreeNode *grupo = menuLateral->addNode(nullptr, QStringLiteral("Cadastros"), 0);
    menuLateral->addNode(grupo, QStringLiteral("Pessoas"), 1);
    menuLateral->addNode(grupo, QStringLiteral("Tipos"), 1);
    menuLateral->fullExpand();
    menuLateral->clicked().connect([this] {
        // The node is recognised by its caption, so this text must stay equal to the one given to
        // addNode; selected() is tested first because it may be null. Going through the action
        // means that the handler connected above writes acPessoas to lblAcao, as for any other way
        // of executing it.
        if (menuLateral->selected() && menuLateral->selected()->caption == QLatin1String("Pessoas"))
            acPessoas->execute();
    });

    // The list.
    dbgPessoas = add<web::DBGrid>(QStringLiteral("dbgPessoas"), dsPessoas);
    dbgPessoas->addColumn(QStringLiteral("ID"), {}, 60);
    dbgPessoas->addColumn(QStringLiteral("NOME"), {}, 200);
    dbgPessoas->addColumn(QStringLiteral("NASCIMENTO"), {}, 90);
    dbgPessoas->addColumn(QStringLiteral("VALOR"), {}, 80);
    // Of the fields shown in this grid, ATIVO is the one that openPessoas leaves without a label,
    // and the one column given a title here.
    dbgPessoas->addColumn(QStringLiteral("ATIVO"), QStringLiteral("Sit."), 40);
    dbgPessoas->setPaged(true);
    dbgPessoas->setPageSize(10);
    dbgPessoas->setMultiSelect(true);
    dbgPessoas->setLoadMask(QStringLiteral("Carregando..."));
    dbgPessoas->setLockedColumns(1);
    // Inactive people in red, with an icon in place of their flag.
    dbgPessoas->setDrawCell([this](const web::CellDraw &cell, web::CellStyle &style) {
        // Reads the dataset's current record and not the cell, so the result is right only while
        // the dataset stands on the row being drawn. The colours go to every cell of such a row,
        // the icon to the ATIVO cell alone.
        if (cdsPessoas->fieldByName(QStringLiteral("ATIVO"))->asString() == QLatin1String("N")) {
            style.fontColor = Qt::white;
            style.background = QColor(0xB0, 0, 0); // dark enough for white text to read
            if (cell.column.fieldName == QLatin1String("ATIVO"))
                style.icon = QStringLiteral("error");
        }
    });
    // Filled in at once because the dataset is already open, while the afterScroll handler is
    // connected further down; without this the label would stay blank until the first move.
    lblPosicao = add<web::Label>(QStringLiteral("lblPosicao"), web::positionText(cdsPessoas));
    lblEventos = add<web::Label>(QStringLiteral("lblEventos"));
    // The handlers below keep copies of this lambda, which itself holds only `this`, so they stay
    // valid after the constructor has returned. Each event overwrites the text of the one before.
    auto log = [this](const QString &what) { lblEventos->setText(what); };
    dbgPessoas->dblClicked().connect([this, log] {
        // The id comes from the dataset's current record: with the record of ID 7 current, the
        // label reads "dblclick 7".
        log(QStringLiteral("dblclick %1").arg(cdsPessoas->fieldByName(QStringLiteral("ID"))->asString()));
    });
    dbgPessoas->cellClicked().connect([log](const QString &col) { log(QStringLiteral("cell %1").arg(col)); });
    dbgPessoas->keyDown().connect([this, log](web::KeyEvent &key) {
        log(QStringLiteral("key %1 %2")
                .arg(web::keyName(key.key), cdsPessoas->fieldByName(QStringLiteral("ID"))->asString()));
    });
    cdsPessoas->events().afterScroll.connect(
        [this](data::DataSet &ds) { lblPosicao->setText(web::positionText(&ds)); });

    pmGrid = add<web::PopupMenu>(QStringLiteral("pmGrid"));
    pmGrid->attachTo(dbgPessoas);
    pmGrid->addItem(QStringLiteral("miAtualizar"), QStringLiteral("Atualizar"))->clicked().connect([this] {
        dbgPessoas->refresh();
        lblEventos->setText(QStringLiteral("popup Atualizar"));
    });
    pmGrid->addSeparator();
    // Shares acLista with the main menu's mnLista, so choosing either leaves the same trace in
    // lblAcao.
    pmGrid->addItem(QStringLiteral("miLista"), {}, acLista);
    btnOpcoes = add<web::MenuButton>(QStringLiteral("btnOpcoes"));
    btnOpcoes->setText(QStringLiteral("Opções"));
    // One menu serves both the grid and this button, so its items and their handlers are the same
    // from either place.
    btnOpcoes->setDropdownMenu(pmGrid);

    // The current row.
    auto *row = add<web::Panel>(QStringLiteral("pnRegistro"));
    dbeNome = row->add<web::DBEdit>(QStringLiteral("dbeNome"), dsPessoas, QStringLiteral("NOME"));
    dbeNome->setCharCase(web::CharCase::Upper);
    dbeCpf = row->add<web::DBEdit>(QStringLiteral("dbeCpf"), dsPessoas, QStringLiteral("CPF"));
    dbeNascimento =
        row->add<web::DBDateTimePicker>(QStringLiteral("dbeNascimento"), dsPessoas, QStringLiteral("NASCIMENTO"));
    dbeValor = row->add<web::DBNumberEdit>(QStringLiteral("dbeValor"), dsPessoas, QStringLiteral("VALOR"));
    // S and N are the field values the box stands for; N is also what the grid's draw handler
    // compares with.
    dbxAtivo = row->add<web::DBCheckBox>(QStringLiteral("dbxAtivo"), dsPessoas, QStringLiteral("ATIVO"),
                                         QStringLiteral("S"), QStringLiteral("N"));
    dbxAtivo->setText(QStringLiteral("Ativo"));
    // Parallel lists: a label and its code share an index, so Masculino at 1 goes with M at 1.
    // Keep their length and order equal. Three of the four controls bound to SEXO use them;
    // dblSexo takes its pairs from cdsSexos.
    const QStringList sexos{QStringLiteral("Feminino"), QStringLiteral("Masculino")},
        codigos{QStringLiteral("F"), QStringLiteral("M")};
    auto *lblSexo = row->add<web::Label>(QStringLiteral("lblSexo"), QStringLiteral("Sexo (lista)"));
    dbcSexo = row->add<web::DBComboBox>(QStringLiteral("dbcSexo"), dsPessoas, QStringLiteral("SEXO"));
    lblSexo->setFocusControl(dbcSexo);
    dbcSexo->setItems(sexos);
    dbcSexo->setValues(codigos);
    auto *lblSexoDigitado = row->add<web::Label>(QStringLiteral("lblSexoDigitado"), QStringLiteral("Sexo (digitado)"));
    dbcSexoDigitado = row->add<web::DBComboBox>(QStringLiteral("dbcSexoDigitado"), dsPessoas, QStringLiteral("SEXO"));
    lblSexoDigitado->setFocusControl(dbcSexoDigitado);
    dbcSexoDigitado->setItems(sexos);
    dbcSexoDigitado->setValues(codigos);
    dbcSexoDigitado->setFreeText(true);
    auto *lblSexoTabela = row->add<web::Label>(QStringLiteral("lblSexoTabela"), QStringLiteral("Sexo (tabela)"));
    // Here the choices are rows of another dataset: CODIGO is matched with SEXO, and DESCRICAO is
    // the text for the user.
    dblSexo = row->add<web::DBLookupComboBox>(QStringLiteral("dblSexo"), dsPessoas, QStringLiteral("SEXO"), dsSexos,
                                              QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    lblSexoTabela->setFocusControl(dblSexo);
    dbrSexo = row->add<web::DBRadioGroup>(QStringLiteral("dbrSexo"), dsPessoas, QStringLiteral("SEXO"));
    dbrSexo->setText(QStringLiteral("Sexo"));
    dbrSexo->setItems(sexos);
    dbrSexo->setValues(codigos);
    dbmObs = row->add<web::DBMemo>(QStringLiteral("dbmObs"), dsPessoas, QStringLiteral("OBS"));
    dbtNome = row->add<web::DBText>(QStringLiteral("dbtNome"), dsPessoas, QStringLiteral("NOME"));
    // Names and values can also be typed in the list, with the edits' case and kind.
    dbgPessoas->column(QStringLiteral("NOME"))->editor = dbeNome;
    dbgPessoas->column(QStringLiteral("VALOR"))->editor = dbeValor;
    // `editor` is a plain member written directly on the column, so the grid has to be told of the
    // change. Both edits must exist by then, which is why this is not done where the columns are
    // added.
    dbgPessoas->columnsChanged();
    btnSalvar = row->add<web::Button>(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnSalvar->clicked().connect([this] { cdsPessoas->checkBrowseMode(); });
    btnCancelar = row->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->clicked().connect([this] { cdsPessoas->cancel(); });
    btnExcluir = row->add<web::Button>(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnExcluir->clicked().connect([this] {
        // Taken before the question is asked, so the question and the result name the same person
        // even if the current record changes meanwhile.
        const QString nome = cdsPessoas->fieldByName(QStringLiteral("NOME"))->asString();
        // ask() returns once there is an answer, and whatever is not Yes counts as a no. The
        // handler only records the answer in lblAcao; the dataset is left as it is.
        const bool sim = web::ask(QStringLiteral("Excluir %1?").arg(nome)) == web::ModalResult::Yes;
        lblAcao->setText(
            QStringLiteral("excluir %1: %2").arg(nome, sim ? QStringLiteral("sim") : QStringLiteral("não")));
    });

    // Plain controls.
    auto *lblCpf = add<web::Label>(QStringLiteral("lblCpf"), QStringLiteral("CPF avulso"));
    edtCpf = add<web::Edit>(QStringLiteral("edtCpf"));
    lblCpf->setFocusControl(edtCpf);
    btnMascara = add<web::Button>(QStringLiteral("btnMascara"), QStringLiteral("Máscara CPF"));
    // A toggle: the first click sets the mask, the next one clears it, judged by the mask in force
    // at the time of the click.
    btnMascara->clicked().connect(
        [this] { edtCpf->setInputMask(edtCpf->inputMask().isEmpty() ? QStringLiteral("999.999.999-99") : QString()); });
    auto *lblData = add<web::Label>(QStringLiteral("lblData"), QStringLiteral("Data avulsa"));
    edtData = add<web::DateTimePicker>(QStringLiteral("edtData"));
    lblData->setFocusControl(edtData);
    updArquivo = add<web::FilteredUpload>(QStringLiteral("updArquivo"));
    updArquivo->setFilter(QStringLiteral("*.pdf;*.txt"));
    updArquivo->setMaxBytes(100000);
    updArquivo->setText(QStringLiteral("Enviar arquivo"));
    lblUpload = add<web::Label>(QStringLiteral("lblUpload"));
    // Shows the name, the size and the first 20 bytes at most: notes.txt holding "hello" gives
    // "notes.txt 5 hello". Latin-1 maps each byte to one character, so content that is not valid
    // UTF-8 can be shown too.
    updArquivo->completed().connect([this](const web::FilteredUpload::Completed &file) {
        QFile in(file.fileName);
        in.open(QIODevice::ReadOnly);
        lblUpload->setText(
            QStringLiteral("%1 %2 %3").arg(file.originalName).arg(file.size).arg(QString::fromLatin1(in.read(20))));
    });
    fmeRelatorio = add<web::URLFrame>(QStringLiteral("fmeRelatorio"));
    btnRelatorio = add<web::Button>(QStringLiteral("btnRelatorio"), QStringLiteral("Relatório"));
    btnRelatorio->clicked().connect([this] { fmeRelatorio->setSessionFile(writePdf()); });
    btnBaixar = add<web::Button>(QStringLiteral("btnBaixar"), QStringLiteral("Baixar"));
    // Sends the same file as the report button, but under a download name of its own, with a space
    // and an accent, unlike pessoas.pdf on disk.
    btnBaixar->clicked().connect([this] { web::sendDownload(writePdf(), QStringLiteral("relatório pessoas.pdf")); });
    btnCadastro = add<web::Button>(QStringLiteral("btnCadastro"), QStringLiteral("Ca&dastro"));
    btnCadastro->clicked().connect([this] { session()->form<CadastroForm>()->showModal(); });
    btnCadastroFixo = add<web::Button>(QStringLiteral("btnCadastroFixo"), QStringLiteral("Cadastro (lista fixa)"));
    // The false reaches the constructor as listFillsWindow, which affects only dbgLista; the
    // button above passes no argument.
    btnCadastroFixo->clicked().connect([this] { session()->createForm<CadastroForm>(false)->showModal(); });
}

// Opens its own client dataset, separate from that of PessoasForm, so an edit under way here is
// not in the other form's copy.
CadastroForm::CadastroForm(bool listFillsWindow)
{
    setName(QStringLiteral("frmCadastro"));
    setText(QStringLiteral("Cadastro de pessoas"));
    cdsPessoas = openPessoas(*this);
    dsPessoas = create<web::DataSource>(QStringLiteral("dsPessoas"), cdsPessoas);
    // Buttons outside the Tab order, as the silver and red buttons of the screens are.
    auto button = [](web::Container &bar, const QString &name, const QString &caption) {
        auto *b = bar.add<web::Button>(name, caption);
        b->setTabStop(false);
        return b;
    };

    auto *pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnIncluir = button(*pnBotoes, QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"));
    btnAlterar = button(*pnBotoes, QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnImprimir = button(*pnBotoes, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));

    pgcCadastro = add<web::PageControl>(QStringLiteral("pgcCadastro"));
    tsLista = pgcCadastro->addSheet(QStringLiteral("tsLista"), QStringLiteral("Lista"));
    tsRegistro = pgcCadastro->addSheet(QStringLiteral("tsRegistro"), QStringLiteral("Registro"));
    auto *lblLista = tsLista->add<web::Label>(QStringLiteral("lblLista"), QStringLiteral("Pessoas cadastradas"));
    // List and record editors share dsPessoas, so the record sheet shows the row on which the list
    // stands.
    dbgLista = tsLista->add<web::DBGrid>(QStringLiteral("dbgLista"), dsPessoas);
    lblLista->setFocusControl(dbgLista);
    dbgLista->addColumn(QStringLiteral("ID"), {}, 60);
    dbgLista->addColumn(QStringLiteral("NOME"), {}, 220);
    dbgLista->setReadOnly(true);
    dbgLista->setPaged(true);
    dbgLista->setPageSize(10);
    dbgLista->setFillsWindow(listFillsWindow);

    auto *pnLinha = tsRegistro->add<web::Panel>(QStringLiteral("pnLinha"));
    pnLinha->setLayout(web::Layout::Row);
    pnLinha->addStyleClass(QStringLiteral("panel-top")); // a dark bar, as the screens' title rows
    dbeCodigo = pnLinha->add<web::DBEdit>(QStringLiteral("dbeCodigo"), dsPessoas, QStringLiteral("ID"));
    // The user cannot type the ID; btnIncluir's handler assigns it, and showState leaves this edit
    // alone.
    dbeCodigo->setReadOnly(true);
    dbeCodigo->setColor(QColor(0xDB, 0xDB, 0xDB)); // the light grey of a display-only field
    dbeNome = pnLinha->add<web::DBEdit>(QStringLiteral("dbeNome"), dsPessoas, QStringLiteral("NOME"));
    dbeNome->setCharCase(web::CharCase::Upper);
    dbeCpf = pnLinha->add<web::DBEdit>(QStringLiteral("dbeCpf"), dsPessoas, QStringLiteral("CPF"));
    auto *pnDatas = tsRegistro->add<web::Panel>(QStringLiteral("pnDatas"));
    pnDatas->setLayout(web::Layout::Row);
    dbeNascimento =
        pnDatas->add<web::DBDateTimePicker>(QStringLiteral("dbeNascimento"), dsPessoas, QStringLiteral("NASCIMENTO"));
    edtCadastro = pnDatas->add<web::DateTimePicker>(QStringLiteral("edtCadastro"));
    edtCadastro->setLabel(QStringLiteral("Data do cadastro"));
    // A constant bound to no field: it stays the same whichever record is current.
    edtCadastro->setDate(QDate(2024, 3, 5));
    edtCadastro->setReadOnly(true);
    pgcDetalhes = tsRegistro->add<web::PageControl>(QStringLiteral("pgcDetalhes"));
    tsDados = pgcDetalhes->addSheet(QStringLiteral("tsDados"), QStringLiteral("Dados"));
    tsObservacoes = pgcDetalhes->addSheet(QStringLiteral("tsObservacoes"), QStringLiteral("Observações"));
    dbeValor = tsDados->add<web::DBNumberEdit>(QStringLiteral("dbeValor"), dsPessoas, QStringLiteral("VALOR"));
    // Controls of every other kind, each named by a label of its own.
    auto named = [this](const QString &label, const QString &text, web::Control *control) {
        // Arguments are evaluated before the call, so the control is already in tsDados when its
        // label is added; it is handed to the same sheet again only after the label.
        tsDados->add<web::Label>(label, text)->setFocusControl(control);
        tsDados->reparent(control);
    };
    auto *rgSituacao = tsDados->add<web::RadioGroup>(QStringLiteral("rgSituacao"));
    rgSituacao->setItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    named(QStringLiteral("lblSituacao"), QStringLiteral("Situação"), rgSituacao);
    named(QStringLiteral("lblConferido"), QStringLiteral("Conferido"),
          tsDados->add<web::CheckBox>(QStringLiteral("chkConferido")));
    named(QStringLiteral("lblNota"), QStringLiteral("Nota"), tsDados->add<web::Memo>(QStringLiteral("memNota")));
    dbmObs = tsObservacoes->add<web::DBMemo>(QStringLiteral("dbmObs"), dsPessoas, QStringLiteral("OBS"));
    // Room for long notes: with it the record is taller than a small screen.
    dbmObs->setSize(0, 640);

    auto *pnRodape = add<web::Panel>(QStringLiteral("pnRodape"));
    pnRodape->setLayout(web::Layout::Row);
    btnSalvar = button(*pnRodape, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
    btnCancelar = button(*pnRodape, QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    btnOculto = button(*pnRodape, QStringLiteral("btnOculto"), QStringLiteral("&Nome oculto"));
    // showState does not touch this button, so a change of mode does not bring it back.
    btnOculto->setVisible(false);
    btnCopiar = button(*pnRodape, QStringLiteral("btnCopiar"), QStringLiteral("&Copiar nome"));
    btnSair = button(*pnRodape, QStringLiteral("btnSair"), QStringLiteral("&Sair"));
    btnSair->setCancel(true);
    lblCopia = pnRodape->add<web::Label>(QStringLiteral("lblCopia"));

    btnIncluir->clicked().connect([this] {
        cdsPessoas->append();
        // Gives the new record its ID, since dbeCodigo is read-only: a count of 25 at this moment
        // makes it 125.
        cdsPessoas->fieldByName(QStringLiteral("ID"))->setValue(100 + cdsPessoas->recordCount());
        showState(true);
    });
    btnAlterar->clicked().connect([this] {
        cdsPessoas->edit();
        showState(true);
    });
    btnImprimir->clicked().connect([this] { lblCopia->setText(QStringLiteral("impresso")); });
    btnSalvar->clicked().connect([this] {
        // Posting comes before the change of mode: should it throw, showState is not reached, and
        // the editors stay enabled with what was typed.
        cdsPessoas->post();
        showState(false);
    });
    btnCancelar->clicked().connect([this] {
        cdsPessoas->cancel();
        showState(false);
    });
    btnCopiar->clicked().connect(
        [this] { lblCopia->setText(cdsPessoas->fieldByName(QStringLiteral("NOME"))->asString()); });
    btnSair->clicked().connect([this] { close(); });
    // Goes through the button, so that a double click and btnAlterar share one handler.
    dbgLista->dblClicked().connect([this] { btnAlterar->click(); });
    // Has to come last, as it dereferences controls from all parts of the form; it starts the form
    // on the list.
    showState(false);
}

// Switches controls only and never the dataset, so callers first put the dataset in the matching
// state. The two modes exclude each other: editing enables the five editors, Salvar and Cancelar,
// while browsing enables the list, Incluir, Alterar and Sair. Sair is therefore available again
// only after saving or cancelling.
void CadastroForm::showState(bool editing)
{
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (web::Control *c : std::initializer_list<web::Control *>{dbeNome, dbeCpf, dbeNascimento, dbeValor, dbmObs})
        c->setEnabled(editing);
    dbgLista->setEnabled(!editing);
    btnIncluir->setEnabled(!editing);
    btnAlterar->setEnabled(!editing);
    btnSalvar->setEnabled(editing);
    btnCancelar->setEnabled(editing);
    btnSair->setEnabled(!editing);
    pgcCadastro->setActivePage(editing ? tsRegistro : tsLista);
    // Comes last, when dbeNome is enabled and its sheet is the active one.
    if (editing)
        dbeNome->setFocus();
}

// Needs a current session, whose cache folder takes the file. The name is fixed, so each call
// overwrites that session's earlier report, and both buttons work with the same path.
QString PessoasForm::writePdf()
{
    const QString file = web::Session::current()->cacheFolder() + QStringLiteral("/pessoas.pdf");
    QPdfWriter pdf(file);
    QPainter painter(&pdf);
    // At QPdfWriter's default of 1200 dots per inch this point lies about 4 mm to the right and 8
    // mm down.
    painter.drawText(QPointF(200, 400), QStringLiteral("Relação de pessoas: %1").arg(cdsPessoas->recordCount()));
    // Ending the painter completes the document, so the returned path names a finished file.
    painter.end();
    return file;
}

// Built once, at the first call, and valid until the program ends, so a server may keep the
// reference. The lambda allows the object to be const although setMainForm modifies it.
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
