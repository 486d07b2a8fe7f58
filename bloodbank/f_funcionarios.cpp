/*
 * Sets up the employee register from two descriptions, one for the screen and one for the printed
 * list, and lays out the record page by hand. The constructor gives the first description to the
 * base class, which must be built before the rows of fields can be added to its pnCadastro, and
 * gives the second to repLista. Two events are then wired: leaving the name looks for a namesake
 * in the database, and the button beside the municipality opens a search on the code field of the
 * row being edited. Both handlers reach that row through Edicao().
 */
#include "bloodbank/f_funcionarios.h"
#include "core/registers/u_estados_tela.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "reports/u_modelo_lista.h"
#include "core/data/u_dm_principal.h"
#include "core/search/u_pesquisa_campo.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadfunc.h"

namespace {

// Runs as the argument of the base constructor, when no member of the form exists yet, so it may
// draw only on the data module and the table class. The designated initializers have to follow the
// order in which TDefinicaoCadastro declares its members, or the code does not compile.
TDefinicaoCadastro DefinicaoFuncionarios()
{
    return {.Nome = QStringLiteral("frmFuncionarios"),
            .Legenda = QStringLiteral(".: Cadastro de Funcionários"),
            .TituloEdicao = QStringLiteral("Dados do Funcionário"),
            .Classe = &TCadfunc::Class(),
            .Edicao = dmBS()->cdsFunc,
            .Chave = QStringLiteral("CD_FUNC"),
            .ColunaPesquisa = QStringLiteral("NOME"),
            .Opcao = QStringLiteral("Bs_Cad_Funcionarios"),
            .RotuloPesquisa = QStringLiteral("Nome:"),
            .DescricaoObrigatoria = QStringLiteral("O nome do funcionário é obrigatório!"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o funcionário "),
            .NomeImpressao = QStringLiteral("motoristas"),
            .InclusaoRapidaSoCadastro = true,
            .Colunas = {{QStringLiteral("CD_FUNC"), QStringLiteral("Código"), 80},
                        {QStringLiteral("NOME"), QStringLiteral("Nome"), 380},
                        {QStringLiteral("CARGO"), QStringLiteral("Cargo"), 240}}};
}

TModeloLista ModeloFuncionarios()
{
    // The initializers are positional, so a column with a format, such as DATANASCIMENTO, must
    // state its alignment first, while NOME and CARGO can leave both out. The column sizes add up
    // to 193 (14 + 74 + 9 + 48 + 24 + 24); widening one column means taking from another if that
    // total is to stay.
    return {QStringLiteral("Relação de Funcionários"),
            {{QStringLiteral("Código"), QStringLiteral("CD_FUNC"), 14, report::Align::Right},
             {QStringLiteral("Nome"), QStringLiteral("NOME"), 74},
             {QStringLiteral("Sexo"), QStringLiteral("SEXO"), 9, report::Align::Center},
             {QStringLiteral("Cargo"), QStringLiteral("CARGO"), 48},
             {QStringLiteral("Data nascimento"), QStringLiteral("DATANASCIMENTO"), 24, report::Align::Center,
              QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("RG"), QStringLiteral("RG"), 24}},
            TCabecalhoLista::Municipio};
}

} // namespace

TfrmFuncionarios::TfrmFuncionarios() : TfrmCadastroBase(DefinicaoFuncionarios())
{

    web::Panel *pessoa = Pagina().Linha(*pnCadastro, "pnPessoa");
    dbeNOME = Pagina().Campo(*pessoa, "NOME", QStringLiteral("Nome"));
    dbeDATANASCIMENTO = pessoa->add<web::DBDateTimePicker>(QStringLiteral("dbeDATANASCIMENTO"), dsCadastro,
                                                           QStringLiteral("DATANASCIMENTO"));
    dbeDATANASCIMENTO->setLabel(QStringLiteral("Nascimento"));
    // The combo has its caption in a label of its own, tied to it by setFocusControl once both
    // controls exist.
    auto *lblSexo = pessoa->add<web::Label>(QStringLiteral("lblSEXO"), QStringLiteral("Sexo"));
    dbcSEXO = pessoa->add<web::DBComboBox>(QStringLiteral("dbcSEXO"), dsCadastro, QStringLiteral("SEXO"));
    dbcSEXO->setItems({QStringLiteral("M"), QStringLiteral("F")});
    lblSexo->setFocusControl(dbcSEXO);

    web::Panel *trabalho = Pagina().Linha(*pnCadastro, "pnTrabalho");
    dbeCARGO = Pagina().Campo(*trabalho, "CARGO", QStringLiteral("Cargo"));
    dbeRG = Pagina().Campo(*trabalho, "RG", QStringLiteral("RG"));
    dbeREGTRAB = Pagina().Campo(*trabalho, "REGTRAB", QStringLiteral("Carteira Trabalho"));
    dbeFONE = Pagina().Campo(*trabalho, "FONE", QStringLiteral("Fone"));

    web::Panel *endereco = Pagina().Linha(*pnCadastro, "pnEndereco");
    dbeENDERECO = Pagina().Campo(*endereco, "ENDERECO", QStringLiteral("Endereço"));
    dbeNUMERO = Pagina().Campo(*endereco, "NUMERO", QStringLiteral("Número"));
    dbeBAIRRO = Pagina().Campo(*endereco, "BAIRRO", QStringLiteral("Bairro"));
    // Comes after Campo has made the edit, so that this case setting is the one that stays.
    dbeBAIRRO->setCharCase(web::CharCase::Normal);
    dbeCEP = Pagina().Campo(*endereco, "CEP", QStringLiteral("CEP"));
    dbeCEP->setCharCase(web::CharCase::Normal);
    // Five digits, a hyphen and three digits: 12345678 is shown as 12345-678.
    dbeCEP->setInputMask(QStringLiteral("99999-999"));

    web::Panel *municipio = Pagina().Linha(*pnCadastro, "pnMunicipio");
    dbeCD_MUNICIPIO = Pagina().Campo(*municipio, "CD_MUNICIPIO", QStringLiteral("Município"));
    btnBusca_Municipio =
        Pagina().BotaoBusca(*municipio, QStringLiteral("btnBusca_Municipio"), QStringLiteral("Pesquisar municípios"));
    // Filled by the municipality's code, never typed.
    dbeMUNICIPIO = Pagina().Descricao(*municipio, "MUNICIPIO", QStringLiteral("Nome do Município"));
    dbeUF = Pagina().Campo(*municipio, "UF", QStringLiteral("UF"), TagControle::SomenteLeitura);

    // The column holds a letter, not a boolean: "S" when ticked and "N" when not.
    dbxFLG_ATIVO =
        pnCadastro->add<web::DBCheckBox>(QStringLiteral("dbxFLG_ATIVO"), dsCadastro, QStringLiteral("FLG_ATIVO"),
                                         QStringLiteral("S"), QStringLiteral("N"));
    dbxFLG_ATIVO->setText(QStringLiteral("Ativo"));

    // The checks and the first field of an insert or a change are the name's.
    dbeDescricao = dbeNOME;
    repLista.setLayout(ModeloLista(ModeloFuncionarios()));

    dbeNOME->exited().connect([this] { dbeNOMEExit(); });
    btnBusca_Municipio->clicked().connect([this] { btnBusca_MunicipioClick(); });
}

void TfrmFuncionarios::dbeNOMEExit()
{
    // Only a new row is checked: for an employee already saved, the search by name would find that
    // same employee and warn about it.
    if (Edicao().state() != data::DataSetState::Insert)
        return;
    // Read from the dataset field, not from the edit. A name of blanks only becomes empty here and
    // costs no query.
    const QString nome = Edicao().fieldByName(QStringLiteral("NOME"))->asString().trimmed();
    if (nome.isEmpty())
        return;
    // The name as typed is the parameter of the description search, so a name with a "%"
    // matches others too; it stays a value, never a part of the query.
    const QVariantMap igual =
        dm()->LeValores(TCadfunc::Class().Get_SQL(TCadfunc::PorNome), {{QStringLiteral("NOME"), nome}});
    if (igual.isEmpty())
        return;
    // A warning only: two employees may share a name, and the save goes on.
    Mensagem(QStringLiteral("Já existe funcionário com o mesmo nome!"), TipoMensagem::Informacao);
    // Returns the user to the name to correct it. Nothing records that the warning was given, so
    // leaving the same name again repeats the query and the message.
    dbeNOME->setFocus();
}

void TfrmFuncionarios::btnBusca_MunicipioClick()
{
    // The search receives the CD_MUNICIPIO field itself, not its value, so that a picked code can
    // go straight into the row being edited.
    PesquisaCampoSimples(QStringLiteral("Município"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                         QStringLiteral("MUNICIPIO, UF"), *Edicao().fieldByName(QStringLiteral("CD_MUNICIPIO")));
    // The outcome of the search is not looked at: the focus moves on to the save button whether or
    // not a municipality was picked.
    btnSalvar->setFocus();
}

TfrmFuncionarios *frmFuncionarios()
{
    web::Session *s = web::Session::current();
    // Without a current web session there is no instance to give, so a caller outside one gets
    // null and must check for it.
    return s ? s->form<TfrmFuncionarios>() : nullptr;
}
