/*
 * Builds the patient search dialog and runs its searches. The chosen field, option and text go
 * through FiltroPaciente, which yields a condition and parameters; btnPesquisaClick wraps these in
 * the register's query and loads cdsLista, which the grid paints row by row. The buttons that open
 * other screens go through AbreTelaPaciente, which pauses that painting, and then search again so
 * that the list shows what changed. The merge and the fingerprint reader end in PesquisaMatricula,
 * which fills in the search controls and takes the same path as a typed search.
 */
#include "core/search/f_pesquisa_paciente.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_biometria.h"
#include "core/shell/MainModule.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "core/shell/u_dm_imagens.h"
#include "core/shell/u_registro_telas.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"

namespace {

// cmbCampo's items in order, with the sort of the list and the box's mask of each.
struct TCampoDaPesquisa {
    // The item has accents and is read as UTF-8; the other two are plain ASCII and are read as
    // Latin-1.
    const char *item;
    const char *ordem;
    const char *mascara;
};
// The position in this table is the TCampoPaciente value: CampoEscolhido casts the combo's index
// to that type and the result indexes this array. Item 5, "Matrícula", must therefore stay at
// TCampoPaciente::Matricula, and a new field has to be added in the same place in both. Searches
// such as "Telefone" or "Nome Social" sort their hits by NOME.
const TCampoDaPesquisa Campos[] = {
    {"Nome", "NOME", ""},
    {"Nome da Mãe", "MAE", ""},
    {"RG", "RG", ""},
    {"Nascimento", "NOME", "99/99/9999"},
    {"Cartão SUS", "NCARTAO", ""},
    {"Matrícula", "NMATRICULA", ""},
    {"Uso Municipal", "USOMUN", ""},
    {"Área/MA/Família", "AREA;MICROAREA;FAMILIA", "9999/99/9999"},
    {"Microárea/Família", "AREA;MICROAREA;FAMILIA", "99/9999"},
    {"Prontuário Físico", "NOME", ""},
    {"Endereço", "ENDERECO;NUMERO", ""},
    {"Nome do Pai", "PAI", ""},
    {"Matrícula Anterior", "NOME", ""},
    {"CPF", "CPF", "999.999.999-99"},
    {"Nome Social", "NOME", ""},
    {"Telefone", "NOME", "(99)99999-9999"},
};

// The grid's columns (title, field, width); the first three stay in place when it scrolls.
struct TColuna {
    const char *titulo;
    const char *campo;
    int largura;
};
// The order matters: the constructor turns sorting off for the first column and locks the first
// three, which are the icon, the number and the name. dbgFixoDrawCell finds the icon column by the
// field name "IMG".
const TColuna Colunas[] = {
    {"", "IMG", 40},
    {"Matrícula", "NMATRICULA", 80},
    {"Nome", "NOME", 300},
    {"Prontuário", "PRONTUARIO_FISICO", 100},
    {"Nascimento", "DATANASCIMENTO", 90},
    {"Idade", "IDADE", 50},
    {"Cartão SUS", "NCARTAO", 120},
    {"Área", "AREA", 60},
    {"Microárea", "MICROAREA", 90},
    {"Família", "FAMILIA", 70},
    {"Mãe", "MAE", 300},
    {"Pai", "PAI", 300},
    {"CPF", "CPF", 100},
    {"RG", "RG", 90},
    {"Uso Municipal", "USOMUN", 150},
    {"Celular", "CELULAR", 95},
    {"Fone", "FONE", 95},
    {"Fone Comercial", "FONE2", 100},
    {"Endereço", "ENDERECO", 250},
    {"Nº End.", "NUMERO", 80},
    {"Bairro", "BAIRRO", 200},
    {"Município", "MUNICIPIO", 200},
    {"UF", "UF", 64},
    {"Unidade de Origem", "NOMEFANTASIA", 200},
};

const QString ClassePaciente = QStringLiteral("TfrmPaciente");
const QString ClasseFlutuante = QStringLiteral("TfrmPaciente_Flutuante");
const QString PacienteAberto = QStringLiteral("O Cadastro de Pacientes já está aberto. Feche-o e tente novamente!");
const QString FlutuanteAberto =
    QStringLiteral("O Cadastro de Paciente Flutuante já está aberto. Feche-o e tente novamente!");

const QString InstrucoesUnificacao =
    QStringLiteral("Para realizar a unificação, você precisa escolher dois pacientes!\r\r\r"
                   "Siga os seguintes passos para realizar a troca de Prontuário: \r\r"
                   "1) Clique sobre o paciente que será excluído do sistema. \r\r"
                   "2) Segure a Tecla CTRL apertada e clique sobre o paciente que será mantido.\r\r"
                   "3) Clique no botão Unificar Cadastros.");

QString TextoDoCampo(const data::DataSet &ds, const QString &campo)
{
    // A column the current search did not bring reads as empty text, so a test such as OBITO = "T"
    // is simply false for it.
    const data::Field *f = ds.findField(campo);
    return f ? f->asString() : QString();
}

// Every field of the sort is in the rows shown (the chart search brings fewer columns).
bool PodeOrdenar(const data::DataSet &ds, const QString &ordem)
{
    // With no rows open there is nothing to check against, and the sort just waits for the next
    // search.
    if (!ds.isActive())
        return true;
    // One missing column is enough to refuse: "AREA;MICROAREA;FAMILIA" needs all three.
    for (const QString &campo : ordem.split(QLatin1Char(';')))
        if (!ds.findField(campo))
            return false;
    return true;
}

} // namespace

TfrmPesq_Paciente::TfrmPesq_Paciente()
{
    setName(QStringLiteral("frmPesq_Paciente"));
    setText(QStringLiteral("Localizando Pacientes"));
    cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
    dsLista = create<web::DataSource>(QStringLiteral("dsLista"), cdsLista);

    pnPesquisa = add<web::Panel>(QStringLiteral("pnPesquisa"));
    QStringList campos;
    for (const TCampoDaPesquisa &c : Campos)
        campos << QString::fromUtf8(c.item);
    // The order of the tie must match what MontaBarraCampo returns. Three of these are group boxes
    // and two are combos, so swapping two of the same type would still compile and wire the wrong
    // control.
    std::tie(gbCampo, cmbCampo, gbOpcao, cmbOpcao, gbConteudo, edConteudo, btnPesquisa) =
        MontaBarraCampo(*pnPesquisa, campos, QStringLiteral("Opção"));
    // Room for a whole name, the search this dialog is opened for most.
    edConteudo->setSize(400, 0);
    sbDigital = gbConteudo->add<web::SpeedButton>(QStringLiteral("sbDigital"));
    sbDigital->setHint(QStringLiteral("Usar Leitor Biométrico para Localizar Paciente"));
    sbDigital->setIcon(QStringLiteral("bs-digital"));

    dbgFixo = add<web::DBGrid>(QStringLiteral("dbgFixo"), dsLista);
    dbgFixo->setReadOnly(true);
    dbgFixo->setRowSelect(true);
    // Several rows can be marked because the merge needs two; "Ok" still hands back the current
    // row.
    dbgFixo->setMultiSelect(true);
    dbgFixo->setPaged(false);
    dbgFixo->setLoadMask(QStringLiteral("Carregando dados ..."));
    for (const TColuna &c : Colunas)
        dbgFixo->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    dbgFixo->columns().front().sortable = false;
    dbgFixo->columnsChanged();
    dbgFixo->setLockedColumns(3);
    // Neither image is ever shown: they just hold the icons that dbgFixoDrawCell copies into the
    // "IMG" cell.
    imgObito = add<web::Image>(QStringLiteral("imgObito"));
    imgObito->setIcon(QStringLiteral("bs-obito"));
    imgObito->setVisible(false);
    imgGestante = add<web::Image>(QStringLiteral("imgGestante"));
    imgGestante->setIcon(QStringLiteral("bs-gestante"));
    imgGestante->setVisible(false);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    pnRecNo = pnBotoes->add<web::Label>(QStringLiteral("pnRecNo"), QStringLiteral("0/0"));
    btnNovo = pnBotoes->add<web::Button>(QStringLiteral("btnNovo"), QStringLiteral("&Novo Paciente"));
    btnNovo->setHint(QStringLiteral("Incluir novo paciente"));
    btnNovoFlutuante =
        pnBotoes->add<web::Button>(QStringLiteral("btnNovoFlutuante"), QStringLiteral("Novo Paciente &Flutuante"));
    btnNovoFlutuante->setHint(QStringLiteral("Incluir novo paciente"));
    btnFichaCadastral =
        pnBotoes->add<web::Button>(QStringLiteral("btnFichaCadastral"), QStringLiteral("&Editar Cadastro"));
    btnTrocarProntuario =
        pnBotoes->add<web::Button>(QStringLiteral("btnTrocarProntuario"), QStringLiteral("&Unificar Cadastros"));
    btnTrocarProntuario->setHint(QStringLiteral("Passos para realizar a unificação"));
    btnOk = pnBotoes->add<web::Button>(QStringLiteral("btnOk"), QStringLiteral("Ok"));
    btnOk->setModalResult(web::ModalResult::Ok);
    // Stays off until a search has found rows, as there is no patient to hand back before that.
    btnOk->setEnabled(false);
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setModalResult(web::ModalResult::Cancel);
    // Without the image module the two buttons simply have no icon.
    if (TdmImg *img = dmImg()) {
        btnOk->setIcon(img->UniImageIcon16->Icone(25));
        btnCancelar->setIcon(img->UniImageIcon16->Icone(6));
    }

    // Has to come after the controls are created, since it passes their pointers to the base
    // dialog.
    Liga({edConteudo, btnPesquisa, dbgFixo, cdsLista, pnRecNo, btnOk, btnCancelar, false});
    Preferencias = {{QStringLiteral("OPCAO"), cmbOpcao}, {QStringLiteral("FILTRO"), cmbCampo}};
    // The indexes are made on every open because the columns depend on the search that was run.
    cdsLista->events().afterOpen.connect([](data::DataSet &ds) { CriaIndices(ds); });
    // Forgets the cached row colours; otherwise a row of the next list with the same bookmark id
    // would be painted in the colours of the old one.
    cdsLista->events().afterClose.connect([this](data::DataSet &) { m_corDaLinha.linha = -1; });
    cmbCampo->changedByUser().connect([this] { cmbCampoCloseUp(); });
    dbgFixo->columnSort().connect(
        [this](const QString &campo, bool ascendente) { OrdenaColuna(*cdsLista, campo, ascendente); });
    dbgFixo->setDrawCell(
        [this](const web::CellDraw &celula, web::CellStyle &estilo) { dbgFixoDrawCell(celula, estilo); });
    btnNovo->clicked().connect([this] { btnNovoClick(); });
    btnNovoFlutuante->clicked().connect([this] { btnNovoFlutuanteClick(); });
    btnFichaCadastral->clicked().connect([this] { btnFichaCadastralClick(); });
    btnTrocarProntuario->clicked().connect([this] { btnTrocarProntuarioClick(); });
    sbDigital->clicked().connect([this] { sbDigitalClick(); });
}

void TfrmPesq_Paciente::Mostrado()
{
    const data::ClientDataSet &ua = *dm()->cdsUA;
    if (ua.isActive() && !ua.isEmpty()) {
        // The registration unit wins when it is filled in. With CD_UNIDADE_CADASTRO null and
        // CD_UNIDADE 12, vUnidade becomes 12. If cdsUA is closed or empty, vUnidade keeps the
        // value it had, 0 at first.
        const data::Field *cadastro = ua.findField(QStringLiteral("CD_UNIDADE_CADASTRO"));
        vUnidade = cadastro && !cadastro->isNull() ? cadastro->asInteger()
                                                   : ua.fieldByName(QStringLiteral("CD_UNIDADE"))->asInteger();
    }
    OcultaBotoesSemDireito();
    sbDigital->setVisible(BiometriaConfigurada());
    // Brings the mask and the sort into line with the field the combo holds now, and empties the
    // box.
    cmbCampoCloseUp();
    edConteudo->setFocus();
}

// The buttons that open another screen show only when the user holds the right to that
// screen; the dialog checks it itself, so no caller can offer a screen its user may not open.
void TfrmPesq_Paciente::OcultaBotoesSemDireito()
{
    struct TDireito {
        web::Button *botao;
        const char *opcao;
        const char *direito;
    };
    const TDireito direitos[] = {{btnNovo, "Cad_Pacientes", "INC"},
                                 {btnNovoFlutuante, "Cad_Pacientes_Flutuante", "INC"},
                                 {btnFichaCadastral, "Cad_Pacientes", "ALT"},
                                 {btnTrocarProntuario, "Cad_Troca_Prontuario", "VIS"}};
    const int usuario = uMM()->US_CODIGO.toInt();
    // This loop only hides. A button the caller has already hidden is skipped without asking for
    // the permission, and none is made visible again.
    for (const TDireito &d : direitos)
        if (d.botao->isVisible() &&
            !dm()->VerificaPermissaoBotao(QString::fromLatin1(d.opcao), usuario, QString::fromLatin1(d.direito)))
            d.botao->setVisible(false);
}

TCampoPaciente TfrmPesq_Paciente::CampoEscolhido() const
{
    const int item = cmbCampo->itemIndex();
    // No choice (-1) or an index past the last field counts as "Nome", which keeps every lookup in
    // Campos within its bounds.
    return item >= 0 && item <= int(TCampoPaciente::Telefone) ? TCampoPaciente(item) : TCampoPaciente::Nome;
}

void TfrmPesq_Paciente::cmbCampoCloseUp()
{
    const TCampoDaPesquisa &campo = Campos[int(CampoEscolhido())];
    edConteudo->setText(QString());
    const QString ordem = QString::fromLatin1(campo.ordem);
    // If the rows on screen lack a column of the new sort, they keep the order they have; the next
    // search sets the sort anyway.
    if (PodeOrdenar(*cdsLista, ordem))
        cdsLista->setIndexFieldNames(ordem);
    MascaraEntrada(edConteudo, QString::fromLatin1(campo.mascara));
}

void TfrmPesq_Paciente::btnPesquisaClick()
{
    const QString texto = edConteudo->text();
    // Only the test is trimmed; FiltroPaciente receives the text as typed.
    if (texto.trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o parâmetro de pesquisa!"), TipoMensagem::Informacao);
        edConteudo->setFocus();
        return;
    }
    const TCampoPaciente campo = CampoEscolhido();
    const TFiltroPaciente filtro = FiltroPaciente(campo, cmbOpcao->itemIndex() == 1, texto);
    // A text the filter rejects stops here, before the list is closed, so the earlier rows stay on
    // screen.
    if (!filtro.Erro.isEmpty()) {
        MostraMensagem(filtro.Erro, TipoMensagem::Informacao);
        edConteudo->setFocus();
        return;
    }
    // The filter may hand back the text in another form, and the box then shows what was really
    // searched.
    if (filtro.TextoDaCaixa != texto)
        edConteudo->setText(filtro.TextoDaCaixa);
    // The parentheses keep an OR inside the filter's condition from getting past the ATIVO test:
    // without them, "a OR b AND active" would let inactive patients matching a through. A null
    // ATIVO counts as active.
    const QString sql = TCadsocial::Class().Get_SQL(filtro.SoComProntuario ? 19 : 9) + QStringLiteral(" WHERE (") +
        filtro.Condicao + QStringLiteral(") AND (COALESCE(C.ATIVO, 'T') = 'T') ORDER BY C.NOME");
    QVariantMap parametros = filtro.Parametros;
    parametros.insert(QStringLiteral("CD_UNIDADE_CADASTRO"), vUnidade);
    // The columns differ between the searches: the indexes are made again for the rows that
    // come, and the list takes the field's sort again.
    cdsLista->close();
    cdsLista->indexDefs().clear();
    // The list is closed by now, a state in which PodeOrdenar accepts any sort, so Campos itself
    // has to pair each field with columns that its own search brings.
    cdsLista->setIndexFieldNames(QString::fromLatin1(Campos[int(campo)].ordem));
    if (CarregaLista(sql, parametros)) {
        btnOk->setEnabled(true);
        dbgFixo->setFocus();
    } else {
        MostraMensagem(QStringLiteral("Nenhum paciente encontrado !!!"), TipoMensagem::Informacao);
        edConteudo->setFocus();
    }
}

void TfrmPesq_Paciente::dbgFixoDrawCell(const web::CellDraw &celula, web::CellStyle &estilo)
{
    // Tag 1 means a screen opened from here is up; cells then keep the grid's default look and the
    // rows are not read.
    if (cdsLista->tag() == 1)
        return;
    // Every cell of a row has the row's colours: they are worked out once per row.
    const qint64 linha = cdsLista->bookmark().id;
    // The first match wins: deceased, pregnant, moved out, floating. A row with both OBITO and
    // GESTANTE at "T" is red and carries the deceased icon. A row with none of these caches an
    // unset style and no icon.
    if (linha != m_corDaLinha.linha) {
        const bool obito = TextoDoCampo(*cdsLista, QStringLiteral("OBITO")) == u"T";
        const bool gestante = TextoDoCampo(*cdsLista, QStringLiteral("GESTANTE")) == u"T";
        web::CellStyle cor;
        if (obito) {
            cor.fontColor = Qt::white;
            cor.background = QColor(0xFF, 0x00, 0x00);
        } else if (gestante) {
            cor.fontColor = Qt::white;
            cor.background = QColor(0xFF, 0x80, 0x40);
        } else if (TextoDoCampo(*cdsLista, QStringLiteral("ESUS_SITUACAO")) == u"M") {
            cor.fontColor = Qt::white;
            cor.background = QColor(0xA6, 0xCA, 0xF0);
        } else if (TextoDoCampo(*cdsLista, QStringLiteral("FLG_FLUTUANTE")) == u"T") {
            cor.fontColor = Qt::black;
            cor.background = QColor(0xFF, 0xFF, 0xB0);
        }
        m_corDaLinha = {linha, cor, obito ? imgObito->icon() : gestante ? imgGestante->icon() : QString()};
    }
    estilo.fontColor = m_corDaLinha.estilo.fontColor;
    estilo.background = m_corDaLinha.estilo.background;
    // The colours go to every cell of the row, the icon to this column alone.
    if (celula.column.fieldName == u"IMG")
        estilo.icon = m_corDaLinha.icone;
}

bool TfrmPesq_Paciente::AbreTelaPaciente(const QString &Classe, int Tag, const QString &JaAberta,
                                         const std::function<void(web::Form &)> &Prepara)
{
    // While the other screen is up the list is not painted: its rows may change under it.
    struct TPintura {
        TfrmPesq_Paciente &dialogo;
        explicit TPintura(TfrmPesq_Paciente &d) : dialogo(d) { dialogo.cdsLista->setTag(1); }
        ~TPintura()
        {
            // The tag is cleared before the refresh, because dbgFixoDrawCell would otherwise skip
            // the colours in that repaint. Being in a destructor, both steps also run when opening
            // the screen throws.
            dialogo.cdsLista->setTag(0);
            dialogo.dbgFixo->refresh();
        }
    } pausa(*this);
    return MostraTelaModal(Classe, Tag, JaAberta, Prepara);
}

void TfrmPesq_Paciente::PesquisaSeHouverTexto()
{
    // An empty box would make btnPesquisaClick complain about a missing parameter, though the user
    // did not ask for a search.
    if (!edConteudo->text().trimmed().isEmpty())
        btnPesquisaClick();
}

void TfrmPesq_Paciente::btnNovoClick()
{
    // The same text is searched again, so the new patient appears if it matches; a refused opening
    // leaves the list alone.
    if (AbreTelaPaciente(ClassePaciente, 1, PacienteAberto))
        PesquisaSeHouverTexto();
}

// The floating patient just registered is listed at once, by its name.
void TfrmPesq_Paciente::btnNovoFlutuanteClick()
{
    if (!AbreTelaPaciente(ClasseFlutuante, 1, FlutuanteAberto))
        return;
    const data::ClientDataSet &flutuante = *dm()->cdsFlutuante;
    if (flutuante.isActive())
        edConteudo->setText(TextoDoCampo(flutuante, QStringLiteral("NOME")));
    PesquisaSeHouverTexto();
}

void TfrmPesq_Paciente::btnFichaCadastralClick()
{
    if (!cdsLista->isActive() || cdsLista->isEmpty())
        return;
    // The row's flag decides which register opens and which "already open" message goes with it.
    const bool flutuante = TextoDoCampo(*cdsLista, QStringLiteral("FLG_FLUTUANTE")) == u"T";
    const QString numero = TextoDoCampo(*cdsLista, QStringLiteral("NMATRICULA"));
    // The number is captured by reference, so the preparation must run before AbreTelaPaciente
    // returns.
    if (AbreTelaPaciente(flutuante ? ClasseFlutuante : ClassePaciente, 2, flutuante ? FlutuanteAberto : PacienteAberto,
                         [&numero](web::Form &tela) { DefineTextoTela(tela, QStringLiteral("edPaciente"), numero); }))
        PesquisaSeHouverTexto();
}

// The row clicked last stays; the other chosen one is merged into it and disappears.
void TfrmPesq_Paciente::btnTrocarProntuarioClick()
{
    const std::vector<data::Bookmark> escolhidas = dbgFixo->selectedRows();
    // Any count other than two shows the steps, so the button also serves as the help for the
    // merge.
    if (escolhidas.size() != 2 || !cdsLista->isActive()) {
        MostraMensagem(InstrucoesUnificacao, TipoMensagem::Informacao);
        return;
    }
    const data::Bookmark atual = cdsLista->bookmark();
    // With rows 100 and 200 marked and 200 current, 200 stays and 100 goes. If the current row is
    // neither of the marked ones, the second in the selection stays.
    const bool atualEscolhida = escolhidas[0] == atual || escolhidas[1] == atual;
    const data::Bookmark fica = atualEscolhida ? atual : escolhidas[1];
    const data::Bookmark sai = escolhidas[0] == fica ? escolhidas[1] : escolhidas[0];
    auto matricula = [this](const data::Bookmark &linha) {
        cdsLista->gotoBookmark(linha);
        return cdsLista->fieldByName(QStringLiteral("NMATRICULA"))->asLargeInt();
    };
    // Reading a number moves the list to that row. The one that stays is read last, so the list is
    // left on it.
    const qint64 de = matricula(sai);
    const qint64 para = matricula(fica);
    // True means only that the screen was shown, so the list ends up on the patient to be kept
    // even if the user merged nothing.
    if (AbreTelaPaciente(QStringLiteral("TfrmUnifica_Pacientes"), 9,
                         QStringLiteral("A Tela de Unificação de Pacientes já está aberta. Feche-a e tente novamente!"),
                         [de, para](web::Form &tela) {
                             DefineTextoTela(tela, QStringLiteral("edDe"), QString::number(de));
                             DefineTextoTela(tela, QStringLiteral("edPara"), QString::number(para));
                         }))
        PesquisaMatricula(para);
}

void TfrmPesq_Paciente::PesquisaMatricula(qint64 Matricula)
{
    cmbCampo->setItemIndex(int(TCampoPaciente::Matricula));
    // Must come before the text is set, because it empties the box; it also drops the mask of the
    // previous field.
    cmbCampoCloseUp();
    edConteudo->setText(QString::number(Matricula));
    // The usual rules apply, so the number of an inactive patient ends in the "none found"
    // message.
    btnPesquisaClick();
    if (cdsLista->isActive())
        cdsLista->locate(QStringLiteral("NMATRICULA"), Matricula);
}

void TfrmPesq_Paciente::sbDigitalClick()
{
    // No match or no reading ends quietly here, with the list untouched.
    const std::optional<qint64> matricula = IdentificaPorDigital();
    if (!matricula)
        return;
    // This lookup ignores ATIVO: it only tells a number absent from CADSOCIAL from one the search
    // can be tried on.
    const QVariantMap paciente =
        dm()->LeValores(QStringLiteral("SELECT NMATRICULA, NOME FROM CADSOCIAL WHERE NMATRICULA = :NMATRICULA"),
                        {{QStringLiteral("NMATRICULA"), *matricula}});
    if (paciente.isEmpty()) {
        MostraMensagem(QStringLiteral("Paciente não localizado no banco de dados"), TipoMensagem::Informacao);
        return;
    }
    PesquisaMatricula(*matricula);
}

TfrmPesq_Paciente *frmPesq_Paciente()
{
    // Null when there is no current session.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Paciente>() : nullptr;
}
