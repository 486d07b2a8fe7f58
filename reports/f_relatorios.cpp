/*
 * Lets the user manage the stored layouts of one report: choose the default, rename, create, copy,
 * delete, export and import. The layouts of _Origem sit in the data module's dataset, which the
 * grid shows; a command changes rows there, Aplica sends them to the database and AbrirModelos
 * reads the list again. An import spans several calls: CarregardeArquivo1Click notes the mode in
 * m_carga, UniUploadCompleted takes it when the file arrives, and ImportaPacote unpacks, checks
 * and stores the template. _Componente, _Origem, _Relatorio and _REL are not set here, so whoever
 * opens the window has to fill them before it is shown.
 */
#include "reports/f_relatorios.h"

#include "core/shell/UDialogCallback.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "platform/report/error.h"
#include "platform/web/dialogs.h"
#include "platform/web/session.h"
#include "reports/ReportClass.h"
#include "reports/u_compactacao.h"
#include "reports/u_config_layout.h"
#include "reports/u_pacote_layout.h"
#include "tables/u_classe_relatorio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>

namespace {

const QString Titulo = QStringLiteral(".: Gerenciador de Relatórios");
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
// GeraNomeLayout cuts its keys to this length, so the two change together with the NOME column.
constexpr int TamanhoNome = 20;
constexpr int TamanhoDescricao = 60;
constexpr qint64 TamanhoMaximoPacote = 5120000;

// The dataset belongs to the data module, not to the window. The grid and the commands share its
// one cursor, so a locate or a reload also changes which row is selected.
data::ClientDataSet &Lista()
{
    return *dm()->cdsRelatorio;
}

QString Campo(const char *nome)
{
    return Lista().fieldByName(QLatin1String(nome))->asString();
}

void Define(const char *nome, const QVariant &valor)
{
    Lista().fieldByName(QLatin1String(nome))->setValue(valor);
}

// Descriptions are kept trimmed and in upper case, so "estoque" and "ESTOQUE" are one name.
QString Descricao(const QString &texto)
{
    // Trimming comes before the cut, so leading blanks use up none of the 60 characters.
    return texto.trimmed().toUpper().left(TamanhoDescricao);
}

bool NomeEmUso(const QString &nome)
{
    // Asks the whole table rather than the list: the list holds the layouts of one origin, and a
    // key used under another origin counts as taken too.
    const QVariantMap linha =
        dm()->LeValores(QStringLiteral("SELECT COUNT(*) AS QTD FROM RELATORIO WHERE NOME = :NOME"), {{"NOME", nome}});
    return linha.value(QStringLiteral("QTD")).toInt() > 0;
}

} // namespace

TfrmRelatorios::TfrmRelatorios()
{
    setName(QStringLiteral("frmRelatorios"));
    setText(Titulo);

    lblSelecione = add<web::Label>(QStringLiteral("lblSelecione"), QStringLiteral("Selecione o modelo abaixo"));
    dsRelatorio = create<web::DataSource>(QStringLiteral("dsRelatorio"), dm()->cdsRelatorio);
    dbgModelos = add<web::DBGrid>(QStringLiteral("dbgModelos"), dsRelatorio);
    // The grid is for choosing a row; changes go through the commands, which check the name and
    // send the update.
    dbgModelos->setReadOnly(true);
    dbgModelos->setRowSelect(true);
    dbgModelos->setPaged(false);
    dbgModelos->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 450);
    dbgModelos->addColumn(QStringLiteral("FLG_PADRAO"), QStringLiteral("Padrão"), 70);
    dbgModelos->columnsChanged();
    imgChecked = add<web::Image>(QStringLiteral("imgChecked"));
    imgChecked->setIcon(QStringLiteral("bs-marcado"));
    // The two images stay hidden: they just hold the icons that the cell drawing below picks from.
    imgChecked->setVisible(false);
    imgUnChecked = add<web::Image>(QStringLiteral("imgUnChecked"));
    imgUnChecked->setIcon(QStringLiteral("bs-desmarcado"));
    imgUnChecked->setVisible(false);
    dbgModelos->setDrawCell([this](const web::CellDraw &celula, web::CellStyle &estilo) {
        // Any value other than "S", an empty one included, shows the unchecked icon.
        if (celula.field && celula.column.fieldName == u"FLG_PADRAO")
            estilo.icon = celula.field->asString() == Sim ? imgChecked->icon() : imgUnChecked->icon();
    });

    pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnPadrao = pnBotoes->add<web::Button>(QStringLiteral("btnPadrao"), QStringLiteral("Padrão"));
    btnPadrao->setIcon(QStringLiteral("bs-confirmar"));
    btnOriginal = pnBotoes->add<web::Button>(QStringLiteral("btnOriginal"), QStringLiteral("Original"));
    btnOriginal->setIcon(QStringLiteral("bs-trocar"));
    btnOpcoes = pnBotoes->add<web::MenuButton>(QStringLiteral("btnOpcoes"));
    btnOpcoes->setText(QStringLiteral("Opções"));
    btnOpcoes->setIcon(QStringLiteral("bs-editar"));
    pmOpcoes = pnBotoes->add<web::PopupMenu>(QStringLiteral("pmOpcoes"));
    Renomeart1 = pmOpcoes->addItem(QStringLiteral("Renomeart1"), QStringLiteral("Renomear"));
    Novo1 = pmOpcoes->addItem(QStringLiteral("Novo1"), QStringLiteral("Novo"));
    Copiar1 = pmOpcoes->addItem(QStringLiteral("Copiar1"), QStringLiteral("Copiar"));
    Excluir1 = pmOpcoes->addItem(QStringLiteral("Excluir1"), QStringLiteral("Excluir"));
    pmOpcoes->addSeparator();
    SalvaremArquivo1 = pmOpcoes->addItem(QStringLiteral("SalvaremArquivo1"), QStringLiteral("Salvar em Arquivo"));
    CarregardeArquivo1 = pmOpcoes->addItem(QStringLiteral("CarregardeArquivo1"), QStringLiteral("Carregar de Arquivo"));
    btnOpcoes->setDropdownMenu(pmOpcoes);
    btnSair = pnBotoes->add<web::Button>(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnSair->setIcon(QStringLiteral("bs-cancelar"));

    urlDownload = add<web::Label>(QStringLiteral("urlDownload"),
                                  QStringLiteral("Clique aqui para fazer o download do Gerenciador de Layout"));
    urlDownload->setVisible(false);

    UniUpload = add<web::FilteredUpload>(QStringLiteral("UniUpload"));
    UniUpload->setTitle(QStringLiteral("Upload de Layouts do QVX"));
    UniUpload->setText(QStringLiteral("Upload de Layouts do QVX"));
    UniUpload->setFilter(QStringLiteral("*.7z"));
    UniUpload->setAccept(QStringLiteral(".7z"));
    UniUpload->setMaxBytes(TamanhoMaximoPacote);
    // Stays hidden until CarregardeArquivo1Click opens it, and is hidden again when the upload
    // completes or fails.
    UniUpload->setVisible(false);

    // The list is loaded on showing, not here, because the constructor runs before the opener can
    // fill _Origem and _Componente.
    shown().connect([this] { UniFormShow(); });
    btnPadrao->clicked().connect([this] { btnPadraoClick(); });
    btnOriginal->clicked().connect([this] { btnOriginalClick(); });
    Renomeart1->clicked().connect([this] { Renomeart1Click(); });
    Novo1->clicked().connect([this] { Novo1Click(); });
    Copiar1->clicked().connect([this] { Copiar1Click(); });
    Excluir1->clicked().connect([this] { Excluir1Click(); });
    SalvaremArquivo1->clicked().connect([this] { SalvaremArquivo1Click(); });
    CarregardeArquivo1->clicked().connect([this] { CarregardeArquivo1Click(); });
    UniUpload->completed().connect(
        [this](const web::FilteredUpload::Completed &arquivo) { UniUploadCompleted(arquivo); });
    UniUpload->failed().connect([this](const QString &) {
        // The upload told the user why; the command ends.
        m_carga = TCarga::Nenhuma;
        UniUpload->setVisible(false);
    });
    urlDownload->clicked().connect([this] { urlDownloadClick(); });
    btnSair->clicked().connect([this] { btnSairClick(); });
}

void TfrmRelatorios::UniFormShow()
{
    _FormRelatorio = _Componente.Dono;
    // The link has no use without a configured address, so it shows only when there is one.
    urlDownload->setVisible(!ConfigLayout().UrlEditorLayout.isEmpty());
    AbrirModelos();
    Lista().first();
}

void TfrmRelatorios::AbrirModelos()
{
    // AcrescentaLayout stores the origin in upper case, so it has to be asked for in upper case
    // too.
    dm()->Carrega(Lista(), TRelatorio::Class().Get_SQL(TRelatorio::DaOrigem),
                  {{QStringLiteral("ORIGEM"), _Origem.toUpper()}});
}

QString TfrmRelatorios::GeraNomeLayout(const QString &Descricao)
{
    // "Estoque Geral" becomes "ESTOQUE_GERAL", 13 characters, which leaves room for 7 digits of
    // the time.
    const QString inicio = RemoveAcentos(Descricao).trimmed().replace(u' ', u'_').toUpper();
    // Seconds come first, so the part that changes fastest survives the cut: at 14:05:09 the text
    // starts with 090514, and the year, month and day follow.
    const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("ssmmhhyyyyMMdd"));
    QString nome = (inicio + momento).left(TamanhoNome);
    // A long description leaves no room for the time: two of the same start would share a
    // key. Then the time comes in, and a counter after it, at the cost of the description.
    for (int contador = 0; NomeEmUso(nome); ++contador) {
        // The first round uses the time alone and the later ones add 1, 2 and so on; the limit
        // keeps the search from running without end.
        if (contador > 99999)
            throw std::runtime_error("Não há nome livre para o novo layout.");
        const QString digitos = momento + (contador == 0 ? QString() : QString::number(contador));
        // The 14 digits of the time leave 6 characters for the description; with the counter at 12
        // there are 16 digits and 4 characters. The counter has at most 5 digits, so the whole
        // never passes 20 and the digits are not cut.
        nome = (inicio.left(std::max<qsizetype>(0, TamanhoNome - digitos.size())) + digitos).right(TamanhoNome);
    }
    return nome;
}

std::optional<QString> TfrmRelatorios::PedeNome(const QString &Rotulo)
{
    // Asks again until there is a name or the user cancels. Callers can rely on a text that is
    // trimmed and not empty; no value means a cancel.
    while (true) {
        std::optional<QString> texto = web::prompt(Titulo, Rotulo);
        if (!texto)
            return std::nullopt;
        if (!texto->trimmed().isEmpty())
            return texto->trimmed();
        MostraMensagem(QStringLiteral("Nome de relatório inválido"), TipoMensagem::Informacao);
    }
}

void TfrmRelatorios::AcrescentaLayout(const QString &Descricao, const QByteArray &Layout)
{
    // Made before the append: if no free key is found the exception leaves the list without a
    // half-filled row.
    const QString nome = GeraNomeLayout(Descricao);
    data::ClientDataSet &lista = Lista();
    lista.append();
    Define("ORIGEM", _Origem.toUpper());
    Define("DESCRICAO", Descricao);
    Define("NOME", nome);
    Define("LAYOUT", Layout);
    // A new layout is not the default until the user makes it so with btnPadrao.
    Define("FLG_PADRAO", Nao);
    // The row is only in the dataset after this; the caller has to call Aplica for it to reach the
    // database.
    lista.post();
}

bool TfrmRelatorios::Aplica()
{
    // A result of 0 from AplicaAtualizacoes counts as success; the callers show their success
    // message only then.
    return AplicaAtualizacoes({&Lista()}) == 0;
}

void TfrmRelatorios::btnPadraoClick()
{
    // An empty list has no current row to edit, so the command ends before touching the dataset.
    if (Lista().isEmpty()) {
        MostraMensagem(QStringLiteral("Nenhum relatório para ser alterado!"), TipoMensagem::Informacao);
        return;
    }
    EditaRegistro(Lista());
    Define("FLG_PADRAO", Sim);
    Lista().post();
    Aplica();
}

void TfrmRelatorios::btnOriginalClick()
{
    data::ClientDataSet &lista = Lista();
    if (lista.isEmpty()) {
        MostraMensagem(QStringLiteral("Nenhum relatório para ser alterado!"), TipoMensagem::Informacao);
        return;
    }
    // 6 is the answer that lets the command go on; any other leaves the rows as they are.
    if (Confirmacao(QStringLiteral("Deseja realmente restaurar o modelo Original ?")) != 6)
        return;
    // The original comes back by leaving no layout marked as default. The stored layouts
    // themselves are kept, and a single Aplica sends all the changed rows.
    for (lista.first(); !lista.eof(); lista.next()) {
        lista.edit();
        Define("FLG_PADRAO", Nao);
        lista.post();
    }
    if (Aplica())
        MostraNotificacao(QStringLiteral("Modelo Original restaurado com sucesso!"), 0, 3000);
    // Runs after a failed update as well, so the grid is filled again from the database.
    AbrirModelos();
}

void TfrmRelatorios::Renomeart1Click()
{
    data::ClientDataSet &lista = Lista();
    if (lista.isEmpty()) {
        MostraMensagem(QStringLiteral("Selecione um relatório."), TipoMensagem::Informacao);
        return;
    }
    // The row is found again by its key: two layouts may share a description.
    const QString nome = Campo("NOME");
    const std::optional<QString> texto =
        web::prompt(Titulo, QStringLiteral("Novo nome do relatório:"), Campo("DESCRICAO"));
    if (!texto)
        return;
    if (texto->trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Nome de relatório inválido."), TipoMensagem::Informacao);
        return;
    }
    const QString descricao = Descricao(*texto);
    // The search covers the row being renamed too: giving "ESTOQUE" the name " estoque " finds the
    // row itself and is refused as already used.
    if (lista.locate(QStringLiteral("DESCRICAO"), descricao)) {
        MostraMensagem(QStringLiteral("O nome escolhido (") + texto->trimmed() +
                           QStringLiteral("), já foi utilizado, escolha outro nome para o layout."),
                       TipoMensagem::Informacao);
        MostraNotificacao(QStringLiteral("Operação cancelada."), 1, 5000);
        return;
    }
    // Returns to the row chosen before the prompt. If it is no longer in the list nothing is
    // written, and the list is just read again.
    if (lista.locate(QStringLiteral("NOME"), nome)) {
        lista.edit();
        Define("DESCRICAO", descricao);
        lista.post();
        if (Aplica())
            MostraNotificacao(QStringLiteral("Layout renomeado com sucesso."), 0, 3000);
    }
    AbrirModelos();
}

void TfrmRelatorios::Novo1Click()
{
    data::ClientDataSet &lista = Lista();
    const std::optional<QString> texto = PedeNome(QStringLiteral("Nome do Relatório:"));
    if (!texto) {
        lista.cancel();
        MostraMensagem(QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"),
                       TipoMensagem::Informacao);
        return;
    }
    // A new layout starts from the template the report object holds now, not from the row selected
    // in the grid; Copiar1Click is the one that uses the row.
    const QByteArray modelo = _Relatorio->layoutBlob();
    const QString descricao = Descricao(*texto);
    // Compares the text in its stored form, so "estoque" is refused when "ESTOQUE" is in the list.
    if (lista.locate(QStringLiteral("DESCRICAO"), descricao)) {
        MostraMensagem(QStringLiteral("O nome escolhido (") + *texto +
                           QStringLiteral("), já foi utilizado!, escolha outro nome para este modelo"),
                       TipoMensagem::Informacao);
        MostraNotificacao(QStringLiteral("Operação cancelada!"), 1, 5000);
        return;
    }
    AcrescentaLayout(descricao, modelo);
    if (Aplica())
        MostraNotificacao(QStringLiteral("Layout criado com sucesso!"), 0, 3000);
    AbrirModelos();
}

void TfrmRelatorios::Copiar1Click()
{
    data::ClientDataSet &lista = Lista();
    if (lista.isEmpty()) {
        MostraMensagem(QStringLiteral("Selecione um Relatório"), TipoMensagem::Informacao);
        return;
    }
    // Taken before the prompt, so the copy is of the row that was selected when the command began.
    const QByteArray modelo = lista.fieldByName(QStringLiteral("LAYOUT"))->asBytes();
    const std::optional<QString> texto = PedeNome(QStringLiteral("Nome do Modelo:"));
    if (!texto) {
        lista.cancel();
        MostraMensagem(QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi salvo"),
                       TipoMensagem::Informacao);
        return;
    }
    // The description is not compared with the list here, so a copy may share one with another
    // layout; the key from GeraNomeLayout tells them apart.
    AcrescentaLayout(Descricao(*texto), modelo);
    if (Aplica())
        MostraNotificacao(QStringLiteral("Layout copiado com Sucesso!"), 0, 3000);
    AbrirModelos();
}

void TfrmRelatorios::Excluir1Click()
{
    data::ClientDataSet &lista = Lista();
    if (lista.isEmpty()) {
        MostraMensagem(QStringLiteral("Selecione um Relatório"), TipoMensagem::Informacao);
        return;
    }
    if (Confirmacao(QStringLiteral("Deseja realmente excluir o Modelo: ") + Campo("DESCRICAO") +
                    QStringLiteral(" ?")) != 6)
        return;
    // The row leaves the dataset here, and the database only through Aplica.
    lista.deleteRecord();
    if (Aplica()) {
        MostraNotificacao(QStringLiteral("Modelo removido com sucesso!"), 0, 3000);
        AbrirModelos();
    }
}

void TfrmRelatorios::SalvaremArquivo1Click()
{
    data::ClientDataSet &lista = Lista();
    QString formulario;
    // With a row selected, its template and its origin are exported. With an empty list the report
    // is exported as it stands, under the owner's name; with neither there is nothing to export.
    if (!lista.isEmpty()) {
        try {
            // Loading replaces the template held by _Relatorio. One that cannot be read ends the
            // command before any file is written.
            _Relatorio->loadLayoutBlob(lista.fieldByName(QStringLiteral("LAYOUT"))->asBytes());
        } catch (const report::TemplateError &) {
            MostraMensagem(QStringLiteral("O modelo selecionado não pôde ser lido e não foi salvo em arquivo."),
                           TipoMensagem::Erro);
            return;
        }
        formulario = Campo("ORIGEM");
    } else if (_FormRelatorio) {
        formulario = _FormRelatorio->name();
    } else {
        return;
    }
    _REL->Rel_SalvarLayoutArquivo(_Componente, _DescricaoRelatorio, formulario);
}

void TfrmRelatorios::CarregardeArquivo1Click()
{
    data::ClientDataSet &lista = Lista();
    // An empty list has nothing to replace, so the import goes straight to a new layout without
    // asking.
    m_carga = TCarga::Novo;
    if (!lista.isEmpty()) {
        const int escolha =
            MostraDialogo(this, QStringLiteral("Carregar Layout"),
                          QStringLiteral("Deseja substituir o relatório selecionado ou adicionar um novo?"), {0, 1, 4},
                          {QStringLiteral("Substituir"), QStringLiteral("Novo"), QStringLiteral("Cancelar")}, 3);
        // 6 replaces the selected layout and 7 adds a new one; any other answer ends the command
        // and clears the mode.
        if (escolha == 6) {
            m_carga = TCarga::Substituir;
            // The upload ends in a later call, when the selection may have moved, so the row to
            // replace is remembered by its key.
            m_nomeSubstituido = Campo("NOME");
        } else if (escolha != 7) {
            m_carga = TCarga::Nenhuma;
            return;
        }
    }
    _DestUpload.clear();
    _Arq7z.clear();
    UniUpload->setVisible(true);
    // The command goes on in UniUploadCompleted, or ends in the failure handler set in the
    // constructor.
    UniUpload->open();
}

void TfrmRelatorios::UniUploadCompleted(const web::FilteredUpload::Completed &Arquivo)
{
    // The package and whatever came out of it go when the command ends.
    const auto apaga = qScopeGuard([&] { QFile::remove(Arquivo.fileName); });
    UniUpload->setVisible(false);
    // Taking the mode also resets it, so whatever happens below, a later upload without a new
    // command is ignored. Its file is still removed by the guard above.
    const TCarga carga = std::exchange(m_carga, TCarga::Nenhuma);
    if (carga == TCarga::Nenhuma || !QFileInfo(Arquivo.fileName).isFile())
        return;
    _Arq7z = Arquivo.fileName;
    _DestUpload = QFileInfo(Arquivo.fileName).absolutePath();
    // The import is finished when this returns; the guard then deletes the package, so nothing may
    // keep its path for later use.
    ImportaPacote(carga);
}

void TfrmRelatorios::ImportaPacote(TCarga Carga)
{
    // A folder of this upload only: nothing of another upload is read or overwritten.
    const QString pasta =
        QDir(_DestUpload).filePath(QStringLiteral("QVXREL-") + QUuid::createUuid().toString(QUuid::Id128));
    const auto limpa = qScopeGuard([&] { QDir(pasta).removeRecursively(); });
    if (!Descompactar7z(_Arq7z, pasta, true, ConfigLayout())) {
        MostraMensagem(QStringLiteral("Erro ao importar o modelo!!!"), TipoMensagem::Informacao);
        return;
    }
    const std::optional<TCabecalhoPacote> cabecalho = LeCabecalhoPacote(pasta);
    if (!cabecalho) {
        MostraMensagem(QStringLiteral("Erro ao importar modelo!!!"), TipoMensagem::Informacao);
        return;
    }
    // The form name may be the origin or the owner's name because SalvaremArquivo1Click exports
    // under either one. The report name has to match as well, and case does not count in any of
    // the three comparisons.
    const bool doFormulario = cabecalho->FormName.compare(_Origem, Qt::CaseInsensitive) == 0 ||
        (_FormRelatorio && cabecalho->FormName.compare(_FormRelatorio->name(), Qt::CaseInsensitive) == 0);
    if (!doFormulario || cabecalho->ReportName.compare(_Componente.Nome, Qt::CaseInsensitive) != 0) {
        MostraMensagem(QStringLiteral("Layout não pertence a este Relatório!!!"), TipoMensagem::Alerta);
        return;
    }
    const QString arquivoModelo = ArquivoModeloPacote(pasta, *cabecalho);
    if (!QFileInfo(arquivoModelo).isFile())
        return;

    const QString erro = Carga == TCarga::Novo ? QStringLiteral("Erro ao importar modelo!!!")
                                               : QStringLiteral("Erro ao carregar o modelo!!!");
    // Only a template our engine reads is stored: the bag labels print from what enters here.
    QByteArray modelo;
    try {
        modelo = ModeloLido(arquivoModelo);
    } catch (const web::Abort &) {
        // An Abort goes on to the caller instead of turning into the import error message, so this
        // handler has to stand before the general one.
        throw;
    } catch (const std::exception &) {
        MostraMensagem(erro, TipoMensagem::Informacao);
        return;
    }

    data::ClientDataSet &lista = Lista();
    if (Carga == TCarga::Novo) {
        // Asked only after the template was read, so no name is typed for a package that would be
        // refused. A blank name counts as a cancel here, unlike in PedeNome, which asks again.
        const std::optional<QString> texto = web::prompt(Titulo, QStringLiteral("Informe um nome para o Modelo:"));
        if (!texto || texto->trimmed().isEmpty()) {
            MostraMensagem(QStringLiteral("Operação cancelada pelo usuário!!!"), TipoMensagem::Informacao);
            return;
        }
        AcrescentaLayout(Descricao(*texto), modelo);
        if (!Aplica()) {
            MostraMensagem(erro, TipoMensagem::Informacao);
            return;
        }
        MostraMensagem(QStringLiteral("Modelo importado com Sucesso!!!"), TipoMensagem::Informacao);
    } else {
        // Name, description, origin and default flag stay: only the template changes.
        if (!lista.locate(QStringLiteral("NOME"), m_nomeSubstituido)) {
            MostraMensagem(erro, TipoMensagem::Informacao);
            return;
        }
        // The row was found by the key saved before the upload, not by the current selection.
        lista.edit();
        Define("LAYOUT", modelo);
        lista.post();
        if (!Aplica()) {
            MostraMensagem(erro, TipoMensagem::Informacao);
            return;
        }
        MostraMensagem(QStringLiteral("Layout importado com sucesso!!!"), TipoMensagem::Informacao);
    }
    AbrirModelos();
}

QByteArray TfrmRelatorios::ModeloLido(const QString &Arquivo)
{
    // Both ways give the name of a rewritten file, and an empty name is treated as a failure. A
    // report with a screen goes through that screen and its owner; one without is rewritten from
    // the report object alone.
    const QString regravado = _Componente.Tela
        ? _REL->Rel_AtribuiMetodosLayout(*_Componente.Dono, *_Componente.Tela, *_Componente.Tela, Arquivo)
        : _REL->RegravaModelo(*_Relatorio, _Componente.Nome, Arquivo);
    // Set before the file is opened, so the rewritten file is removed when reading fails too.
    const auto apaga = qScopeGuard([&] {
        if (!regravado.isEmpty())
            QFile::remove(regravado);
    });
    // Declared after the guard, so it is destroyed first: the file is closed before it is removed,
    // which Windows requires.
    QFile arquivo(regravado);
    // ImportaPacote catches this and shows its own message, so this text does not reach the user
    // from there.
    if (regravado.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("O modelo não pôde ser lido.");
    return arquivo.readAll();
}

void TfrmRelatorios::urlDownloadClick()
{
    // Read again at the click, since the address may differ from the one that made the link
    // visible.
    const QString endereco = ConfigLayout().UrlEditorLayout;
    if (web::Session *s = web::Session::current(); s && !endereco.isEmpty())
        s->openUrl(endereco);
}

void TfrmRelatorios::btnSairClick()
{
    close();
}

TfrmRelatorios *frmRelatorios()
{
    web::Session *s = web::Session::current();
    // Outside a session there is no window to give, so callers have to be ready for null.
    return s ? s->form<TfrmRelatorios>() : nullptr;
}
