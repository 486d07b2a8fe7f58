/*
 * Runs the donor register: a searchable list with the selected donor's donations beneath it, and a
 * record page whose inputs are checked as the user leaves them. CarregaLista builds the search,
 * CarregaHistorico follows the list's current row, and ConfereRegistro has the final say on
 * required fields. Name and birth date lead to an offer of similar patients while a donor is being
 * inserted, and a patient's data can be copied in whole. Leaving the street code fills the address
 * and sets the number range that dbeNUMEROExit then uses. Donations are handled by a separate
 * modal screen, opened for a new one or to confirm a scheduled one, after which the list or
 * history is read again.
 */
#include "bloodbank/f_cad_doadores.h"
#include "core/search/u_dados_rua.h"
#include "core/registers/u_estados_tela.h"

#include "bloodbank/f_doacao.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "reports/u_modelo_lista.h"
#include "bloodbank/u_situacao_doacao.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/search/u_duplicados_paciente.h"
#include "core/search/f_pesquisa_logradouro.h"
#include "core/search/f_pesquisa_paciente.h"
#include "core/routines/u_datas.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_documentos.h"
#include "core/routines/u_fonetica.h"
#include "core/data/u_gera_chave.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "platform/data/field.h"
#include "platform/web/session.h"
#include "tables/u_classe_bs_doador.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_ruas.h"

namespace {

// Doubles as the parameter name in CarregaLista, whose condition spells out :DATANASCIMENTO, so
// the two must stay the same.
const QString Nascimento = QStringLiteral("DATANASCIMENTO");

// The aptitude combo: a stored word is found whatever blanks end it, so a donor saved
// without the padding still shows the aptitude.
class TComboAptidao : public TUniVelantriDBComboBox {
public:
    using TUniVelantriDBComboBox::TUniVelantriDBComboBox;

protected:
    // Compares through MesmaAptidao instead of plain equality and returns the first match, or -1
    // when no stored word fits. The loop stops at the shorter of the two lists, so the result is
    // valid for both values and shown items.
    int indexOfStored(const data::Field &field) const override
    {
        for (int i = 0; i < Values().size() && i < items().size(); ++i)
            if (MesmaAptidao(Values().at(i), field.asString()))
                return i;
        return -1;
    }
};

// NOME is the search column, which matches the name condition CarregaLista builds from the typed
// text. Evaluated in the constructor's initializer list, so the data module has to exist before
// the form does.
TDefinicaoCadastro DefinicaoDoadores()
{
    return {.Nome = QStringLiteral("frmDoadores"),
            .Legenda = QStringLiteral(".: Cadastro de Doadores de Sangue"),
            .TituloEdicao = QStringLiteral("Detalhes do Doador de Sangue"),
            .Classe = &TBs_doador::Class(),
            .Edicao = dmBS()->cdsDoador,
            .Chave = QStringLiteral("CD_DOADOR"),
            .ColunaPesquisa = QStringLiteral("NOME"),
            .Opcao = QStringLiteral("Bs_Cad_Doador"),
            .RotuloPesquisa = QStringLiteral("Nome"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o paciente "),
            .NomeImpressao = QStringLiteral("doadores"),
            .InclusaoRapida = false,
            .Colunas = {{QStringLiteral("CD_DOADOR"), QStringLiteral("Código"), 60},
                        {QStringLiteral("NOME"), QStringLiteral("Nome"), 280},
                        {Nascimento, QStringLiteral("Nascimento"), 85},
                        {QStringLiteral("STATUS"), QStringLiteral("Situação Atual"), 130},
                        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 220},
                        {QStringLiteral("NUMERO"), QStringLiteral("Número"), 60},
                        {QStringLiteral("RG"), QStringLiteral("RG"), 100}}};
}

// The print takes SEXO, MUNICIPIO and UF, which the grid doesn't show. They look unused from the
// grid's side, but removing them from the list's SELECT would leave these printed columns without
// a source.
TModeloLista ModeloDoadores()
{
    return {QStringLiteral("Relação de Doadores de Sangue"),
            {{QStringLiteral("Código"), QStringLiteral("CD_DOADOR"), 14, report::Align::Right},
             {QStringLiteral("Nome"), QStringLiteral("NOME"), 80},
             {QStringLiteral("Sexo"), QStringLiteral("SEXO"), 9, report::Align::Center},
             {QStringLiteral("Data nascimento"), Nascimento, 24, report::Align::Center, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Cidade"), QStringLiteral("MUNICIPIO"), 50},
             {QStringLiteral("UF"), QStringLiteral("UF"), 8, report::Align::Center}},
            TCabecalhoLista::Municipio};
}

// The columns a picked patient gives the donor, in this order: the street's own lookup runs
// when its code is set, and the patient's address and neighbourhood then overwrite it.
const char *const ColunasDoPaciente[] = {"NMATRICULA", "NOME",   "SEXO",      "DATANASCIMENTO", "CD_LOGRADOURO",
                                         "ENDERECO",   "NUMERO", "CD_BAIRRO", "CD_MUNICIPIO",   "CEP",
                                         "FONE",       "CPF",    "RG",        "NCARTAO"};

// 30/12/1899 is day zero of Delphi-style dates, which an empty picker or an unset column can turn
// into. Treating it like an invalid date keeps it from being searched for or accepted as a birth
// date.
bool DataZero(const QDate &Data)
{
    return !Data.isValid() || Data == QDate(1899, 12, 30);
}

} // namespace

// Builds the record page row by row, then the extra filters and the history grid, and connects the
// events last, when the controls they belong to exist. Most checks hang on the inputs' exit
// events, so they run while the user types and not at the save.
TfrmDoadores::TfrmDoadores() : TfrmCadastroBase(DefinicaoDoadores())
{

    // The registration number sits in the record page's title bar.
    dbeNMATRICULA =
        pnTitulo->add<web::DBEdit>(QStringLiteral("dbeNMATRICULA"), dsCadastro, QStringLiteral("NMATRICULA"));
    dbeNMATRICULA->setLabel(QStringLiteral("Matrícula:"));
    // The key is handled in dbeNMATRICULAKeyDown; the hint is the one place where the user is told
    // about it.
    dbeNMATRICULA->setHint(QStringLiteral("F5: gerar um número de paciente flutuante"));

    web::Panel *pessoa = Pagina().Linha(*pnCadastro, "pnPessoa");
    dbeNOME = Pagina().Campo(*pessoa, "NOME", QStringLiteral("Nome"));
    btnBusca_Paciente =
        Pagina().BotaoBusca(*pessoa, "btnBusca_Paciente", QStringLiteral("Copiar os dados de um paciente"));
    auto *lblSexo = pessoa->add<web::Label>(QStringLiteral("lblSEXO"), QStringLiteral("Sexo"));
    dbcSEXO = pessoa->add<web::DBComboBox>(QStringLiteral("dbcSEXO"), dsCadastro, QStringLiteral("SEXO"));
    // The letters are stored as shown, so a plain combo does here, unlike the aptitude, whose
    // shown text and stored word differ.
    dbcSEXO->setItems({QStringLiteral("M"), QStringLiteral("F")});
    lblSexo->setFocusControl(dbcSEXO);
    dbeDATANASCIMENTO = pessoa->add<web::DBDateTimePicker>(QStringLiteral("dbeDATANASCIMENTO"), dsCadastro, Nascimento);
    dbeDATANASCIMENTO->setLabel(QStringLiteral("Nascimento"));

    web::Panel *documentos = Pagina().Linha(*pnCadastro, "pnDocumentos");
    dbeNCARTAO = Pagina().Campo(*documentos, "NCARTAO", QStringLiteral("Cartão SUS"));
    dbeRG = Pagina().Campo(*documentos, "RG", QStringLiteral("RG (Identidade)"));
    dbeCPF = Pagina().Campo(*documentos, "CPF", QStringLiteral("CPF"));
    // Each 9 stands for one digit: this mask takes the 11 digits of a CPF.
    dbeCPF->setInputMask(QStringLiteral("999.999.999-99"));

    web::Panel *contatos = Pagina().Linha(*pnCadastro, "pnContatos");
    dbeCELULAR = Pagina().Campo(*contatos, "CELULAR", QStringLiteral("Celular"));
    dbeCELULAR->setInputMask(QStringLiteral("(99)99999-9999"));
    dbeCONTATO = Pagina().Campo(*contatos, "CONTATO", QStringLiteral("Contato"));
    dbeCONTATO->setInputMask(QStringLiteral("(99)99999-9999"));
    dbeFONE = Pagina().Campo(*contatos, "FONE", QStringLiteral("Fone Residencial"));
    // One digit shorter than the masks of the two inputs before it: 10 digits with the area code
    // for a landline, against 11 for a mobile number.
    dbeFONE->setInputMask(QStringLiteral("(99)9999-9999"));

    web::Panel *logradouro = Pagina().Linha(*pnCadastro, "pnLogradouro");
    dbeCD_LOGRADOURO = Pagina().Campo(*logradouro, "CD_LOGRADOURO", QStringLiteral("Logradouro"));
    dbeCD_LOGRADOURO->setCharCase(web::CharCase::Normal);
    btnBusca_Logradouro =
        Pagina().BotaoBusca(*logradouro, "btnBusca_Logradouro", QStringLiteral("Pesquisar logradouros"));
    // The street's name as the lookup fills it, or as typed for a street the register lacks.
    dbeENDERECO = Pagina().Campo(*logradouro, "ENDERECO", QStringLiteral("Endereço"));
    dbeNUMERO = Pagina().Campo(*logradouro, "NUMERO", QStringLiteral("Número"));
    // House numbers and street codes keep the case in which they are typed.
    dbeNUMERO->setCharCase(web::CharCase::Normal);

    // Neighbourhood and municipality are filled by their codes, never typed.
    web::Panel *bairro = Pagina().Linha(*pnCadastro, "pnBairro");
    dbeCD_BAIRRO = Pagina().Campo(*bairro, "CD_BAIRRO", QStringLiteral("Bairro"));
    btnBusca_Bairro = Pagina().BotaoBusca(*bairro, "btnBusca_Bairro", QStringLiteral("Pesquisar bairros"));
    dbeBAIRRO = Pagina().Descricao(*bairro, "BAIRRO", QStringLiteral("Nome do Bairro"));
    dbeCEP = Pagina().Campo(*bairro, "CEP", QStringLiteral("CEP"));
    dbeCEP->setInputMask(QStringLiteral("99999-999"));
    web::Panel *municipio = Pagina().Linha(*pnCadastro, "pnMunicipio");
    dbeCD_MUNICIPIO = Pagina().Campo(*municipio, "CD_MUNICIPIO", QStringLiteral("Município"));
    btnBusca_Municipio = Pagina().BotaoBusca(*municipio, "btnBusca_Municipio", QStringLiteral("Pesquisar municípios"));
    dbeMUNICIPIO = Pagina().Descricao(*municipio, "MUNICIPIO", QStringLiteral("Nome do Município"));
    // Read-only because it comes with the municipality, like the name beside it.
    dbeUF = Pagina().Campo(*municipio, "UF", QStringLiteral("UF"), TagControle::SomenteLeitura);

    web::Panel *situacao = Pagina().Linha(*pnCadastro, "pnSituacao");
    auto *lblStatus = situacao->add<web::Label>(QStringLiteral("lblSTATUS"), QStringLiteral("Situação Atual"));
    // Needs the subclass above rather than the plain combo: stored words can end in blanks, and an
    // exact comparison would leave the situation of such donors unmatched.
    dbcSTATUS = situacao->add<TComboAptidao>(QStringLiteral("dbcSTATUS"), dsCadastro, QStringLiteral("STATUS"));
    dbcSTATUS->AddItems(QStringLiteral("Apto"), Aptidao::Apto);
    dbcSTATUS->AddItems(QStringLiteral("Inapto Temporário"), Aptidao::InaptoTemporario);
    dbcSTATUS->AddItems(QStringLiteral("Inapto Definitivo"), Aptidao::InaptoDefinitivo);
    lblStatus->setFocusControl(dbcSTATUS);
    dbxFLG_DOADOR_ANTES_CADASTRO = situacao->add<web::DBCheckBox>(
        QStringLiteral("dbxFLG_DOADOR_ANTES_CADASTRO"), dsCadastro, QStringLiteral("FLG_DOADOR_ANTES_CADASTRO"),
        QStringLiteral("S"), QStringLiteral("N"));
    dbxFLG_DOADOR_ANTES_CADASTRO->setText(QStringLiteral("Já era doador antes de cadastrado no QVX"));

    // ---- list page: the search beyond the name, and the history under the list ----
    edNascimento = Filtro<web::DateTimePicker>(QStringLiteral("edNascimento"), QStringLiteral("Nascimento"));
    cmbSituacao = Filtro<web::ComboBox>(QStringLiteral("cmbSituacao"), QStringLiteral("Situação"));
    // CarregaLista compares these very words to choose the status condition. Renaming "Aptos" or
    // "Inaptos" here alone would make the filter show all donors without an error.
    cmbSituacao->setItems({QStringLiteral("Todas"), QStringLiteral("Aptos"), QStringLiteral("Inaptos")});
    cmbSituacao->setItemIndex(0);

    // A dataset apart from the list and the record, so reloading the history moves neither of
    // them.
    cdsDet = create<data::ClientDataSet>(QStringLiteral("cdsDet"));
    dsDet = create<web::DataSource>(QStringLiteral("dsDet"), cdsDet);
    pnDetalhe = tsVisualizar->add<web::Panel>(QStringLiteral("pnDetalhe"));
    lblDetalhe =
        pnDetalhe->add<web::Label>(QStringLiteral("lblDetalhe"), QStringLiteral(".: Histórico de Doações ::.."));
    lblDicaDetalhe = pnDetalhe->add<web::Label>(
        QStringLiteral("lblDicaDetalhe"), QStringLiteral(" Duplo Clique para Confirmar/Impedir a Doação Agendada "));
    dbgDoacoes = pnDetalhe->add<web::DBGrid>(QStringLiteral("dbgDoacoes"), dsDet);
    // The history is for reading; a donation changes through the donation screen that a double
    // click opens.
    dbgDoacoes->setReadOnly(true);
    dbgDoacoes->setRowSelect(true);
    dbgDoacoes->setPaged(false);
    dbgDoacoes->addColumn(QStringLiteral("FLG_SITUACAO"), QStringLiteral("Sit."), 40);
    dbgDoacoes->addColumn(QStringLiteral("DT_DOACAO"), QStringLiteral("Data"), 85);
    dbgDoacoes->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Motivo/Observação"), 400);
    dbgDoacoes->columnsChanged();
    // The cell drawing reads the history's own dataset, which is captured through this form and so
    // has to live as long as the grid does.
    dbgDoacoes->setDrawCell(
        [this](const web::CellDraw &celula, web::CellStyle &estilo) { DesenhaDoacao(*cdsDet, celula, estilo); });
    // Shown by CarregaHistorico once a donor with donations is selected.
    pnDetalhe->setVisible(false);

    btnConfirmar = Botao(*pnBotoes, QStringLiteral("btnConfirmar"), QStringLiteral("Nova Doação"), 0, 4);
    btnConfirmar->setTag(20);

    dbeDescricao = dbeNOME;
    repLista.setLayout(ModeloLista(ModeloDoadores()));

    btnBusca_Paciente->clicked().connect([this] { btnBusca_PacienteClick(); });
    dbeNOME->exited().connect([this] { dbeNOMEExit(); });
    dbeDATANASCIMENTO->exited().connect([this] { dbeDATANASCIMENTOExit(); });
    dbeNCARTAO->exited().connect([this] { dbeNCARTAOExit(); });
    dbeNMATRICULA->keyDown().connect([this](web::KeyEvent &t) { dbeNMATRICULAKeyDown(t); });
    dbeCD_LOGRADOURO->exited().connect([this] { dbeCD_LOGRADOUROExit(); });
    dbeNUMERO->exited().connect([this] { dbeNUMEROExit(); });
    btnBusca_Logradouro->clicked().connect([this] { btnBusca_LogradouroClick(); });
    btnBusca_Bairro->clicked().connect([this] { btnBusca_BairroClick(); });
    btnBusca_Municipio->clicked().connect([this] { btnBusca_MunicipioClick(); });
    btnConfirmar->clicked().connect([this] { btnConfirmarClick(); });
    dbgDoacoes->dblClicked().connect([this] { dbgDoacoesDblClick(); });
}

// Separates a new donor from the change of an existing one. The duplicate offers depend on it: a
// donor already registered would otherwise bring up similar patients at each correction.
bool TfrmDoadores::Inserindo() const
{
    return Edicao().state() == data::DataSetState::Insert;
}

// ---- list and history ----

void TfrmDoadores::CarregaLista(const QString &Texto)
{
    // An empty picker is fine and means no date filter; a half-typed date stops the search before
    // anything is loaded, so the previous list stays on screen.
    if (!edNascimento->isEmpty() && !edNascimento->isValid()) {
        Mensagem(QStringLiteral("Data inválida!"), TipoMensagem::Informacao);
        edNascimento->setFocus();
        return;
    }
    QStringList condicoes;
    QVariantMap parametros;
    // A prefix search in capitals: "maria" becomes "MARIA%", which finds names beginning so but
    // not those holding it further on. Without text no name condition is added.
    if (!Texto.isEmpty()) {
        condicoes << QStringLiteral("D.NOME LIKE :NOME");
        parametros.insert(QStringLiteral("NOME"), Texto.toUpper() + QStringLiteral("%"));
    }
    // The empty picker reads as the zero date, which asks for nothing.
    if (!DataZero(edNascimento->date())) {
        condicoes << QStringLiteral("D.DATANASCIMENTO = :DATANASCIMENTO");
        parametros.insert(Nascimento, edNascimento->date());
    }
    // The stored words are padded with blanks; Firebird's equality ignores trailing blanks.
    if (cmbSituacao->currentItem() == u"Aptos")
        condicoes << QStringLiteral("D.STATUS = 'APTO'");
    else if (cmbSituacao->currentItem() == u"Inaptos")
        condicoes << QStringLiteral("D.STATUS LIKE 'INAPTO%'");
    // The base SELECT must end in a blank or line break, name the donor table D and have no WHERE
    // of its own, since the conditions are glued on directly. With "ana" and "Aptos" the tail
    // reads WHERE D.NOME LIKE :NOME AND D.STATUS = 'APTO' ORDER BY D.NOME.
    QString sql = TBs_doador::Class().Get_SQL(TipoSQL::Base);
    if (!condicoes.isEmpty())
        sql += QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "));
    dm()->Carrega(*cdsLista, sql + QStringLiteral(" ORDER BY D.NOME"), parametros);
    dbgLista->setFocus();
    // With no donor in the list no row can bring its own history, so the old one is closed here;
    // otherwise the last donor's donations would stay below an empty list.
    if (!TemLinhas(*cdsLista)) {
        cdsDet->close();
        pnDetalhe->setVisible(false);
    }
}

// Takes the donor from the list's current row, so the list must have one. The newest donation
// comes first, and unit and number settle the order within a day; a donor without donations gets
// no history panel at all.
void TfrmDoadores::CarregaHistorico()
{
    dm()->Carrega(*cdsDet,
                  QStringLiteral("SELECT * FROM BS_DOACAO WHERE CD_DOADOR = :CD_DOADOR ORDER BY DT_DOACAO DESC, "
                                 "CD_UNIDADE, CD_DOACAO DESC"),
                  {{QStringLiteral("CD_DOADOR"), cdsLista->fieldByName(QStringLiteral("CD_DOADOR"))->value()}});
    pnDetalhe->setVisible(TemLinhas(*cdsDet));
}

void TfrmDoadores::MostraRegistro()
{
    CarregaHistorico();
    // The number range belongs to the street looked up last, not to another donor's.
    m_numeroInicial = 0;
    // 0 to 99999 is the open range, the same limits dbeCD_LOGRADOUROExit passes to LimiteDaRua, so
    // until a street is looked up the number isn't held to another street's numbering.
    m_numeroFinal = 99999;
}

// ---- insert, change and the checks of the save ----

void TfrmDoadores::NovoRegistro()
{
    // Starts without a situation so that the user has to choose one: ConfereRegistro refuses a
    // blank, and a default would let a donor be saved as fit without anyone deciding it.
    Edicao().fieldByName(QStringLiteral("STATUS"))->clear();
    m_numeroInicial = 0;
    m_numeroFinal = 99999;
}

void TfrmDoadores::PreparaAlteracao()
{
    dbeNOME->setFocus();
}

// Stops at the first missing item, so the user gets one alert at a time with the focus already on
// the input to fill. The order follows the record page from name to situation.
bool TfrmDoadores::ConfereRegistro()
{
    data::DataSet &d = Edicao();
    // Returns false itself, which lets each check below alert, move the focus and refuse the save
    // in a single return.
    const auto falta = [&](const QString &Aviso, web::Control &Campo) {
        Mensagem(Aviso, TipoMensagem::Alerta);
        Campo.setFocus();
        return false;
    };
    // Looks at both the input's text and the field behind it, since either can be blank while the
    // other isn't; a name made of blanks is refused as well.
    if (dbeNOME->text().trimmed().isEmpty() || d.fieldByName(QStringLiteral("NOME"))->isNull())
        return falta(QStringLiteral("O nome do doador é obrigatório!"), *dbeNOME);
    if (d.fieldByName(QStringLiteral("SEXO"))->asString().trimmed().isEmpty())
        return falta(QStringLiteral("O sexo do doador é obrigatório!"), *dbcSEXO);
    const data::Field *nascimento = d.fieldByName(Nascimento);
    // The zero date passes the null test, so it is tested separately; otherwise a birth date of
    // 30/12/1899 would be saved.
    if (nascimento->isNull() || DataZero(nascimento->asDate()))
        return falta(QStringLiteral("A data de nascimento do doador é obrigatória!"), *dbeDATANASCIMENTO);
    if (d.fieldByName(QStringLiteral("STATUS"))->asString().trimmed().isEmpty())
        return falta(QStringLiteral("Informe a situação atual do doador!"), *dbcSTATUS);
    return true;
}

// ---- the patient register: pick and possible duplicates ----

void TfrmDoadores::btnBusca_PacienteClick()
{
    // The dialog offers its own buttons by the user's rights.
    TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
    // Closing the dialog without Ok, or with an empty list, leaves the donor as it was.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsLista)) {
        // The record has to be in edit before the first value is set below.
        EditaRegistro(Edicao());
        for (const char *coluna : ColunasDoPaciente) {
            const QString nome = QLatin1String(coluna);
            // findField gives null for a column the dataset lacks, so the pair is skipped instead
            // of failing. A column found on both sides is copied as it is, blank or not, so what
            // the donor had there is replaced by the patient's value.
            const data::Field *origem = pesquisa->cdsLista->findField(nome);
            data::Field *destino = Edicao().findField(nome);
            if (origem && destino)
                destino->setValue(origem->value());
        }
    }
    // Runs after a cancelled pick too. With the focus on the name, leaving it brings the copied
    // name through the same check as a typed one.
    dbeNOME->setFocus();
}

// Shared by the name and birth date checks. The caller names two inputs: the first gets the focus
// when the user looked at the patients found, the second when they declined. With nothing found
// the focus is left alone, so normal tabbing goes on.
bool TfrmDoadores::OfereceDuplicados(const TConsultaPaciente &Consulta, const QString &Pergunta, const QString &Titulo,
                                     web::Control &FocoSim, web::Control &FocoNao)
{
    // The viewer only informs: nothing it shows changes the donor.
    const TDuplicadosAchados achados = ::OfereceDuplicados(Consulta, Pergunta, Titulo);
    if (achados.Achou)
        (achados.Viu ? FocoSim : FocoNao).setFocus();
    return achados.Achou;
}

void TfrmDoadores::dbeNOMEExit()
{
    // The exit event fires in browsing too, where there is nothing to check and writing the field
    // would be wrong.
    if (!Edicao().isEditing())
        return;
    data::Field *nome = Edicao().fieldByName(QStringLiteral("NOME"));
    const QString digitado = nome->asString().trimmed();
    if (digitado.isEmpty())
        return;
    // Written back only when trimming changed something: " ANA " becomes "ANA", while an already
    // trimmed name isn't set again for nothing.
    if (nome->asString() != digitado)
        nome->setValue(digitado);
    if (!Inserindo())
        return;
    // Searches by the phonetic form of the name, so a different spelling with the same sound can
    // turn up. Viewing the patients returns to the name, declining goes on to the sex.
    OfereceDuplicados({TCadsocial::Class().Get_SQL(TCadsocial::PorNomeFonetico),
                       {{QStringLiteral("NOME_FONETICO"), Fonetica(digitado, false)}}},
                      QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido, deseja visualizar?"),
                      QStringLiteral("Paciente(s) encontrado(s) com o mesmo Nome"), *dbeNOME, *dbcSEXO);
}

void TfrmDoadores::dbeDATANASCIMENTOExit()
{
    if (!Edicao().isEditing())
        return;
    const data::Field *nascimento = Edicao().fieldByName(Nascimento);
    // A blank date is let through here, so the user can move on and fill it later; ConfereRegistro
    // is what insists on it.
    if (nascimento->isNull() || DataZero(nascimento->asDate()))
        return;
    const QDate data = nascimento->asDate();
    // The notice neither clears the date nor brings the focus back, but it does skip the duplicate
    // search, which would be pointless for a date in doubt.
    if (const QString aviso = AvisoNascimento(data); !aviso.isEmpty()) {
        Mensagem(aviso, TipoMensagem::Informacao);
        return;
    }
    if (!Inserindo())
        return;
    // Narrower than the search made when the name was left, as it asks for a similar name and the
    // same birth date together. Declining goes on to the card number.
    OfereceDuplicados(
        ConsultaNascimentoParecido(Edicao().fieldByName(QStringLiteral("NOME"))->asString(), data),
        QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido e a mesma data de "
                       "nascimento, deseja visualizar?"),
        QStringLiteral("Paciente(s) encontrado(s) com nome parecido e a mesma data de nascimento"), *dbeDATANASCIMENTO,
        *dbeNCARTAO);
}

void TfrmDoadores::dbeNCARTAOExit()
{
    if (!Edicao().isEditing())
        return;
    const QString cartao = Edicao().fieldByName(QStringLiteral("NCARTAO"))->asString().trimmed();
    // The card is optional, so leaving it blank raises no objection.
    if (cartao.isEmpty())
        return;
    QString digitos;
    // Blanks and punctuation are dropped for the check alone: "123 4567" is tested as "1234567",
    // while the field keeps what was typed.
    for (const QChar c : cartao)
        if (c.isDigit())
            digitos += c;
    if (!ValidaCNS(digitos, true))
        dbeNCARTAO->setFocus();
}

void TfrmDoadores::dbeNMATRICULAKeyDown(web::KeyEvent &Tecla)
{
    // Other keys, and F5 outside an edit, pass on untouched.
    if (Tecla.key != web::Key::F5 || !Edicao().isEditing())
        return;
    // Marked as handled before the question, so the key counts as used even when the user answers
    // no. In a browser F5 would otherwise reload the page.
    Tecla.handled = true;
    // 6 is the answer that goes ahead. The sequence is drawn from after that, so a refusal uses up
    // no number; a key of 25 becomes registration number 1000025.
    if (Confirmacao(QStringLiteral("Deseja atualizar número do prontuário do paciente?")) != 6)
        return;
    // The floating patients' sequence: its numbers live from 1000001 on.
    Edicao().fieldByName(QStringLiteral("NMATRICULA"))->setValue(GeraChave(QStringLiteral("CADSOCIAL2")) + 1000000);
}

// ---- address ----

void TfrmDoadores::dbeCD_LOGRADOUROExit()
{
    // Leaving the street code turns it into an address: the street is looked up by key, its
    // columns are copied into the donor, the number range is kept for dbeNUMEROExit and the postal
    // code is set if one is found.
    if (!Edicao().isEditing())
        return;
    data::Field *campo = Edicao().fieldByName(QStringLiteral("CD_LOGRADOURO"));
    const QString codigo = campo->asString().trimmed();
    if (codigo.isEmpty())
        return;
    // A named work dataset from the data module, loaded again at each lookup, so the donor's own
    // dataset isn't disturbed by the query.
    data::ClientDataSet &rua = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsRuaDoador"));
    dm()->Carrega(rua, TRuas::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_LOGRADOURO"), codigo}});
    // No row means that the code doesn't exist in the street register.
    if (rua.isEmpty()) {
        // The street lookup left the unknown code as typed: it goes, with the address it
        // had filled, and once the alert is read the user picks the street (a box that did
        // not wait would lie under the search).
        campo->clear();
        Confirmacao(QStringLiteral("Código de logradouro inválido!"), TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK);
        btnBusca_LogradouroClick();
        return;
    }
    // Pairs of street column and donor column. Nulls are passed over, so a street with no value
    // for a column leaves what the donor already has there.
    for (const auto &[origem, destino] : CopiasDaRua) {
        const data::Field *valor = rua.findField(QLatin1String(origem));
        if (valor && !valor->isNull())
            Edicao().fieldByName(QLatin1String(destino))->setValue(valor->value());
    }
    // Kept in the form because the street dataset is closed below, while the number is typed
    // later.
    m_numeroInicial = LimiteDaRua(rua.fieldByName(QStringLiteral("NR_INI"))->value(), 0);
    m_numeroFinal = LimiteDaRua(rua.fieldByName(QStringLiteral("NR_FIM"))->value(), 99999);
    // Set after the copies, so a postal code found from the street code wins over one copied from
    // the street's row. With none found the present value stays.
    if (const std::optional<QString> cep = CepDoCodigo(codigo))
        Edicao().fieldByName(QStringLiteral("CEP"))->setValue(*cep);
    rua.close();
}

void TfrmDoadores::dbeNUMEROExit()
{
    if (!Edicao().isEditing())
        return;
    // The range is that of the last street looked up for this donor. For a street running from 100
    // to 200, the typed number goes in with 100 and 200; an empty answer means no objection,
    // another one is shown and the focus returns to the number.
    const QString aviso = AvisoNumeroForaDaFaixa(Edicao().fieldByName(QStringLiteral("NUMERO"))->asString(),
                                                 m_numeroInicial, m_numeroFinal);
    if (aviso.isEmpty())
        return;
    Mensagem(aviso, TipoMensagem::Informacao);
    dbeNUMERO->setFocus();
}

void TfrmDoadores::btnBusca_LogradouroClick()
{
    // The focus goes to the code input before the dialog opens. When the user leaves that input
    // after a pick, dbeCD_LOGRADOUROExit loads the address and range of the chosen street, so only
    // the code is set here.
    dbeCD_LOGRADOURO->setFocus();
    TfrmPesq_Logradouro *pesquisa = frmPesq_Logradouro();
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa)) {
        EditaRegistro(Edicao());
        Edicao()
            .fieldByName(QStringLiteral("CD_LOGRADOURO"))
            ->setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_LOGRADOURO"))->value());
    }
}

// The lookup reads the neighbourhoods from the REGIAO table, whose description column is called
// DESCRICAO and not BAIRRO as on this record page.
void TfrmDoadores::btnBusca_BairroClick()
{
    dbeCD_BAIRRO->setFocus();
    PesquisaCampo(QStringLiteral("Bairros"), QStringLiteral("REGIAO"), QStringLiteral("CD_BAIRRO"),
                  QStringLiteral("DESCRICAO"), *Edicao().fieldByName(QStringLiteral("CD_BAIRRO")),
                  QStringLiteral("TfrmBairros"));
}

// Two description columns go in one text, so that towns of the same name can be told apart by
// their state.
void TfrmDoadores::btnBusca_MunicipioClick()
{
    dbeCD_MUNICIPIO->setFocus();
    PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                  QStringLiteral("MUNICIPIO,UF"), *Edicao().fieldByName(QStringLiteral("CD_MUNICIPIO")),
                  QStringLiteral("TfrmMunicipios"));
}

// ---- donations ----

void TfrmDoadores::btnConfirmarClick()
{
    // The donation needs a donor from the list, so an empty list is refused before the question is
    // asked.
    if (!TemLinhas(*cdsLista)) {
        Mensagem(QStringLiteral("Primeiro selecione um doador para lançar a doação!"), TipoMensagem::Informacao);
        return;
    }
    if (Confirmacao(QStringLiteral("Deseja cadastrar uma nova doação?")) == 6) {
        TfrmDoacoes *doacao = frmDoacoes();
        // Donor and tag are set before showModal, which blocks until the donation screen closes.
        // The tag tells the two uses apart: 20 goes with a new donation here, 10 with the
        // confirmation in dbgDoacoesDblClick.
        doacao->DoadorNovo = cdsLista->fieldByName(QStringLiteral("CD_DOADOR"))->value();
        doacao->setTag(20);
        doacao->showModal();
    }
    // Searched again either way, so the history shows what the donation screen saved.
    const int registro = RegistroAtual(*cdsLista);
    btnPesquisaClick();
    PosicionaRegistro(*cdsLista, registro);
}

void TfrmDoadores::dbgDoacoesDblClick()
{
    if (!TemLinhas(*cdsDet))
        return;
    // "A" is the one situation that can still be confirmed or refused; a donation with another
    // letter is turned away here, before the donation screen opens.
    if (cdsDet->fieldByName(QStringLiteral("FLG_SITUACAO"))->asString() != u"A") {
        Mensagem(QStringLiteral("Esta doação já foi confirmada ou impedida anteriormente!"), TipoMensagem::Alerta);
        return;
    }
    // The history lists every unit's donations: the donation screen gets unit and number, so
    // the current unit's donation of the same number is never the one confirmed.
    const QVariant unidade = cdsDet->fieldByName(QStringLiteral("CD_UNIDADE"))->value();
    // Unit and number are held as copies, since they are needed again after CarregaHistorico has
    // replaced the rows they came from.
    const QVariant numero = cdsDet->fieldByName(QStringLiteral("CD_DOACAO"))->value();
    TfrmDoacoes *doacao = frmDoacoes();
    doacao->edCodigoReq->setText(numero.toString());
    doacao->UnidadeConfirmacao = unidade;
    doacao->setTag(10);
    doacao->showModal();
    // Read again however the screen was closed, so the row shows its present situation and a
    // second double click is judged by it.
    CarregaHistorico();
    // The rows may be gone after the reload, hence the test. Both columns are needed to return to
    // the same row, as two units can have a donation with the same number.
    if (TemLinhas(*cdsDet))
        cdsDet->locate(QStringLiteral("CD_UNIDADE;CD_DOACAO"), QVariantList{unidade, numero});
}

// One instance per session, and null when no session is current, so a caller outside a session has
// to test for it.
TfrmDoadores *frmDoadores()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmDoadores>() : nullptr;
}
