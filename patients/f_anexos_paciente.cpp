/*
 * Keeps two datasets in step: the edit row in cdsAnexo, with the type, the note and the kind flag,
 * and the content row in cdsImagem, with the bytes and the two display options. The base class
 * drives the work through its hooks: loading a record reads its content by ID_ANEXO, a save or a
 * delete hands both sets over together, and closing the edit closes the content. MostraConteudo
 * turns the state of both sets into what the page shows, so code that changes content calls it
 * last. cdsImagem belongs to the data module, not to the form, so it must be reloaded or closed
 * whenever the row changes.
 */
#include "patients/f_anexos_paciente.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "core/shell/MainModule.h"
#include "core/shell/u_dm_listas.h"
#include "patients/f_tipo_anexo.h"
#include "patients/u_conteudo_anexo.h"
#include "patients/u_gravacao_anexo.h"
#include "platform/web/session.h"
#include "tables/u_classe_anexos.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_documento_anexo.h"
#include "tables/u_classe_tipo_anexo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// The attachments of one patient (TDocumento_anexo).
constexpr int DoPaciente = 3;

// Names both the parameter of the patient queries and the field that NovoRegistro fills in a new
// attachment.
const QString Matricula = QStringLiteral("NMATRICULA");
const QString Anexo = QStringLiteral("ANEXO");
// The kind is kept with the metadata, apart from the bytes: "P" selects the PDF page, any other
// value the picture page.
const QString Flag = QStringLiteral("FLAG_DIGITAL");

// Evaluated before the base class is constructed, so it may use dm() and the table classes but no
// member of the form.
TDefinicaoCadastro DefinicaoAnexos()
{
    return {.Nome = QStringLiteral("frmAnexos_Paciente"),
            .Legenda = QStringLiteral(".: Documentos em Anexo"),
            .TituloEdicao = QStringLiteral("Dados do Documento em Anexo"),
            .Classe = &TDocumento_anexo::Class(),
            .Edicao = dm()->cdsAnexo,
            .Chave = QStringLiteral("ID_ANEXO"),
            // The delete question names the attachment by its number.
            .ColunaPesquisa = QStringLiteral("ID_ANEXO"),
            .Opcao = QStringLiteral("Cad_Anexos_Paciente"),
            .NomePesquisa = QStringLiteral("edPesquisa"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o documento anexado "),
            .InclusaoRapida = false,
            .Colunas = {{QStringLiteral("ID_ANEXO"), QStringLiteral("Código"), 70},
                        {QStringLiteral("DE_TIPO_ANEXO"), QStringLiteral("Tipo de Documento"), 220},
                        {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 330}}};
}

// Only "S" counts as marked. A closed or empty set gives false before the field is read, so the
// page can be drawn when there is no content row.
bool Marcado(const data::ClientDataSet &Conteudo, const char *Coluna)
{
    return Conteudo.isActive() && !Conteudo.isEmpty() &&
        Conteudo.fieldByName(QLatin1String(Coluna))->asString() == u"S";
}

// A content row can exist without bytes, as it does after btnLimparClick. Null and zero length
// both count as no content.
bool TemConteudo(const data::ClientDataSet &Conteudo)
{
    return Conteudo.isActive() && !Conteudo.isEmpty() && !Conteudo.fieldByName(Anexo)->isNull() &&
        !Conteudo.fieldByName(Anexo)->asBytes().isEmpty();
}

} // namespace

// The base constructor has to run first: it supplies the panels, the grid and the search controls
// that are changed or filled here.
TfrmAnexos_Paciente::TfrmAnexos_Paciente() : TfrmCadastroBase(DefinicaoAnexos())
{
    Tdm &d = *dm();
    dsImagem = create<web::DataSource>(QStringLiteral("dsImagem"), d.cdsImagem);

    // The list is the patient's: no search by description.
    lblPesquisa->setVisible(false);
    edPesquisa->setVisible(false);
    btnPesquisa->setVisible(false);
    edPaciente =
        TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edPaciente"), QStringLiteral("Paciente"));
    edPaciente->setTag(TagControle::SomenteLeitura);
    edNome = TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edNome"), QStringLiteral("Nome"));
    edNome->setTag(TagControle::SomenteLeitura);
    PrimeiraPesquisa = dbgLista;

    web::Panel *tipo = Pagina().Linha(*pnCadastro, QStringLiteral("pnTipo"));
    // The row stores ID_TIPO_ANEXO while the user sees DE_TIPO_ANEXO. The choices are those
    // PreparaTela loads into cdsLisTipAnex.
    dblID_TIPO_ANEXO = Pagina().Lista(*tipo, QStringLiteral("ID_TIPO_ANEXO"), QStringLiteral("Tipo de Documento"),
                                      dmLista()->Fonte(dmLista()->cdsLisTipAnex), QStringLiteral("ID_TIPO_ANEXO"),
                                      QStringLiteral("DE_TIPO_ANEXO"));
    btnBusca_Novo_TipoDocumento =
        TPaginaRegistro::BotaoBusca(*tipo, QStringLiteral("btnBusca_Novo_TipoDocumento"),
                                    QStringLiteral("Adicionar \"Tipo de Documento\" na lista"));
    btnBusca_Novo_TipoDocumento->setIcon(QStringLiteral("bs-novo"));
    web::Panel *observacao = Pagina().Linha(*pnCadastro, QStringLiteral("pnObservacao"));
    dbeOBSERVACAO = Pagina().Campo(*observacao, QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    dbeOBSERVACAO->setCharCase(web::CharCase::Normal);
    PrimeiroCampo = dblID_TIPO_ANEXO;

    web::Panel *arquivo = Pagina().Linha(*pnCadastro, QStringLiteral("pnArquivo"));
    btnCarregar = Botao(*arquivo, QStringLiteral("btnCarregar"), QStringLiteral("Carregar"), -1, -1);
    btnLimpar = Botao(*arquivo, QStringLiteral("btnLimpar"), QStringLiteral("Excluir"), 2, -1);
    btnLimpar->setHint(QStringLiteral("Excluir o conteúdo do documento"));
    pgcArquivo = pnCadastro->add<web::PageControl>(QStringLiteral("pgcArquivo"));
    // The user does not choose between picture and PDF: MostraConteudo does, from the flag, so the
    // tabs stay hidden.
    pgcArquivo->setTabsVisible(false);
    tsImagem = pgcArquivo->addSheet(QStringLiteral("tsImagem"), QStringLiteral("Imagem"));
    tsPDF = pgcArquivo->addSheet(QStringLiteral("tsPDF"), QStringLiteral("PDF"));
    // Bound to dsImagem and not to the source behind Pagina(), so the two check boxes edit the
    // content row while the type and the note edit the metadata row.
    const TPaginaRegistro conteudo(dsImagem);
    web::Panel *exibicao = TPaginaRegistro::Linha(*tsImagem, QStringLiteral("pnExibicao"));
    dbxCENTRALIZAR = conteudo.Marcador(*exibicao, QStringLiteral("CENTRALIZAR"), QStringLiteral("Centralizar"));
    dbxAJUSTAR = conteudo.Marcador(*exibicao, QStringLiteral("AJUSTAR"), QStringLiteral("Ajustar"));
    dbiANEXO = tsImagem->add<web::DBImage>(QStringLiteral("dbiANEXO"), dsImagem, Anexo);
    dbiANEXO->setHint(QStringLiteral("Documento anexado"));
    fmeAnexo = tsPDF->add<web::URLFrame>(QStringLiteral("fmeAnexo"));
    fmeAnexo->setHint(QStringLiteral("Documento anexado"));

    uplAnexo = arquivo->add<web::FilteredUpload>(QStringLiteral("uplAnexo"));
    uplAnexo->setTitle(QStringLiteral("Upload de Arquivos do QVX"));
    uplAnexo->setText(QStringLiteral("Procurar..."));
    // The picker offers these; what arrives is judged by its content, whatever its name.
    uplAnexo->setAccept(QStringLiteral(".jpg,.jpeg,.png,.pdf"));
    uplAnexo->setMaxBytes(TamanhoMaximoAnexo);
    // Shown only while a file is asked for ("Carregar"): no file arrives otherwise.
    uplAnexo->setVisible(false);

    btnCarregar->clicked().connect([this] { btnCarregarClick(); });
    btnLimpar->clicked().connect([this] { btnLimparClick(); });
    btnBusca_Novo_TipoDocumento->clicked().connect([this] { btnBusca_Novo_TipoDocumentoClick(); });
    uplAnexo->completed().connect([this](const web::FilteredUpload::Completed &a) { uplAnexoCompleted(a); });
    dbxAJUSTAR->changedByUser().connect([this] { dbxAJUSTARClick(); });
    dbxCENTRALIZAR->changedByUser().connect([this] { dbxCENTRALIZARClick(); });
}

// Guards the handlers that a click or a finished upload can reach when no edit is open; without it
// they would change the datasets outside an edit.
bool TfrmAnexos_Paciente::Editando() const
{
    return Edicao().isEditing();
}

// ---- showing and the list ----

void TfrmAnexos_Paciente::PreparaTela()
{
    dm()->Carrega(*dmLista()->cdsLisTipAnex, TTipo_anexo::Class().Get_SQL(TipoSQL::Base));
    pgcArquivo->setActivePage(tsImagem);
}

// The search button is hidden, so the list has to load without a click.
void TfrmAnexos_Paciente::AposMostrar()
{
    CarregaAnexos();
}

// Takes the base class's search path instead of calling CarregaLista, so what that path does
// around a load happens here too.
void TfrmAnexos_Paciente::CarregaAnexos()
{
    btnPesquisaClick();
}

// A blank number passes and stands for all attachments. Otherwise the text must be a number and
// belong to a patient: "12a" fails in toLongLong and is never looked up, while "999" is looked up
// and refused when the query returns no row.
bool TfrmAnexos_Paciente::ConferePesquisa()
{
    const QString numero = edPaciente->text().trimmed();
    if (numero.isEmpty())
        return true;
    bool numerico = false;
    const qlonglong matricula = numero.toLongLong(&numerico);
    if (numerico &&
        !dm()->LeValores(TCadsocial::Class().Get_SQL(TipoSQL::PorChave), {{Matricula, matricula}}).isEmpty())
        return true;
    Mensagem(QStringLiteral("Número de matrícula inválido!"), TipoMensagem::Erro);
    edPaciente->setFocus();
    return false;
}

// The search text is ignored, since the patient's number is the filter. The number is converted
// without a check and relies on ConferePesquisa: text that is no number would become 0 here.
void TfrmAnexos_Paciente::CarregaLista(const QString &)
{
    const QString numero = edPaciente->text().trimmed();
    if (numero.isEmpty())
        dm()->Carrega(*cdsLista, TDocumento_anexo::Class().Get_SQL(TipoSQL::Base));
    else
        dm()->Carrega(*cdsLista, TDocumento_anexo::Class().Get_SQL(DoPaciente), {{Matricula, numero.toLongLong()}});
    // Nothing left to show: no content of a row the list no longer has.
    if (!TemLinhas(*cdsLista))
        dm()->cdsImagem->close();
    // Closing the set does not choose a page or hide the PDF frame, so the display is brought in
    // line here.
    MostraConteudo();
}

// The base class goes first because the key for the content query is taken from the edit row.
void TfrmAnexos_Paciente::CarregaRegistro()
{
    TfrmCadastroBase::CarregaRegistro();
    // The content of the row under the cursor only: the list carries no content.
    dm()->CarregaFoto(*dm()->cdsImagem, TAnexos::Class().Get_SQL(TipoSQL::PorChave),
                      {{QStringLiteral("ID_ANEXO"), Edicao().fieldByName(QStringLiteral("ID_ANEXO"))->value()}});
}

void TfrmAnexos_Paciente::MostraRegistro()
{
    MostraConteudo();
}

// Works the page out anew from the datasets on each call. Flag "P" with bytes writes a file and
// shows it in tsPDF; "P" without bytes shows tsPDF with the frame hidden; a cleared flag shows
// tsImagem with the options of the content row.
void TfrmAnexos_Paciente::MostraConteudo()
{
    const data::ClientDataSet &conteudo = *dm()->cdsImagem;
    const bool pdf = TemLinhas(Edicao()) && Edicao().fieldByName(Flag)->asString() == u"P";
    pgcArquivo->setActivePage(pdf ? tsPDF : tsImagem);
    if (!pdf) {
        dbiANEXO->setStretch(Marcado(conteudo, "AJUSTAR"));
        // One image control serves row after row, so the class must be removed as well as added,
        // or a picture would inherit the centring of the one before.
        if (Marcado(conteudo, "CENTRALIZAR"))
            dbiANEXO->addStyleClass(QStringLiteral("centralizada"));
        else
            dbiANEXO->removeStyleClass(QStringLiteral("centralizada"));
        return;
    }
    const QString arquivo = TemConteudo(conteudo) ? ArquivoPdf(conteudo.fieldByName(Anexo)->asBytes()) : QString();
    // An empty path stops at the first test and never reaches setSessionFile; the frame appears
    // only when that call also succeeds.
    fmeAnexo->setVisible(!arquivo.isEmpty() && fmeAnexo->setSessionFile(arquivo));
}

QString TfrmAnexos_Paciente::ArquivoPdf(const QByteArray &Bytes)
{
    if (!m_pdfMostrado.isEmpty())
        QFile::remove(m_pdfMostrado);
    // Forgotten before the steps that can fail, so an early return leaves no name of a file
    // already removed.
    m_pdfMostrado.clear();
    web::Session *sessao = web::Session::current();
    if (!sessao)
        return {};
    // A name of our own, never repeated: two attachments shown within a second each keep
    // their file, and nothing the user named reaches the disk.
    QTemporaryFile arquivo(QDir(sessao->cacheFolder()).filePath(QStringLiteral("anexo-XXXXXX.pdf")));
    // Otherwise the file would vanish when the local object goes out of scope, before the browser
    // could fetch it.
    arquivo.setAutoRemove(false);
    // Fewer bytes written than given count as a failure. With auto-remove off, the partial file
    // must be deleted by hand.
    if (!arquivo.open() || arquivo.write(Bytes) != Bytes.size()) {
        arquivo.remove();
        return {};
    }
    // The final name is known only after open() has replaced the XXXXXX. The file itself is closed
    // when the local object is destroyed on return.
    m_pdfMostrado = arquivo.fileName();
    return m_pdfMostrado;
}

// ---- insert, change, save, delete ----

void TfrmAnexos_Paciente::NovoRegistro()
{
    // A blank number leaves the field null; converting the empty text would have stored 0 as the
    // patient.
    const QString numero = edPaciente->text().trimmed();
    Edicao().fieldByName(Matricula)->setValue(numero.isEmpty() ? QVariant() : QVariant(numero.toLongLong()));
    // Drops the content of the row shown before. If it stayed, an upload would edit that row
    // instead of appending one for the new attachment.
    dm()->CarregaFoto(*dm()->cdsImagem, TAnexos::Class().Get_SQL(TipoSQL::Vazio));
    MostraConteudo();
}

bool TfrmAnexos_Paciente::ConfereRegistro()
{
    if (!Edicao().fieldByName(QStringLiteral("ID_TIPO_ANEXO"))->isNull())
        return true;
    Mensagem(QStringLiteral("Informe o tipo do documento anexo!"), TipoMensagem::Informacao);
    dblID_TIPO_ANEXO->setFocus();
    return false;
}

TListaDataSets TfrmAnexos_Paciente::PreparaGravacao()
{
    data::ClientDataSet &conteudo = *dm()->cdsImagem;
    GravaRegistro(conteudo);
    // An attachment may be kept without content: an emptied content row goes.
    if (conteudo.isActive() && !conteudo.isEmpty() && !TemConteudo(conteudo))
        conteudo.deleteRecord();
    // The order is a contract: Grava takes the metadata at 0 and the content at 1. PreparaExclusao
    // returns the same order for GravaExclusao.
    return {&Edicao(), &conteudo};
}

int TfrmAnexos_Paciente::Grava(const TListaDataSets &Datasets)
{
    return GravaAnexo(*Datasets.at(0), *Datasets.at(1));
}

// Removes the rows from the two datasets; GravaExclusao then passes both to GravaAnexo. The
// content row is tested first because an attachment may have none.
TListaDataSets TfrmAnexos_Paciente::PreparaExclusao()
{
    data::ClientDataSet &conteudo = *dm()->cdsImagem;
    Edicao().deleteRecord();
    if (conteudo.isActive() && !conteudo.isEmpty())
        conteudo.deleteRecord();
    return {&Edicao(), &conteudo};
}

int TfrmAnexos_Paciente::GravaExclusao(const TListaDataSets &Datasets)
{
    return GravaAnexo(*Datasets.at(0), *Datasets.at(1));
}

// The upload is closed along with the edit. A file that still arrives afterwards finds Editando()
// false and is dropped.
void TfrmAnexos_Paciente::FechaEdicao()
{
    TfrmCadastroBase::FechaEdicao();
    dm()->cdsImagem->close();
    uplAnexo->close();
    uplAnexo->setVisible(false);
    MostraConteudo();
}

// ---- the content ----

void TfrmAnexos_Paciente::btnCarregarClick()
{
    if (!Editando())
        return;
    uplAnexo->setVisible(true);
    uplAnexo->open();
}

void TfrmAnexos_Paciente::uplAnexoCompleted(const web::FilteredUpload::Completed &Arquivo)
{
    // Taken before any check, so the received file is consumed even when the edit has been closed
    // meanwhile. The datasets are not touched until all checks have passed.
    const QByteArray bytes = Arquivo.take();
    uplAnexo->setVisible(false);
    if (!Editando())
        return;
    // No bytes although the size is above zero means the file could not be read. A file of size 0
    // goes on and is judged by ConteudoDoAnexo.
    if (bytes.isEmpty() && Arquivo.size > 0) {
        Mensagem(QStringLiteral("Erro ao efetuar o upload."), TipoMensagem::Erro);
        return;
    }
    const TConteudoAnexo tipo = ConteudoDoAnexo(Arquivo.originalName, bytes);
    if (tipo == TConteudoAnexo::Recusado) {
        Mensagem(
            QStringLiteral("O formato do arquivo escolhido não é suportado! \rEscolha arquivos JPG, JPEG, PNG ou PDF."),
            TipoMensagem::Erro);
        return;
    }
    data::ClientDataSet &conteudo = *dm()->cdsImagem;
    // A first file appends the content row with both options off; a replacement edits the existing
    // row and so keeps the options already chosen.
    if (conteudo.isEmpty()) {
        conteudo.append();
        conteudo.fieldByName(QStringLiteral("AJUSTAR"))->setValue(QStringLiteral("N"));
        conteudo.fieldByName(QStringLiteral("CENTRALIZAR"))->setValue(QStringLiteral("N"));
    } else {
        EditaRegistro(conteudo);
    }
    conteudo.fieldByName(Anexo)->setValue(bytes);
    conteudo.post();
    // The flag sits in the other dataset and must change together with the bytes, before
    // MostraConteudo reads it to choose the page.
    Edicao().fieldByName(Flag)->setValue(FlagDigital(tipo));
    MostraConteudo();
}

// Empties the bytes but keeps the row, so the display options survive if another file is loaded
// before saving. PreparaGravacao deletes the row if it is still without content then.
void TfrmAnexos_Paciente::btnLimparClick()
{
    data::ClientDataSet &conteudo = *dm()->cdsImagem;
    if (!Editando() || !conteudo.isActive() || conteudo.isEmpty())
        return;
    EditaRegistro(conteudo);
    conteudo.fieldByName(Anexo)->clear();
    conteudo.post();
    // Without content the attachment is of no kind.
    Edicao().fieldByName(Flag)->clear();
    // With the flag cleared MostraConteudo returns after the picture page and never reaches the
    // frame, so it is hidden here.
    fmeAnexo->setVisible(false);
    MostraConteudo();
}

void TfrmAnexos_Paciente::dbxAJUSTARClick()
{
    MostraConteudo();
}

void TfrmAnexos_Paciente::dbxCENTRALIZARClick()
{
    MostraConteudo();
}

void TfrmAnexos_Paciente::btnBusca_Novo_TipoDocumentoClick()
{
    if (!Editando())
        return;
    TfrmTipo_Anexo *tipos = frmTipo_Anexo();
    tipos->setTag(10);
    tipos->showModal();
    // A type saved there can be chosen at once.
    dm()->Carrega(*dmLista()->cdsLisTipAnex, TTipo_anexo::Class().Get_SQL(TipoSQL::Base));
}

// Null when no session is current, so a caller that may run outside one must test the result.
TfrmAnexos_Paciente *frmAnexos_Paciente()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmAnexos_Paciente>() : nullptr;
}
