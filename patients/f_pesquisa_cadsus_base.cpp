/*
 * Runs the search for a citizen in the national card register and lists the candidates for import.
 * The constructor builds the screen and an in-memory list; a click on the search button checks the
 * filters, empties the list, has the derived class send the request and fills the list from the
 * reply. Derived classes join in through Prepara, ConfereEntradas and Envia, while m_via tells
 * which kind of query is made. The form only closes with Ok or Cancel: the caller reads the chosen
 * row from cdsLista.
 */
#include "patients/f_pesquisa_cadsus_base.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_configura_formulario.h"
#include "core/registers/u_estados_tela.h"
#include "core/registers/u_lista_grid.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_datas.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"

namespace {

const QString Inicial = QStringLiteral("Informe ao menos um filtro e clique em \"Pesquisar\"");

// The list's columns and their widths (0: a date).
const struct {
    const char *nome;
    int largura;
} Colunas[] = {
    {"NASCIMENTO", 0},  {"CPF", 15},        {"SEXO", 1},          {"NOME", 100},  {"CD_MUNICIPIO", 7}, {"CD_BAIRRO", 5},
    {"MUNICIPIO", 100}, {"CEP", 15},        {"NACIONALIDADE", 3}, {"NUMERO", 10}, {"ENDERECO", 100},   {"TIPO", 3},
    {"BAIRRO", 100},    {"FILIACAO1", 100}, {"FILIACAO2", 100},   {"CNS1", 15},   {"CNS2", 15},        {"CNS3", 15},
    {"CNS4", 15},       {"CNS5", 15},       {"FONE", 15},         {"FONE2", 15},  {"CELULAR", 15},     {"EMAIL", 50},
};

// The local tables' look-ups of the reply, their values as parameters.
TConsultasCNS ConsultasLocais()
{
    // Handed to LeRespostaCNS as functions, so the reading of the reply can turn names and codes
    // into local ones without knowing the database.
    TConsultasCNS consultas;
    consultas.Municipio = [](const QString &Codigo) -> std::optional<TMunicipioCNS> {
        // Matches by prefix and takes the lowest code, so a code without its last digit still
        // finds its city: "355030" finds "3550308". The name is returned as "SAO PAULO-SP"; no
        // match gives nullopt.
        const QVariantMap linha = dm()->LeValores(
            QStringLiteral("SELECT FIRST 1 CD_MUNICIPIO, MUNICIPIO, UF FROM CADMUN WHERE CD_MUNICIPIO STARTING WITH "
                           ":CODIGO ORDER BY CD_MUNICIPIO"),
            {{QStringLiteral("CODIGO"), Codigo}});
        if (linha.isEmpty())
            return std::nullopt;
        return TMunicipioCNS{linha.value(QStringLiteral("CD_MUNICIPIO")).toString(),
                             linha.value(QStringLiteral("MUNICIPIO")).toString() + u'-' +
                                 linha.value(QStringLiteral("UF")).toString()};
    };
    consultas.Bairro = [](const QString &Nome, const QString &CdMunicipio) {
        // The name must match exactly and within the given city, since two cities can have
        // districts of the same name. No match gives an empty text.
        return dm()
            ->LeValores(QStringLiteral("SELECT FIRST 1 CD_BAIRRO FROM REGIAO WHERE DESCRICAO = :DESCRICAO AND "
                                       "CD_MUNICIPIO = :CD_MUNICIPIO"),
                        {{QStringLiteral("DESCRICAO"), Nome}, {QStringLiteral("CD_MUNICIPIO"), CdMunicipio}})
            .value(QStringLiteral("CD_BAIRRO"))
            .toString();
    };
    return consultas;
}

} // namespace

TfrmPesquisaCNS::TfrmPesquisaCNS(const QString &Nome, const QString &Legenda, TViaCNS Via) : m_via(Via)
{
    setName(Nome);
    setText(Legenda);
    setCloseButton(false);

    cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
    // A width of 0 selects a Date column, any other a String of that size; Preenche later relies
    // on these sizes to cut the values.
    for (const auto &c : Colunas)
        cdsLista->fieldDefs().add(QLatin1String(c.nome), c.largura ? data::FieldType::String : data::FieldType::Date,
                                  c.largura);
    dsLista = create<web::DataSource>(QStringLiteral("dsLista"), cdsLista);

    pgcPesquisa = add<web::PageControl>(QStringLiteral("pgcPesquisa"));
    pgcPesquisa->setTabsVisible(false);
    tsPesquisa = pgcPesquisa->addSheet(QStringLiteral("tsPesquisa"), QStringLiteral("Pesquisa"));
    web::Panel *pessoa = TPaginaRegistro::Linha(*tsPesquisa, QStringLiteral("pnPessoa"));
    edNome = TPaginaRegistro::Filtro<web::Edit>(*pessoa, QStringLiteral("edNome"), QStringLiteral("Nome Completo"));
    edNome->setCharCase(web::CharCase::Upper);
    edNascimento = TPaginaRegistro::Filtro<web::DateTimePicker>(*pessoa, QStringLiteral("edNascimento"),
                                                                QStringLiteral("Nascimento"));
    web::Panel *documentos = TPaginaRegistro::Linha(*tsPesquisa, QStringLiteral("pnDocumentos"));
    edCPF = TPaginaRegistro::Filtro<web::Edit>(*documentos, QStringLiteral("edCPF"), QStringLiteral("CPF"));
    edCPF->setInputMask(QStringLiteral("999.999.999-99"));
    edCNS = TPaginaRegistro::Filtro<web::Edit>(*documentos, QStringLiteral("edCNS"), QStringLiteral("CNS"));
    edCNS->setMaxLength(15);
    edNomeMae =
        TPaginaRegistro::Filtro<web::Edit>(*documentos, QStringLiteral("edNomeMae"), QStringLiteral("Nome da Mãe"));
    edNomeMae->setCharCase(web::CharCase::Upper);
    btnConsultar = documentos->add<web::Button>(QStringLiteral("btnConsultar"), QStringLiteral("Pesquisar"));
    btnConsultar->setWaitMask(QStringLiteral("Aguarde ..."));
    btnConsultar->setDefault(true);

    dbgCNS = tsPesquisa->add<web::DBGrid>(QStringLiteral("dbgCNS"), dsLista);
    dbgCNS->setTag(TagControle::DaLista);
    dbgCNS->setReadOnly(true);
    dbgCNS->setRowSelect(true);
    dbgCNS->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    dbgCNS->addColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 45);
    dbgCNS->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 110);
    dbgCNS->addColumn(QStringLiteral("NASCIMENTO"), QStringLiteral("Nascimento"), 90);
    dbgCNS->addColumn(QStringLiteral("FILIACAO1"), QStringLiteral("Mãe"), 220);
    dbgCNS->addColumn(QStringLiteral("FILIACAO2"), QStringLiteral("Pai"), 220);
    dbgCNS->columnsChanged();
    // The grid stays hidden until a search has brought rows.
    dbgCNS->setVisible(false);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    lblRegistro = pnBotoes->add<web::Label>(QStringLiteral("lblRegistro"), Inicial);
    chEndereco = pnBotoes->add<web::CheckBox>(QStringLiteral("chEndereco"));
    chEndereco->setText(QStringLiteral("Atualizar Endereço"));
    chEndereco->setVisible(false);
    btnImportar = pnBotoes->add<web::Button>(QStringLiteral("btnImportar"), QStringLiteral("Importar"));
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setCancel(true);

    // Must follow the field definitions above, from which the data set is created. The index keeps
    // the candidates in order of birth date.
    cdsLista->createDataSet();
    cdsLista->setIndexFieldNames(QStringLiteral("NASCIMENTO"));

    shown().connect([this] { UniFormShow(); });
    btnConsultar->clicked().connect([this] { btnConsultarClick(); });
    // Import only closes the form with Ok; nothing is written to the patient here.
    btnImportar->clicked().connect([this] { setModalResult(web::ModalResult::Ok); });
    btnCancelar->clicked().connect([this] { setModalResult(web::ModalResult::Cancel); });
    // Moving through the list refreshes the position shown in the label.
    cdsLista->events().afterScroll.connect([this](data::DataSet &) { cdsListaAfterOpen(); });
}

void TfrmPesquisaCNS::Mensagem(const QString &Texto, int Tipo) const
{
    MostraMensagem(Texto, TipoMensagem(Tipo));
}

void TfrmPesquisaCNS::UniFormShow()
{
    // The common set-up must not lose a date the caller handed over.
    const QString nascimento = edNascimento->text();
    ConfiguraFormulario(this);
    edNascimento->setText(nascimento);
    // Called after ConfiguraFormulario, so what the derived class sets is not undone by the common
    // set-up.
    Prepara();
    pgcPesquisa->setActivePage(tsPesquisa);
    // For an existing patient the filters already hold the caller's values: these four are locked
    // and the search starts at once, without a click.
    if (Alterando) {
        for (web::Control *c : std::initializer_list<web::Control *>{edNome, edNascimento, edCPF, edCNS})
            c->setEnabled(false);
        btnImportar->setText(QStringLiteral("Atualizar"));
        btnConsultarClick();
        return;
    }
    edNome->setFocus();
    lblRegistro->setText(Inicial);
}

void TfrmPesquisaCNS::cdsListaAfterOpen()
{
    // Serves both as the scroll handler and as the last step of a search, so it has to cope with a
    // closed or empty list.
    if (cdsLista->isActive() && !cdsLista->isEmpty())
        MostraPosicao(*cdsLista, *lblRegistro);
    else
        lblRegistro->setText(QStringLiteral("Nenhum registro encontrado. Verifique os filtros informados!"));
}

void TfrmPesquisaCNS::FalhaDoServico(const QString &Erro) const
{
    // Two messages in turn: a plain one for the user, then the original error text for whoever has
    // to look into it.
    Mensagem(QStringLiteral("Falha ao consumir webservice. Verifique sua conexão com a internet..."),
             int(TipoMensagem::Erro));
    Mensagem(QStringLiteral("Mensagem original!\n\nErro: ") + Erro, int(TipoMensagem::Erro));
}

TFiltroCNS TfrmPesquisaCNS::Filtro() const
{
    return {edNome->text(), edNomeMae->text(), edCPF->text(), edCNS->text(), edNascimento->text()};
}

bool TfrmPesquisaCNS::ConfereComuns()
{
    const TFiltroCNS f = Filtro();
    const bool nome = !f.Nome.trimmed().isEmpty(), mae = !f.NomeMae.trimmed().isEmpty();
    // Counts digits only, so an empty CPF mask such as "___.___.___-__" is not taken for a
    // document.
    const bool documento = !ApenasNumeros(f.Cpf).isEmpty() || !ApenasNumeros(f.Cns).isEmpty();
    const bool data = DataPreenchida(f.Nascimento.trimmed());
    // A birth date alone is nothing the certificate way can search by.
    const bool algum = nome || mae || documento || (data && m_via == TViaCNS::Credenciais);
    // Shows the reason, moves the focus to the field to be filled and returns false, so each rule
    // below is a single return.
    const auto recusa = [this](const QString &Texto, web::Control *Campo) {
        Mensagem(Texto, int(TipoMensagem::Informacao));
        Campo->setFocus();
        return false;
    };
    if (!algum)
        return recusa(QStringLiteral("Informe ao menos um parâmetro para pesquisa!"), edNome);
    // One document is enough; the rules on names and date below apply only without it.
    if (documento)
        return true;
    // Without a document, two of the three must be given: name, mother's name, birth date. "MARIA
    // SILVA" alone is refused, with a birth date or a mother's name it passes. The three tests
    // cover one lone value each.
    if (nome && !mae && !data)
        return recusa(QStringLiteral("Ao informar o Nome do Paciente, é obrigatório informar mais o Nome da Mãe ou "
                                     "Nascimento do mesmo!"),
                      edNome);
    if (mae && !nome && !data)
        return recusa(QStringLiteral("Ao informar o Nome da Mãe do Paciente, é obrigatório informar mais o Nome ou "
                                     "Nascimento do mesmo!"),
                      edNomeMae);
    // Reached only in the credentials way, since the other way has already refused a lone date
    // above.
    if (data && !nome && !mae)
        return recusa(QStringLiteral("Ao informar a Data de Nascimento do Paciente, é obrigatório informar mais o Nome "
                                     "ou Nome da Mãe do mesmo!"),
                      edNascimento);
    return true;
}

void TfrmPesquisaCNS::btnConsultarClick()
{
    // The order matters: the derived class checks the entries only after the common rules have
    // passed, and each shows its own message, so the user sees one refusal at a time.
    if (!ConfereComuns() || !ConfereEntradas())
        return;
    // A document says who it is: what else was typed would only narrow the search.
    if (!ApenasNumeros(edCPF->text()).isEmpty()) {
        // The CPF comes first: with both documents typed, the card number is dropped. The edits
        // themselves are emptied, so the filter read below and the screen agree on what was
        // searched.
        edNome->setText(QString());
        edNascimento->clear();
        edCNS->setText(QString());
    } else if (!ApenasNumeros(edCNS->text()).isEmpty()) {
        edNome->setText(QString());
        edNascimento->clear();
        edCPF->setText(QString());
    }
    // Emptied before sending, so a failed query does not leave the previous candidates on show for
    // import.
    cdsLista->emptyDataSet();
    Contador = 0;
    dbgCNS->setVisible(false);
    const std::optional<QByteArray> resposta = Envia(ParametrosCNS(Filtro(), m_via));
    // No value means Envia could not get a reply and has dealt with the error itself.
    if (resposta) {
        const TRespostaCNS lida = LeRespostaCNS(*resposta, ConsultasLocais());
        switch (lida.Situacao) {
        case TSituacaoRespostaCNS::Candidatos: Preenche(lida.Candidatos); break;
        case TSituacaoRespostaCNS::CredenciaisRecusadas:
            Mensagem(QStringLiteral("Credenciais inválidas! Verifique..."), int(TipoMensagem::Informacao));
            break;
        case TSituacaoRespostaCNS::Falha:
            Mensagem(
                QStringLiteral("Falha ao consumir webservice. Verifique sua conexão com a internet e/ou os filtros "
                               "informados..."),
                int(TipoMensagem::Informacao));
            break;
        // The reply was not XML, so it is treated like a service failure and its error text is
        // shown.
        case TSituacaoRespostaCNS::NaoXml: FalhaDoServico(lida.Erro); break;
        }
    }
    // Filling leaves the cursor on a row just added; the list should open on its first.
    cdsLista->first();
    dbgCNS->setVisible(!cdsLista->isEmpty());
    // Called directly because an empty list may cause no scroll, and the label must then say that
    // nothing was found.
    cdsListaAfterOpen();
}

void TfrmPesquisaCNS::Preenche(const QList<TCandidatoCNS> &Candidatos)
{
    for (const TCandidatoCNS &c : Candidatos) {
        cdsLista->append();
        const auto poe = [this](const char *Coluna, const QString &Valor) {
            data::Field &campo = *cdsLista->fieldByName(QLatin1String(Coluna));
            // Cuts the value to the column's size, so a longer text from the register does not
            // exceed it: SEXO holds 1 character, so "MASCULINO" would become "M".
            campo.setValue(Valor.left(campo.size()));
        };
        // Set without poe: the date column was defined with width 0, and cutting to that size
        // would leave nothing.
        cdsLista->fieldByName(QStringLiteral("NASCIMENTO"))->setValue(c.Nascimento);
        poe("CPF", c.Cpf);
        poe("SEXO", c.Sexo);
        poe("NOME", c.Nome);
        poe("CD_MUNICIPIO", c.CdMunicipio);
        poe("CD_BAIRRO", c.CdBairro);
        poe("MUNICIPIO", c.Municipio);
        poe("CEP", c.Cep);
        poe("NACIONALIDADE", c.Nacionalidade);
        poe("NUMERO", c.Numero);
        poe("ENDERECO", c.Endereco);
        poe("TIPO", c.Tipo);
        poe("BAIRRO", c.Bairro);
        poe("FILIACAO1", c.Filiacao1);
        poe("FILIACAO2", c.Filiacao2);
        // The array counts from 0 and the columns from 1: Cns[0] goes to CNS1, Cns[4] to CNS5. The
        // temporary name lives until the call ends, so the pointer passed is valid throughout.
        for (int i = 0; i < 5; ++i)
            poe(QStringLiteral("CNS%1").arg(i + 1).toLatin1().constData(), c.Cns[i]);
        poe("FONE", c.Fone);
        poe("FONE2", c.Fone2);
        poe("CELULAR", c.Celular);
        poe("EMAIL", c.Email);
        cdsLista->post();
        // Reset before each query, so it counts the candidates of the latest one.
        ++Contador;
    }
}
