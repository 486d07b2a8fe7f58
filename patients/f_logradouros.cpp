/*
 * Maintains the street register: a record page with a postal-code lookup, a filtered list, and the
 * code change and merge of streets. The base class drives the flow and calls the overrides here to
 * prepare the page, check a record and load the list. On a new record, leaving the CEP edit runs
 * ConsultaCep, which fills the address and marks its origin in FLG_SIGEP; that mark later decides
 * what may be edited, deleted or merged away. Code change and merge run their rewriting through
 * Reescreve and then repeat the search, so the list shows the result.
 */
#include "patients/f_logradouros.h"

#include "core/shell/MainModule.h"
#include "core/search/f_pesquisa_bairro.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "core/routines/u_caixa_texto.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/routines/u_texto.h"
#include "patients/u_referencias_cadastro.h"
#include "patients/u_servico_cep.h"
#include "patients/u_unificacao.h"
#include "platform/data/error.h"
#include "platform/web/session.h"
#include "reports/u_modelo_lista.h"
#include "tables/u_classe_ruas.h"
#include "tables/u_classe_tipologr.h"

#include <QRegularExpression>

namespace {

// Shared by the three CEP edits. It puts in the hyphen that CepValido demands, and an edit left
// blank can still hold a lone "-".
const QString MascaraDoCep = QStringLiteral("99999-999");
// The street types the postal-code lookup gives (codes of TIPOLOGR).
constexpr int TipoAvenida = 8;
constexpr int TipoRua = 81;

// Describes the screen to the base class. It runs before the base is constructed, so it may use
// nothing of the screen itself, only the data module, the table class and other outside functions.
TDefinicaoCadastro DefinicaoLogradouros()
{
    return {.Nome = QStringLiteral("frmLogradouros"),
            .Legenda = QStringLiteral(".: Cadastro de Logradouros"),
            .TituloEdicao = QStringLiteral("Dados do Logradouro"),
            .Classe = &TRuas::Class(),
            .Edicao = dm()->cdsLogradouro,
            .Chave = QStringLiteral("CD_LOGRADOURO"),
            .ColunaPesquisa = QStringLiteral("NOME"),
            .Opcao = QStringLiteral("acCadLogradouro"),
            .RotuloPesquisa = QStringLiteral("Nome (Contendo)"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o logradouro "),
            .ErroAlteracao = QStringLiteral("Impossível alterar registro!"),
            .ErroExclusao = QStringLiteral("Impossivel excluir este registro!"),
            .Referencias = &ReferenciasLogradouro(),
            .NomeImpressao = QStringLiteral("Listagem_logradouros"),
            .OrigemImpressao = QStringLiteral("LIS_RUAS"),
            .InclusaoRapidaSoCadastro = true,
            .InstrucoesUnificacao = Tdm::UnificarMontaMensagem(QStringLiteral("LOGRADOUROS")),
            .Colunas = {{QStringLiteral("CD_LOGRADOURO"), QStringLiteral("Código"), 70},
                        {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 100},
                        {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 180},
                        {QStringLiteral("CEP"), QStringLiteral("CEP"), 75},
                        {QStringLiteral("MUNICIPIO"), QStringLiteral("Município"), 200},
                        {QStringLiteral("UF"), QStringLiteral("UF"), 40},
                        {QStringLiteral("NR_INI"), QStringLiteral("Nº de"), 50},
                        {QStringLiteral("NR_FIM"), QStringLiteral("Nº até"), 50},
                        {QStringLiteral("SEGMENTO"), QStringLiteral("Segto."), 50},
                        {QStringLiteral("AREA"), QStringLiteral("Área"), 50}}};
}

// A whole number 1..2147483647 typed (blanks around it ignored); std::nullopt otherwise.
std::optional<int> CodigoDigitado(const QString &texto)
{
    // Ten digits at most keep the conversion to 64 bits from overflowing; the range check then
    // does the rest. "9999999999" passes the pattern and fails the range, "0" fails it too, and
    // "-5" or "1.5" never pass the pattern.
    static const QRegularExpression numero(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,10}")));
    const QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    const qint64 valor = t.toLongLong();
    if (valor < 1 || valor > 2147483647)
        return std::nullopt;
    return int(valor);
}

// True for the complete masked form alone: "01310-100" passes, while "01310100", "01310-1" and an
// empty text fail. Blanks around it fail as well, so a caller that wants them ignored trims first.
bool CepValido(const QString &cep)
{
    static const QRegularExpression formato(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{5}-[0-9]{3}")));
    return formato.match(cep).hasMatch();
}

} // namespace

TfrmLogradouros::TfrmLogradouros() : TfrmCadastroBase(DefinicaoLogradouros())
{
    repLista.setLayout(
        ModeloLista({QStringLiteral("Relação de Logradouros"),
                     {{QStringLiteral("Código"), QStringLiteral("CD_LOGRADOURO"), 20, report::Align::Right},
                      {QStringLiteral("Nome"), QStringLiteral("NOME"), 90},
                      {QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), 60},
                      {QStringLiteral("Tipo"), QStringLiteral("TIPO"), 25}},
                     TCabecalhoLista::Municipio}));
    // Makes an edit on the CEP column. Three of them are bound to that one column, so they show
    // the same value and need names of their own; MostraPrimeiraLinha decides which one is seen.
    const auto cep = [this](web::Container &onde, const QString &nome, const QString &rotulo) {
        web::DBEdit *e = Pagina().Campo(onde, QStringLiteral("CEP"), rotulo, TagControle::Nenhuma, nome);
        e->setCharCase(web::CharCase::Normal);
        e->setInputMask(MascaraDoCep);
        return e;
    };

    // The first line: the code, or the CEP with its lookup, or the CEP without it.
    web::Panel *primeira = Pagina().Linha(*pnCadastro, QStringLiteral("pnPrimeiraLinha"));
    dbeCD_LOGRADOURO = Pagina().Campo(*primeira, QStringLiteral("CD_LOGRADOURO"), QStringLiteral("Código"));
    dbeSIGEP = cep(*primeira, QStringLiteral("dbeSIGEP"), QStringLiteral("CEP"));
    dbeCEP_Inclusao = cep(*primeira, QStringLiteral("dbeCEP_Inclusao"), QStringLiteral("CEP"));
    // Offers the types held in cdsLisTipLogr, which PreparaTela loads; the record stores the code
    // and the list shows the name.
    dblCD_TIPOLOGR = primeira->add<web::DBLookupComboBox>(
        QStringLiteral("dblCD_TIPOLOGR"), dsCadastro, QStringLiteral("CD_TIPOLOGR"),
        dmLista()->Fonte(dmLista()->cdsLisTipLogr), QStringLiteral("CD_TIPOLOGR"), QStringLiteral("TIPO"));
    primeira->add<web::Label>(QStringLiteral("lblCD_TIPOLOGR"), QStringLiteral("Tipo"))
        ->setFocusControl(dblCD_TIPOLOGR);
    // The label needs the combo as its focus control, so the combo is created first and then put
    // into the same panel again to stand after its label.
    primeira->reparent(dblCD_TIPOLOGR);

    web::Panel *nome = Pagina().Linha(*pnCadastro, QStringLiteral("pnNome"));
    dbeNOME = Pagina().Campo(*nome, QStringLiteral("NOME"), QStringLiteral("Nome"));

    web::Panel *bairro = Pagina().Linha(*pnCadastro, QStringLiteral("pnBairro"));
    dbeCD_BAIRRO = Pagina().Campo(*bairro, QStringLiteral("CD_BAIRRO"), QStringLiteral("Bairro"));
    btnBuscaBairro =
        Pagina().BotaoBusca(*bairro, QStringLiteral("btnBuscaBairro"), QStringLiteral("Pesquisar bairros"));
    dbeBAIRRO = Pagina().Campo(*bairro, QStringLiteral("BAIRRO"), QStringLiteral("Nome do bairro"),
                               TagControle::SomenteLeitura);
    dbeCEP = cep(*bairro, QStringLiteral("dbeCEP"), QStringLiteral("CEP"));

    web::Panel *municipio = Pagina().Linha(*pnCadastro, QStringLiteral("pnMunicipio"));
    dbeCD_MUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Município"));
    btnBuscaMunicipio =
        Pagina().BotaoBusca(*municipio, QStringLiteral("btnBuscaMunicipio"), QStringLiteral("Pesquisar municípios"));
    dbeMUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("MUNICIPIO"), QStringLiteral("Nome do município"),
                                  TagControle::SomenteLeitura);
    dbeUF = Pagina().Campo(*municipio, QStringLiteral("UF"), QStringLiteral("UF"), TagControle::SomenteLeitura);

    web::Panel *numeros = Pagina().Linha(*pnCadastro, QStringLiteral("pnNumeros"));
    dbeNR_INI = Pagina().Campo(*numeros, QStringLiteral("NR_INI"), QStringLiteral("Nº De"));
    dbeNR_FIM = Pagina().Campo(*numeros, QStringLiteral("NR_FIM"), QStringLiteral("Nº Até"));
    dbeSEGMENTO = Pagina().Campo(*numeros, QStringLiteral("SEGMENTO"), QStringLiteral("Segmento"));
    dbeAREA = Pagina().Campo(*numeros, QStringLiteral("AREA"), QStringLiteral("Área"));

    dbeDescricao = dbeNOME;
    PrimeiroCampo = dbeSIGEP;
    MostraPrimeiraLinha(TPrimeiraLinha::Codigo);

    // ---- the list's search: the code alone, or type, name, neighbourhood, municipality ----
    edCodigo = Pagina().Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edCodigo"), QStringLiteral("Código"));
    edTipo = Pagina().Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edTipo"), QStringLiteral("Tipo"));
    btnPesq_Tipo = Pagina().BotaoBusca(*pnPesquisa, QStringLiteral("btnPesq_Tipo"), QStringLiteral("Pesquisar tipos"));
    // The base class made the name label and edit before these filters existed. Putting them into
    // the panel again places them after the type, and the search button gets the same treatment
    // below to come last.
    pnPesquisa->reparent(lblPesquisa);
    pnPesquisa->reparent(edPesquisa);
    edBairro = Pagina().Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edBairro"), QStringLiteral("Bairro"));
    btnPesq_Bairro =
        Pagina().BotaoBusca(*pnPesquisa, QStringLiteral("btnPesq_Bairro"), QStringLiteral("Pesquisar bairros"));
    edMunicipio = Pagina().Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edMunicipio"), QStringLiteral("Município"));
    btnPesq_Municipio =
        Pagina().BotaoBusca(*pnPesquisa, QStringLiteral("btnPesq_Municipio"), QStringLiteral("Pesquisar municípios"));
    pnPesquisa->reparent(btnPesquisa);
    // The added edits share the base's key handler with the name search. edPesquisa is not in the
    // list because it belongs to the base class.
    for (web::Edit *e : {edCodigo, edTipo, edBairro, edMunicipio}) {
        e->setCharCase(web::CharCase::Upper);
        e->keyDown().connect([this](web::KeyEvent &t) { edNomeKeyDown(t); });
    }

    btnTroca = Botao(*pnBotoes, QStringLiteral("btnTroca"), QStringLiteral("Trocar Código"), 8, 5);

    dbeSIGEP->exited().connect([this] { dbeSIGEPExit(); });
    dbeSEGMENTO->exited().connect([this] { dbeSEGMENTOExit(); });
    dbeAREA->exited().connect([this] { dbeAREAExit(); });
    btnBuscaBairro->clicked().connect([this] { btnBuscaBairroClick(); });
    btnBuscaMunicipio->clicked().connect([this] { btnBuscaMunicipioClick(); });
    edCodigo->exited().connect([this] { edCodigoExit(); });
    edBairro->exited().connect([this] { edBairroExit(); });
    btnPesq_Tipo->clicked().connect([this] { btnPesq_TipoClick(); });
    btnPesq_Bairro->clicked().connect([this] { btnPesq_BairroClick(); });
    btnPesq_Municipio->clicked().connect([this] { btnPesq_MunicipioClick(); });
    btnTroca->clicked().connect([this] { btnTrocaClick(); });
}

// The origin mark of the loaded record, empty when there is none. "C" means the lookup gave the
// street whole and locks it against change and deletion; "P" means the lookup filled it in part
// and locks just the CEP and the municipality.
QString TfrmLogradouros::Flag() const
{
    return TemLinhas(Edicao()) ? Edicao().fieldByName(QStringLiteral("FLG_SIGEP"))->asString() : QString();
}

// The type list must be loaded before a lookup runs: ConsultaCep sets a type only when it finds
// the code in this list.
void TfrmLogradouros::PreparaTela()
{
    btnTroca->setVisible(PodeReescrever());
    dm()->Carrega(*dmLista()->cdsLisTipLogr, TTipologr::Class().Get_SQL(TipoSQL::Base));
}

// ---- the record page's first line ----

void TfrmLogradouros::MostraPrimeiraLinha(TPrimeiraLinha Forma)
{
    // The three edits take turns in one place, so exactly one of them is visible after each call.
    dbeCD_LOGRADOURO->setVisible(Forma == TPrimeiraLinha::Codigo);
    dbeSIGEP->setVisible(Forma == TPrimeiraLinha::CepComConsulta);
    dbeCEP_Inclusao->setVisible(Forma == TPrimeiraLinha::CepSemConsulta);
    // While inserting, the first line holds the CEP.
    dbeCEP->setVisible(Forma == TPrimeiraLinha::Codigo);
}

void TfrmLogradouros::MostraRegistro()
{
    MostraPrimeiraLinha(TPrimeiraLinha::Codigo);
}

// A new record starts at the CEP rather than the code, because a complete lookup derives the code
// from it.
void TfrmLogradouros::NovoRegistro()
{
    MostraPrimeiraLinha(TPrimeiraLinha::CepComConsulta);
}

// Closing also ends an insertion that was given up, so the page must not be left showing the CEP
// in the code's place.
void TfrmLogradouros::FechaEdicao()
{
    TfrmCadastroBase::FechaEdicao();
    MostraPrimeiraLinha(TPrimeiraLinha::Codigo);
}

void TfrmLogradouros::AposGravar()
{
    MostraPrimeiraLinha(TPrimeiraLinha::Codigo);
}

// ---- the postal-code lookup ----

void TfrmLogradouros::dbeSIGEPExit()
{
    // On an existing record the lookup would overwrite stored data, so it runs during insertion
    // alone.
    if (Edicao().state() != data::DataSetState::Insert)
        return;
    const QString cep = Edicao().fieldByName(QStringLiteral("CEP"))->asString().trimmed();
    // A lone "-" is what the mask leaves when nothing was typed, and counts as empty.
    if (!cep.isEmpty() && cep != u"-")
        ConsultaCep(cep);
    // Reached whether the lookup succeeded, failed or was skipped, so the user goes on at the name
    // either way.
    dbeNOME->setFocus();
}

// Each code edit and its search button are switched together; otherwise a locked code could still
// be changed through the search.
void TfrmLogradouros::AbreEndereco(bool Bairro, bool Municipio)
{
    dbeCD_BAIRRO->setEnabled(Bairro);
    btnBuscaBairro->setEnabled(Bairro);
    dbeCD_MUNICIPIO->setEnabled(Municipio);
    btnBuscaMunicipio->setEnabled(Municipio);
}

// Asks the service for the CEP and writes the answer into the record being inserted. The answer is
// checked first, then CEP, name, neighbourhood and municipality are set, then the origin mark, the
// code and the type; last, the parts of the address still missing are opened to the user. A
// failure along the way opens neighbourhood and municipality for typing instead of reaching the
// caller.
void TfrmLogradouros::ConsultaCep(const QString &Cep)
{
    // The mask reaches the page before the session waits for the service.
    MascaraEspera(this, true, QStringLiteral("Aguarde... "), 0, 0);
    if (web::Session *sessao = web::Session::current())
        sessao->flush();
    // The destructor takes the waiting mask off on every way out, the rethrown abort included. It
    // is declared before the try block, so the mask stays until the handlers are done.
    struct TEscondeMascara {
        TfrmLogradouros *tela;
        ~TEscondeMascara() { MascaraEspera(tela, false, QString(), 0, 0); }
    } escondeMascara{this};

    data::DataSet &rua = Edicao();
    const auto campo = [&rua](const char *nome) { return rua.fieldByName(QLatin1String(nome)); };
    try {
        // Only the eight digits reach the service; any other count asks nothing.
        const QString resposta = ConsultaServicoCep(ApenasNumeros(Cep));
        // The answer is read by position: 1 the CEP, 2 the street's name, 3 the neighbourhood's
        // name, 4 the municipality code.
        const QString cep = ValorRespostaCEP(1, resposta);
        const QString nome = ValorRespostaCEP(2, resposta);
        const QString bairro = ValorRespostaCEP(3, resposta);
        const QString ibge = ValorRespostaCEP(4, resposta);
        // Values that are no CEP or municipality code fail the lookup, as an error would.
        static const QRegularExpression codigoIbge(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,7}")));
        // Checked before the first setValue, so a malformed answer changes no field. An empty
        // value is allowed here; it makes the result partial, not wrong.
        if ((!cep.isEmpty() && !CepValido(cep)) || (!ibge.isEmpty() && !codigoIbge.match(ibge).hasMatch()))
            throw data::Error(QStringLiteral("Resposta do serviço de CEP fora do formato."));
        campo("CEP")->setValue(cep);
        campo("NOME")->setValue(nome); // a name longer than the column fails here
        // A municipality the register does not have gets no neighbourhood made for it: the
        // user picks the neighbourhood and the municipality.
        const bool municipioCadastrado = !ibge.isEmpty() &&
            !dm()->LeValores(QStringLiteral("SELECT CD_MUNICIPIO FROM CADMUN WHERE CD_MUNICIPIO = "
                                            ":CD_MUNICIPIO"),
                             {{QStringLiteral("CD_MUNICIPIO"), ibge}})
                 .isEmpty();
        const QString codigoBairro = municipioCadastrado ? dm()->RetornaBairro(bairro, ibge, true) : QString();
        // Without a neighbourhood code the column becomes null instead of an empty text, and
        // AbreEndereco below then leaves it open for the user.
        campo("CD_BAIRRO")->setValue(codigoBairro.isEmpty() ? QVariant() : QVariant(codigoBairro));
        // Setting the neighbourhood may already have brought its municipality; the service's code
        // fills the column only if it is still blank.
        if (municipioCadastrado && campo("CD_MUNICIPIO")->asString().trimmed().isEmpty())
            campo("CD_MUNICIPIO")->setValue(ibge);
        // Partial is the starting point; the mark is raised to "C" below when CEP and name both
        // came and the municipality is not an unknown one.
        campo("FLG_SIGEP")->setValue(QStringLiteral("P"));
        const bool municipioDesconhecido = !ibge.isEmpty() && !municipioCadastrado;
        // A street whose municipality the user must still pick did not come whole.
        if (!municipioDesconhecido && !cep.trimmed().isEmpty() && !nome.trimmed().isEmpty()) {
            // The street's code is the CEP's digits read as a number: "01310-100" gives 1310100,
            // the leading zero being lost. Eight digits always fit an int.
            campo("CD_LOGRADOURO")->setValue(ApenasNumeros(cep).toInt());
            campo("FLG_SIGEP")->setValue(QStringLiteral("C"));
        }
        // Decided by the first seven letters, in capitals: "AVENIDA PAULISTA" gives TipoAvenida,
        // and a name that starts otherwise gives TipoRua. A type that the loaded list lacks is
        // cleared below, leaving the choice to the user.
        const int tipo = nome.left(7) == u"AVENIDA" ? TipoAvenida : TipoRua;
        data::ClientDataSet &tipos = *dmLista()->cdsLisTipLogr;
        if (tipos.isActive() && tipos.locate(QStringLiteral("CD_TIPOLOGR"), tipo))
            campo("CD_TIPOLOGR")->setValue(tipo);
        else
            campo("CD_TIPOLOGR")->clear();
        // An answer without a CEP has just emptied the column. The user then types it in the edit
        // that has no exit handler, so leaving it does not start the lookup again and overwrite
        // what was filled in.
        MostraPrimeiraLinha(cep.isEmpty() ? TPrimeiraLinha::CepSemConsulta : TPrimeiraLinha::CepComConsulta);
        const bool semMunicipio = campo("CD_MUNICIPIO")->asString().trimmed().isEmpty();
        // Opens just what the lookup left blank: with both codes filled the address stays locked,
        // and with a municipality but no neighbourhood only the neighbourhood opens.
        AbreEndereco(campo("CD_BAIRRO")->asString().trimmed().isEmpty(), semMunicipio);
        if (municipioDesconhecido)
            Mensagem(QStringLiteral("O município deste CEP (código IBGE %1) não está cadastrado. Informe o bairro e o "
                                    "município do logradouro.")
                         .arg(ibge),
                     TipoMensagem::Informacao);
    } catch (const web::Abort &) {
        // An abort is no failed lookup, so it goes on to the caller. Handlers are tried in order,
        // so this one has to stand before the general one.
        throw;
    } catch (const std::exception &) {
        // No answer, an error status, the time limit, a value that does not fit: the user
        // fills the address.
        AbreEndereco(true, true);
    }
}

// ---- lookups of the record page ----

void TfrmLogradouros::btnBuscaBairroClick()
{
    dbeCD_BAIRRO->setFocus();
    TfrmPesq_Bairro *pesquisa = frmPesq_Bairro();
    // Set at each use, because the list's search opens the same kind of form with this button
    // hidden. Here, on the record page, a missing neighbourhood may be registered on the spot.
    pesquisa->btnNovo->setVisible(true);
    // Ok alone is not enough: the search can be confirmed with an empty result, which has no row
    // to read the code from.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa)) {
        EditaRegistro(Edicao());
        Edicao()
            .fieldByName(QStringLiteral("CD_BAIRRO"))
            ->setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_BAIRRO"))->value());
    }
}

void TfrmLogradouros::btnBuscaMunicipioClick()
{
    dbeCD_MUNICIPIO->setFocus();
    // Receives the record's own field as the target of the choice, whereas the list's search hands
    // PesquisaEdit a plain edit.
    PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                  QStringLiteral("MUNICIPIO"), *Edicao().fieldByName(QStringLiteral("CD_MUNICIPIO")),
                  QStringLiteral("TfrmMunicipios"));
}

void TfrmLogradouros::dbeSEGMENTOExit()
{
    PreencheCodigo(*dbeSEGMENTO, QStringLiteral("SEGMENTO"), 2, QStringLiteral("Código inválido para segmentos!"));
}

void TfrmLogradouros::dbeAREAExit()
{
    PreencheCodigo(*dbeAREA, QStringLiteral("AREA"), 4, QStringLiteral("Código inválido para áreas!"));
}

// ---- the list's search ----

void TfrmLogradouros::CarregaLista(const QString &Texto)
{
    // Builds the list's query from the filled filters. A code decides alone and the others are
    // then ignored; without one they are joined by AND. Type 81 and the text "FLORES" give
    // "R.CD_TIPOLOGR = :CD_TIPOLOGR AND R.NOME LIKE :NOME", with NOME bound to "%FLORES%". Values
    // travel as parameters and are never put into the SQL text.
    const QString codigo = edCodigo->text().trimmed();
    QStringList condicoes;
    QVariantMap parametros;
    // A code that is no whole number searches nothing: told, and its edit focused.
    const auto numero = [this](web::Edit *edit) {
        const std::optional<int> n = CodigoDigitado(edit->text());
        if (!n) {
            Mensagem(QStringLiteral("Código inválido!"), TipoMensagem::Informacao);
            edit->setFocus();
        }
        return n;
    };
    if (!codigo.isEmpty()) {
        const std::optional<int> logradouro = numero(edCodigo);
        // Leaves before anything is loaded, so the list keeps its former rows.
        if (!logradouro)
            return;
        condicoes << QStringLiteral("R.CD_LOGRADOURO = :CD_LOGRADOURO");
        parametros.insert(QStringLiteral("CD_LOGRADOURO"), *logradouro);
    } else {
        if (!edTipo->text().trimmed().isEmpty()) {
            const std::optional<int> tipo = numero(edTipo);
            if (!tipo)
                return;
            condicoes << QStringLiteral("R.CD_TIPOLOGR = :CD_TIPOLOGR");
            parametros.insert(QStringLiteral("CD_TIPOLOGR"), *tipo);
        }
        if (!Texto.isEmpty()) {
            condicoes << QStringLiteral("R.NOME LIKE :NOME");
            parametros.insert(QStringLiteral("NOME"), u'%' + Texto + u'%');
        }
        // Compared as text, not as a number: neighbourhood codes carry leading zeros, which
        // edBairroExit fills in.
        if (const QString bairro = edBairro->text().trimmed(); !bairro.isEmpty()) {
            condicoes << QStringLiteral("R.CD_BAIRRO = :CD_BAIRRO");
            parametros.insert(QStringLiteral("CD_BAIRRO"), bairro);
        }
        if (const QString municipio = edMunicipio->text().trimmed(); !municipio.isEmpty()) {
            condicoes << QStringLiteral("R.CD_MUNICIPIO = :CD_MUNICIPIO");
            parametros.insert(QStringLiteral("CD_MUNICIPIO"), municipio);
        }
    }
    // With no filter at all the base statement runs as it is and brings every street it selects.
    // It must not end in a WHERE of its own, since one is appended here.
    QString sql = TRuas::Class().Get_SQL(TipoSQL::Base);
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    dm()->Carrega(*cdsLista, sql, parametros);
}

// Leads from a query parameter to the edit it was typed in and that edit's label, ignoring case.
// The names must match those CarregaLista binds; NOME is not among them and goes to the base
// class, which owns that edit.
TCampoDigitado TfrmLogradouros::CampoDaPesquisa(const QString &Parametro) const
{
    const struct {
        const char *parametro;
        web::Edit *campo;
        const char *rotulo;
    } campos[] = {{"CD_LOGRADOURO", edCodigo, "Código"},
                  {"CD_TIPOLOGR", edTipo, "Tipo"},
                  {"CD_BAIRRO", edBairro, "Bairro"},
                  {"CD_MUNICIPIO", edMunicipio, "Município"}};
    for (const auto &c : campos)
        if (Parametro.compare(QLatin1String(c.parametro), Qt::CaseInsensitive) == 0)
            return {c.campo, QString::fromUtf8(c.rotulo)};
    return TfrmCadastroBase::CampoDaPesquisa(Parametro);
}

void TfrmLogradouros::edCodigoExit()
{
    if (edCodigo->text().trimmed().isEmpty())
        return;
    // A search by code asks nothing else.
    for (web::Edit *e : {edTipo, edPesquisa, edBairro, edMunicipio})
        e->setText(QString());
    // The search starts by itself on leaving the code, unless the button is not accepting input at
    // that moment.
    if (btnPesquisa->acceptsInput())
        btnPesquisaClick();
}

// Completes a short code to the five characters CarregaLista compares with: "42" becomes "00042".
// Five or more characters stay as typed. A short text with anything but digits is cleared and the
// focus comes back.
void TfrmLogradouros::edBairroExit()
{
    const QString texto = edBairro->text().trimmed();
    if (texto.isEmpty() || texto.size() >= 5)
        return;
    static const QRegularExpression numero(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (!numero.match(texto).hasMatch()) {
        Mensagem(QStringLiteral("Código Inválido!"), TipoMensagem::Informacao);
        edBairro->setText(QString());
        edBairro->setFocus();
        return;
    }
    edBairro->setText(texto.rightJustified(5, QLatin1Char('0')));
}

void TfrmLogradouros::btnPesq_TipoClick()
{
    edTipo->setFocus();
    PesquisaEdit(QStringLiteral("Tipo de Logradouro"), QStringLiteral("TIPOLOGR"), QStringLiteral("CD_TIPOLOGR"),
                 QStringLiteral("TIPO"), *edTipo);
}

void TfrmLogradouros::btnPesq_BairroClick()
{
    edBairro->setFocus();
    TfrmPesq_Bairro *pesquisa = frmPesq_Bairro();
    pesquisa->btnNovo->setVisible(false);
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa)) {
        // The picked neighbourhood's municipality replaces whatever stood in that filter; an
        // earlier, different one would make the joined conditions find nothing.
        edBairro->setText(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_BAIRRO"))->asString());
        edMunicipio->setText(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_MUNICIPIO"))->asString());
    }
}

void TfrmLogradouros::btnPesq_MunicipioClick()
{
    edMunicipio->setFocus();
    PesquisaEdit(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                 QStringLiteral("MUNICIPIO"), *edMunicipio);
}

// ---- change, save, delete ----

bool TfrmLogradouros::PodeAlterar()
{
    // Only "C" refuses the change. A "P" record may be opened, with the locks PreparaAlteracao
    // sets.
    if (Flag() != u"C")
        return true;
    Mensagem(QStringLiteral("Este logradouro foi importado via ws dos correios e não pode ser alterado!"),
             TipoMensagem::Alerta);
    return false;
}

void TfrmLogradouros::PreparaAlteracao()
{
    MostraPrimeiraLinha(TPrimeiraLinha::Codigo);
    // The code is the record's key and is changed through btnTrocaClick, which goes through
    // TrocaCodigoLogradouro.
    dbeCD_LOGRADOURO->setEnabled(false);
    // A street filled from the postal service keeps the CEP and municipality it gave.
    const bool livre = Flag() != u"P";
    // The neighbourhood is not locked along with these, and picking another can still move the
    // municipality; ConfereRegistro catches that before saving.
    dbeCEP->setEnabled(livre);
    dbeCD_MUNICIPIO->setEnabled(livre);
    btnBuscaMunicipio->setEnabled(livre);
    dbeNOME->setFocus();
}

// Checks the CEP, then the name, then the origin lock, and stops at the first failure after
// telling the user; true lets the record be saved.
bool TfrmLogradouros::ConfereRegistro()
{
    const QString cep = Edicao().fieldByName(QStringLiteral("CEP"))->asString().trimmed();
    // Two failures with two messages: "-" or nothing has no digits and counts as missing, while
    // "01310-1" has some and counts as incomplete.
    if (ApenasNumeros(cep).isEmpty() || !CepValido(cep)) {
        Mensagem(ApenasNumeros(cep).isEmpty() ? QStringLiteral("O CEP do logradouro é obrigatório !")
                                              : QStringLiteral("O CEP do logradouro deve ter oito dígitos!"),
                 TipoMensagem::Alerta);
        // Which CEP edit is on the page depends on the form of the first line, so the visible one
        // is looked for to receive the focus.
        for (web::DBEdit *e : {dbeSIGEP, dbeCEP_Inclusao, dbeCEP})
            if (e->isVisible()) {
                e->setFocus();
                break;
            }
        return false;
    }
    if (Edicao().fieldByName(QStringLiteral("NOME"))->asString().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("O nome do logradouro é obrigatório !"), TipoMensagem::Alerta);
        dbeNOME->setFocus();
        return false;
    }
    // What came from the postal service stays as it came, whatever was picked meanwhile (a
    // neighbourhood brings its municipality).
    if (Edicao().state() == data::DataSetState::Edit) {
        // The mark as it was before this edit decides, not its present value. An insertion skips
        // this check, since there the lookup itself is what writes these columns.
        const data::Field &flag = *Edicao().fieldByName(QStringLiteral("FLG_SIGEP"));
        const QString origem = flag.oldValue().toString();
        const auto mudou = [this](const char *coluna) {
            const data::Field &f = *Edicao().fieldByName(QLatin1String(coluna));
            // Trimmed on both sides, so that padding blanks do not pass for a change.
            return f.value().toString().trimmed() != f.oldValue().toString().trimmed();
        };
        if (origem == u"C" || (origem == u"P" && (mudou("CEP") || mudou("CD_MUNICIPIO")))) {
            Mensagem(QStringLiteral("O CEP e o município deste logradouro vieram do serviço dos correios e não "
                                    "podem ser alterados!"),
                     TipoMensagem::Alerta);
            return false;
        }
    }
    return true;
}

// The origin is checked before the base class, so an imported street is refused without going
// through the base's own checks.
bool TfrmLogradouros::PodeExcluir()
{
    if (Flag() == u"C") {
        Mensagem(QStringLiteral("Este logradouro foi importado via ws dos correios e não pode ser excluído!"),
                 TipoMensagem::Alerta);
        return false;
    }
    return TfrmCadastroBase::PodeExcluir();
}

// ---- code change and merge ----

void TfrmLogradouros::btnTrocaClick()
{
    // Asked again here although PreparaTela hides the button without the right, and a list without
    // rows has no code to change.
    if (!PodeReescrever() || !TemLinhas(*cdsLista))
        return;
    // Read before the dialog opens, so the street to change is the one that was current at the
    // click.
    const int antigo = cdsLista->fieldByName(QStringLiteral("CD_LOGRADOURO"))->asInteger();
    const QString digitado =
        CaixaTexto(QStringLiteral("Informe o novo código do logradouro"), QStringLiteral("Código"));
    if (digitado.trimmed().isEmpty())
        return;
    const std::optional<int> novo = CodigoDigitado(digitado);
    if (!novo) {
        Mensagem(QStringLiteral("Código inválido!"), TipoMensagem::Alerta);
        return;
    }
    // Refuses a code already in use, which would join two streets under one key. The street's own
    // present code is refused the same way.
    if (!dm()->LeValores(TRuas::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_LOGRADOURO"), *novo}})
             .isEmpty()) {
        Mensagem(QStringLiteral("Já existe um logradouro com esse código!"), TipoMensagem::Erro);
        return;
    }
    // When the rewriting does not go through, the search text and the list stay as they were.
    if (!Reescreve([&] { TrocaCodigoLogradouro(antigo, *novo); }))
        return;
    // A search by the old code would find nothing now.
    if (!edCodigo->text().trimmed().isEmpty())
        edCodigo->setText(QString::number(*novo));
    btnPesquisaClick();
    // The repeated search puts the list on another row or may leave the street out, so the renamed
    // street is looked up again by its new code.
    if (TemLinhas(*cdsLista))
        cdsLista->locate(QStringLiteral("CD_LOGRADOURO"), *novo);
}

// Merges the street of Linhas.Sai into that of Linhas.Fica. Everything needed from both rows is
// read first, because the search repeated at the end replaces them and the closing message still
// names both.
void TfrmLogradouros::Unifica(const TDuasLinhas &Linhas)
{
    struct TRua {
        int codigo;
        QString nome;
    };
    // The name is followed by the text about its CADSOCIAL references, so the confirmation shows
    // how each street is used before the user decides.
    const auto le = [this](const data::Bookmark &linha) {
        const int codigo = ValorDaLinha(linha, QStringLiteral("CD_LOGRADOURO")).toInt();
        return TRua{codigo,
                    ValorDaLinha(linha, QStringLiteral("NOME")).toString() +
                        dm()->UnificarPegaReferencias(QStringLiteral("CADSOCIAL"), QStringLiteral("CD_LOGRADOURO"),
                                                      QString::number(codigo))};
    };
    const TRua sai = le(Linhas.Sai);
    const TRua fica = le(Linhas.Fica);
    // The kept street's address; a CEP, neighbourhood or municipality without digits is not copied.
    const auto comDigitos = [this, &Linhas](const char *coluna) {
        const QString valor = ValorDaLinha(Linhas.Fica, QLatin1String(coluna)).toString();
        return ApenasDigitos(valor).isEmpty() ? QVariant() : QVariant(valor);
    };
    // Taken from the kept street alone. A null value marks a column that is not to be copied; the
    // name goes along even without digits.
    TEnderecoLogradouro endereco;
    endereco.Endereco = ValorDaLinha(Linhas.Fica, QStringLiteral("NOME")).toString();
    endereco.Cep = comDigitos("CEP");
    endereco.Bairro = comDigitos("CD_BAIRRO");
    endereco.Municipio = comDigitos("CD_MUNICIPIO");
    // Only the street that would disappear is checked: an imported one may be kept, but not merged
    // away.
    if (ValorDaLinha(Linhas.Sai, QStringLiteral("FLG_SIGEP")).toString() == u"C") {
        Mensagem(QStringLiteral("O logradouro %1 foi importado via ws dos correios! \r\rEle não pode ser unificado!")
                     .arg(sai.codigo),
                 TipoMensagem::Erro);
        return;
    }
    // Any answer other than 6 ends here with both streets untouched.
    if (Confirmacao(Tdm::UnificarMontaConfirmacao(QString::number(sai.codigo), sai.nome, QString::number(fica.codigo),
                                                  fica.nome)) != 6)
        return;
    if (!Reescreve([&] { UnificaLogradouros(sai.codigo, fica.codigo, endereco); }))
        return;
    btnPesquisaClick();
    Mensagem(QStringLiteral("Logradouro unificado\r\rLogradouro: ") + sai.nome +
                 QStringLiteral("\r\rSubstituído pelo: ") + fica.nome,
             TipoMensagem::Informacao);
}
