// The household register's controls: the top bar beyond the pattern's, the list page's
// sector fields, the record's four pages and the move page, and the events that tie them.
#include "patients/f_domicilio.h"

#include "core/shell/UniVelantriDBComboBox.h"
#include "core/registers/u_estados_tela.h"
#include "patients/u_escalas_familia.h"

namespace {

// A combo's entries: the word shown and, when the column stores a code, the code.
struct TEntrada {
    // UTF-8 text, since Entradas decodes it with fromUtf8; it is both the word on screen and the
    // stored value when no code is given.
    const char *texto;
    // Null means the column stores the word itself: {"Casa"} stores "Casa", while {"Urbana", "83"}
    // shows "Urbana" and stores "83".
    const char *valor = nullptr;
};

// Fills a freshly created combo in the order of the list, which is also the order the user sees.
// Nothing is cleared first, so it is meant to run once per combo.
void Entradas(TUniVelantriDBComboBox &Combo, std::initializer_list<TEntrada> Lista)
{
    // An empty word paired with an empty value goes in first, so that the question can be left, or
    // put back to, unanswered.
    Combo.AddItems(QString(), QString());
    for (const TEntrada &e : Lista) {
        const QString texto = QString::fromUtf8(e.texto);
        Combo.AddItems(texto, e.valor ? QString::fromLatin1(e.valor) : texto);
    }
}

// A plain edit with its caption, typed while the screen edits (the move's new codes).
web::Edit *Codigo(web::Container &Onde, const QString &Nome, const QString &Rotulo, int Tamanho)
{
    // Filtro only builds the edit and its caption; no column is passed, so what is typed here
    // stays in the control until the form reads it.
    web::Edit *edit = TPaginaRegistro::Filtro<web::Edit>(Onde, Nome, Rotulo);
    // Set after Filtro returns, so this tag holds over one the helper may have given: a filter
    // belongs to browsing, these codes to editing.
    edit->setTag(TagControle::Nenhuma);
    edit->setCharCase(web::CharCase::Upper);
    edit->setMaxLength(Tamanho);
    return edit;
}

} // namespace

// Adds the form's own buttons to the bar pnBotoes and keeps their pointers. No click is handled
// yet: LigaEventos connects them and therefore has to run after this.
void TfrmDomicilio::CriaBotoes()
{
    btnLayout = Botao(*pnBotoes, QStringLiteral("btnLayout"), QStringLiteral("Layout"), 5, 4);
    btnRemanejar = Botao(*pnBotoes, QStringLiteral("btnRemanejar"), QStringLiteral("Remanejar"), 1, 5);
    btnHistorico = Botao(*pnBotoes, QStringLiteral("btnHistorico"), QStringLiteral("Endereços"), -1, 6);
}

// Builds the sector edits and puts them ahead of the search controls that the pattern has already
// made. edEndereco becomes a second name for edPesquisa, not a new control, so a change to one is
// a change to the other.
void TfrmDomicilio::CriaListaDePesquisa()
{
    // The sector first, the address (the pattern's search edit) after it.
    edEndereco = edPesquisa;
    // The limits passed to this helper (2, 4, 2, 4) are the same widths LigaEventos hands to
    // PreencheSetor for these edits; change both together.
    const auto setor = [this](const char *nome, const char *rotulo, int tamanho) {
        web::Edit *edit = TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QLatin1String(nome), QString::fromUtf8(rotulo));
        edit->setCharCase(web::CharCase::Upper);
        edit->setMaxLength(tamanho);
        return edit;
    };
    edSegmento = setor("edSegmento", "Segmento", 2);
    edArea = setor("edArea", "Área", 4);
    edMicroArea = setor("edMicroArea", "Microárea", 2);
    edFamilia = setor("edFamilia", "Família", 4);
    // The unit's team area: preset, never typed.
    edSegmento->setTag(TagControle::SempreDesabilitado);
    edArea->setTag(TagControle::SempreDesabilitado);
    // These controls existed before the sector edits. Reparenting them to the panel they belong to
    // moves them behind the new ones, and the order of the calls keeps caption, edit and button in
    // sequence.
    pnPesquisa->reparent(lblPesquisa);
    pnPesquisa->reparent(edEndereco);
    pnPesquisa->reparent(btnPesquisa);
}

// Builds the first page of the record, row by row: sector, street, reference, district,
// municipality and location. The column name given to Campo, Data or Escolha is what links a
// control to the record, so it must match the column exactly, while captions can change freely.
// Controls appear in the order they are created.
void TfrmDomicilio::CriaIdentificacao()
{
    tsFamilia = pgcCadastro->addSheet(QStringLiteral("tsFamilia"), QStringLiteral(".: Identificação ::."));
    web::TabSheet &p = *tsFamilia;

    web::Panel *setor = Pagina().Linha(p, QStringLiteral("pnSetor"));
    dbeSEGMENTO = Pagina().Campo(*setor, QStringLiteral("SEGMENTO"), QStringLiteral("Segmento"));
    dbeAREA = Pagina().Campo(*setor, QStringLiteral("AREA"), QStringLiteral("Área"));
    dbeMICROAREA = Pagina().Campo(*setor, QStringLiteral("MICROAREA"), QStringLiteral("Microárea"));
    dbeFAMILIA = Pagina().Campo(*setor, QStringLiteral("FAMILIA"), QStringLiteral("Família"));
    dbeCD_DOMICILIO = Pagina().Campo(*setor, QStringLiteral("CD_DOMICILIO"), QStringLiteral("Domicílio"));

    web::Panel *rua = Pagina().Linha(p, QStringLiteral("pnLogradouro"));
    // The street is held as a code with a search button beside it. Leaving the code calls
    // dbeCD_LOGRADOUROExit and the button calls btnBusca_LogradouroClick, both connected in
    // LigaEventos.
    dbeCD_LOGRADOURO = Pagina().Campo(*rua, QStringLiteral("CD_LOGRADOURO"), QStringLiteral("Logradouro"));
    btnBusca_Logradouro =
        Pagina().BotaoBusca(*rua, QStringLiteral("btnBusca_Logradouro"), QStringLiteral("Pesquisar logradouros"));
    dbeENDERECO = Pagina().Campo(*rua, QStringLiteral("ENDERECO"), QStringLiteral("Endereço"));
    dbeNUMERO = Pagina().Campo(*rua, QStringLiteral("NUMERO"), QStringLiteral("Número"));
    dbeCOMPLEMENTO = Pagina().Campo(*rua, QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"));

    web::Panel *referencia = Pagina().Linha(p, QStringLiteral("pnReferencia"));
    dbeREFERENCIA = Pagina().Campo(*referencia, QStringLiteral("REFERENCIA"), QStringLiteral("Ponto de Referência"));
    dbeFONE = Pagina().Campo(*referencia, QStringLiteral("FONE"), QStringLiteral("Telefone"));
    // Eleven digits: two in parentheses, five, a hyphen and four.
    dbeFONE->setInputMask(QStringLiteral("(99)99999-9999"));

    web::Panel *bairro = Pagina().Linha(p, QStringLiteral("pnBairro"));
    dbeCD_BAIRRO = Pagina().Campo(*bairro, QStringLiteral("CD_BAIRRO"), QStringLiteral("Bairro"));
    btnBusca_Bairro =
        Pagina().BotaoBusca(*bairro, QStringLiteral("btnBusca_Bairro"), QStringLiteral("Pesquisar bairros"));
    // The name only accompanies the code typed in CD_BAIRRO, so it is read-only; letting it be
    // typed could leave a name that does not belong to the code.
    dbeBAIRRO = Pagina().Campo(*bairro, QStringLiteral("BAIRRO"), QStringLiteral("Nome do Bairro"),
                               TagControle::SomenteLeitura);
    dbeCEP = Pagina().Campo(*bairro, QStringLiteral("CEP"), QStringLiteral("CEP"));
    dbeCEP->setInputMask(QStringLiteral("99999-999"));

    web::Panel *municipio = Pagina().Linha(p, QStringLiteral("pnMunicipio"));
    dbeCD_MUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Município"));
    btnBusca_Municipio =
        Pagina().BotaoBusca(*municipio, QStringLiteral("btnBusca_Municipio"), QStringLiteral("Pesquisar municípios"));
    // Name and state follow the municipality's code in the same way as the district's name does,
    // and are read-only for the same reason.
    dbeMUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("MUNICIPIO"), QStringLiteral("Nome do Município"),
                                  TagControle::SomenteLeitura);
    dbeUF = Pagina().Campo(*municipio, QStringLiteral("UF"), QStringLiteral("UF"), TagControle::SomenteLeitura);

    web::Panel *local = Pagina().Linha(p, QStringLiteral("pnLocalizacao"));
    dbcTP_LOCALIZACAO = Pagina().Escolha<TUniVelantriDBComboBox>(*local, QStringLiteral("TP_LOCALIZACAO"),
                                                                 QStringLiteral("Localização"));
    // The column holds the code, so choosing "Rural" stores "84". The words can be reworded, but a
    // changed code would no longer match the records already saved.
    Entradas(*dbcTP_LOCALIZACAO, {{"Urbana", "83"}, {"Rural", "84"}});
    dbcTP_ACESSO = Pagina().Escolha<TUniVelantriDBComboBox>(*local, QStringLiteral("TP_ACESSO"),
                                                            QStringLiteral("Acesso ao Domicílio"));
    // No codes here: the words themselves are stored, accents included. Rewording "Chão Batido"
    // would leave saved records with a value that the list no longer offers.
    Entradas(*dbcTP_ACESSO, {{"Pavimento"}, {"Chão Batido"}, {"Fluvial"}, {"Outro"}});
    // Shown for information on this page: the responsible member is chosen on the members' page,
    // through sbMembros_Resp.
    dbePACIENTE = Pagina().Campo(*local, QStringLiteral("PACIENTE"), QStringLiteral("Responsável"),
                                 TagControle::SomenteLeitura);
    dbeDT_ATUALIZACAO = Pagina().Data(*local, QStringLiteral("DT_ATUALIZACAO"), QStringLiteral("Atualizado em"),
                                      TagControle::SomenteLeitura);
}

// Builds the housing page in three groups: the dwelling and its sanitation, the animals, and the
// programmes covering the household. Some combos store codes and others store their words, so look
// at the entries of a list before changing it.
void TfrmDomicilio::CriaMoradia()
{
    tsMoradia = pgcCadastro->addSheet(QStringLiteral("tsMoradia"), QStringLiteral(".: Domicílio ::."));
    web::TabSheet &p = *tsMoradia;
    // The column name is plain ASCII and goes through QLatin1String; the caption has accents and
    // needs fromUtf8.
    const auto escolha = [this](web::Container &onde, const char *coluna, const char *rotulo) {
        return Pagina().Escolha<TUniVelantriDBComboBox>(onde, QLatin1String(coluna), QString::fromUtf8(rotulo));
    };

    auto *moradia = p.add<web::GroupBox>(QStringLiteral("gbMoradia"));
    moradia->setText(QStringLiteral(" Condições de Moradia e Saneamento"));
    web::Panel *casa = Pagina().Linha(*moradia, QStringLiteral("pnCasa"));
    dbcTP_DOMICILIO = escolha(*casa, "TP_DOMICILIO", "Tipo de Domicílio");
    Entradas(*dbcTP_DOMICILIO,
             {{"Casa"}, {"Apartamento"}, {"Cômodo"}, {"Maloca"}, {"Improvisado"}, {"Outro"}});
    // The user types the rooms but not the residents beside them, which are read-only. A change to
    // the rooms recalculates the factor and the Coelho scale, as connected in LigaEventos.
    dbeQT_COMODOS = Pagina().Campo(*casa, QStringLiteral("QT_COMODOS"), QStringLiteral("Cômodos"));
    dbeQT_HABITANTES = Pagina().Campo(*casa, QStringLiteral("QT_HABITANTES"), QStringLiteral("Habitantes"),
                                      TagControle::SomenteLeitura);

    web::Panel *posse = Pagina().Linha(*moradia, QStringLiteral("pnPosse"));
    dbcST_MORADIA = escolha(*posse, "ST_MORADIA", "Situação de Moradia");
    // The list order is the reading order, not the order of the codes: "Temporária" stores 204 and
    // stands between 81 and 82. Place a new entry where it reads best and give it its own code.
    Entradas(*dbcST_MORADIA, {{"Próprio", "75"},
                              {"Financiado", "76"},
                              {"Alugado", "77"},
                              {"Arrendado", "78"},
                              {"Cedido", "79"},
                              {"Ocupação", "80"},
                              {"Situação de Rua", "81"},
                              {"Temporária", "204"},
                              {"Outra", "82"}});
    dbcTP_POSSE_TERRA = escolha(*posse, "TP_POSSE_TERRA", "Posse da Terra");
    // "Não se aplica" is an answer of its own and is stored as those words; the blank entry that
    // Entradas puts first stores an empty value instead. Queries have to tell the two apart.
    Entradas(*dbcTP_POSSE_TERRA,
             {{"Proprietário"}, {"Parceiro/Meeiro"}, {"Assentado"}, {"Posseiro"}, {"Arrendatário"}, {"Comodatário"},
              {"Banco da Terra"}, {"Terra indígena demarcada"}, {"Terra não demarcada"}, {"Não se aplica"}});
    dbcTP_CONSTRUCAO = escolha(*posse, "TP_CONSTRUCAO", "Material da Construção");
    Entradas(*dbcTP_CONSTRUCAO, {{"Alvenaria revestida"},
                                 {"Alvenaria não revestida"},
                                 {"Taipa revestida"},
                                 {"Taipa não revestida"},
                                 {"Madeira"},
                                 {"Material aproveitado"},
                                 {"Palha"},
                                 {"Lona"},
                                 {"Misto/Diferentes materiais"},
                                 {"Caule de palmeira"},
                                 {"Sem parede"},
                                 {"Outros"}});

    web::Panel *energia = Pagina().Linha(*moradia, QStringLiteral("pnEnergia"));
    dbcTP_ENERGIA = escolha(*energia, "TP_ENERGIA", "Energia Elétrica");
    Entradas(*dbcTP_ENERGIA, {{"Possui", "Sim"}, {"Não possui", "Não"}});
    // TIPO_ENERGIA is the source of the power and TP_ENERGIA, just before it, whether there is
    // any. The names are easily swapped, and LigaEventos connects no event that makes one follow
    // the other.
    dbcTIPO_ENERGIA = escolha(*energia, "TIPO_ENERGIA", "Fonte de Energia");
    Entradas(*dbcTIPO_ENERGIA, {{"Gerador comunitário", "227"},
                                {"Gerador individual", "228"},
                                {"Fotovoltaica individual", "229"},
                                {"Concessionária", "230"},
                                {"Fotovoltaica comunitária", "231"}});

    web::Panel *agua = Pagina().Linha(*moradia, QStringLiteral("pnAgua"));
    dbcTP_AGUA_ABASTECIMENTO = escolha(*agua, "TP_AGUA_ABASTECIMENTO", "Abastecimento de Água");
    // The words are stored as written, and the catch-all differs between lists: "Outros" here,
    // "Outro" for the rubbish and "Outra forma" for the sewage. Making them uniform would change
    // stored values.
    Entradas(*dbcTP_AGUA_ABASTECIMENTO, {{"Rede pública"},
                                         {"Rede própria da aldeia (SESAI)"},
                                         {"Poço ou nascente"},
                                         {"Cisterna"},
                                         {"Carro pipa"},
                                         {"Captação de rio"},
                                         {"Captação de poço coletivo"},
                                         {"Ponto coletivo-chafariz"},
                                         {"Outros"}});
    dbcTP_AGUA_TRATAMENTO = escolha(*agua, "TP_AGUA_TRATAMENTO", "Tratamento da Água");
    Entradas(*dbcTP_AGUA_TRATAMENTO, {{"Filtrada com filtro de barro"},
                                      {"Filtrada por outro tipo de filtro"},
                                      {"Fervida"},
                                      {"Clorada"},
                                      {"Clorada intradomiciliar-hipoclorito de sódio"},
                                      {"Mineral"},
                                      {"Sem tratamento"}});

    web::Panel *esgoto = Pagina().Linha(*moradia, QStringLiteral("pnEsgoto"));
    dbcTP_ESCOAMENTO = escolha(*esgoto, "TP_ESCOAMENTO", "Escoamento Sanitário");
    Entradas(*dbcTP_ESCOAMENTO, {{"Rede pública"},
                                 {"Fossa séptica"},
                                 {"Fossa rudimentar"},
                                 {"Direto rio, lago ou mar"},
                                 {"Céu aberto"},
                                 {"Outra forma"}});
    dbcTP_LIXO = escolha(*esgoto, "TP_LIXO", "Destino do Lixo");
    // "Céu aberto" is also an entry of TP_ESCOAMENTO; the two are told apart only by the column
    // that holds them.
    Entradas(*dbcTP_LIXO, {{"Coletado"}, {"Queimado"}, {"Enterrado"}, {"Céu aberto"}, {"Outro"}});

    auto *animais = p.add<web::GroupBox>(QStringLiteral("gbAnimais"));
    animais->setText(QStringLiteral("Animais de Estimação/Criação"));
    web::Panel *quantos = Pagina().Linha(*animais, QStringLiteral("pnAnimais"));
    // One row for each animal count, the column first and its caption second. The order decides
    // both the place on screen and the index in dbeAnimais.
    const struct {
        const char *coluna, *rotulo;
    } tipos[] = {{"QT_GATOS", "Gatos"},
                 {"QT_CACHORROS", "Cachorros"},
                 {"QT_PASSAROS", "Pássaros"},
                 {"QT_CRIACAO", "Criação"},
                 {"QT_OUTROS", "Outros"}};
    // The table sets the number of turns, so dbeAnimais needs at least as many places as the table
    // has rows. For example, i = 2 puts the QT_PASSAROS edit in dbeAnimais[2].
    for (std::size_t i = 0; i < std::size(tipos); ++i)
        dbeAnimais[i] = Pagina().Campo(*quantos, QLatin1String(tipos[i].coluna), QString::fromUtf8(tipos[i].rotulo));
    // The total is read-only; a user's change to one of the counts before it calls AnimaisChange.
    dbeQT_ANIMAIS =
        Pagina().Campo(*quantos, QStringLiteral("QT_ANIMAIS"), QStringLiteral("Total"), TagControle::SomenteLeitura);

    auto *cobertura = p.add<web::GroupBox>(QStringLiteral("gbCobertura"));
    cobertura->setText(QStringLiteral(" Domicílio Coberto por"));
    web::Panel *programas = Pagina().Linha(*cobertura, QStringLiteral("pnCobertura"));
    // The returned check boxes are not kept in members: the column name alone ties them to the
    // record, and no event is connected to them.
    Pagina().Marcador(*programas, QStringLiteral("FLG_COB_PACS"),
                      QStringLiteral("PACS (Programa de Agentes Comunitários de Saúde)"));
    Pagina().Marcador(*programas, QStringLiteral("FLG_COB_PSF"), QStringLiteral("PSF (Programa de Saúde da Família)"));
    Pagina().Marcador(*programas, QStringLiteral("FLG_COB_SIMILAR_PSF"), QStringLiteral("Similares ao PSF"));
    Pagina().Marcador(*programas, QStringLiteral("FLG_COB_OUTRO"), QStringLiteral("Outros Tipos"));
}

// Builds the members' page: the buttons that add, mark as responsible or remove a person, and the
// grid of the household's members. The grid shows dsMembros, a different source from the
// dsCadastro used by the questions of the scales page.
void TfrmDomicilio::CriaMembros()
{
    tsMembros = pgcCadastro->addSheet(QStringLiteral("tsMembros"), QStringLiteral(".: Integrantes ::."));
    web::Panel *botoes = Pagina().Linha(*tsMembros, QStringLiteral("pnMembrosBotoes"));
    // The tag BotaoDaEdicao groups these buttons with the controls of an edit, while the grid
    // below them stays enabled. A new button made through this helper gets the same treatment.
    const auto botao = [&](const char *nome, const char *legenda) {
        auto *b = botoes->add<web::BitButton>(QLatin1String(nome), QString::fromUtf8(legenda));
        b->setTag(TagControle::BotaoDaEdicao);
        return b;
    };
    // The keys named in the captions are only text here. The keys themselves arrive through the
    // grid's keyDown event and dbgMembrosKeyDown, so a change of key has to be made in both
    // places.
    sbMembros_Incluir = botao("sbMembros_Incluir", "[Insert] - Incluir");
    sbMembros_Resp = botao("sbMembros_Resp", "[F4] - Responsável");
    sbMembros_Excluir = botao("sbMembros_Excluir", "[Delete] - Excluir");

    dbgMembros = tsMembros->add<web::DBGrid>(QStringLiteral("dbgMembros"), dsMembros);
    // The cells take no typing; the list changes through the buttons and keys, which act on the
    // whole selected row.
    dbgMembros->setReadOnly(true);
    dbgMembros->setRowSelect(true);
    // Read while browsing; its keys work only while the household is edited.
    dbgMembros->setTag(TagControle::SempreHabilitado);
    dbgMembros->addColumn(QStringLiteral("NMATRICULA"), QStringLiteral("Matrícula"), 75);
    dbgMembros->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 300);
    dbgMembros->addColumn(QStringLiteral("ESUS_RESP_FAMILIA"), QStringLiteral("Resp"), 40);
    dbgMembros->addColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 40);
    dbgMembros->addColumn(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), 90);
    dbgMembros->addColumn(QStringLiteral("NCARTAO"), QStringLiteral("Cartão SUS"), 130);
    // Comes after the last addColumn so that the grid takes in the complete set at once; a column
    // added below this line would miss the call.
    dbgMembros->columnsChanged();
    // The style is passed on by reference, so dbgMembrosDrawCell can change how a cell looks while
    // it is being drawn.
    dbgMembros->setDrawCell([this](const web::CellDraw &c, web::CellStyle &e) { dbgMembrosDrawCell(c, e); });
}

// Builds the scales page, which holds a page control of its own with one sheet per scale. The
// controls come from the tables CondicoesCoelho and PerguntasEVFam, so a condition or question is
// added there and not here, provided the member arrays have room for it.
void TfrmDomicilio::CriaEscalas()
{
    tsEscalas = pgcCadastro->addSheet(QStringLiteral("tsEscalas"), QStringLiteral("  .: Escalas ::."));
    pgcEscalas = tsEscalas->add<web::PageControl>(QStringLiteral("pgcEscalas"));

    tsCoelho = pgcEscalas->addSheet(QStringLiteral("tsCoelho"), QStringLiteral("  .: Coelho ::."));
    web::Panel *contagens = Pagina().Linha(*tsCoelho, QStringLiteral("pnContagens"));
    // Position i of dbeContagens belongs to position i of CondicoesCoelho. Code that pairs a count
    // with its condition by index depends on this, so fill both in the same order.
    for (std::size_t i = 0; i < CondicoesCoelho.size(); ++i)
        dbeContagens[i] = Pagina().Campo(*contagens, QLatin1String(CondicoesCoelho[i].Coluna),
                                         QString::fromUtf8(CondicoesCoelho[i].Legenda));
    web::Panel *resultado = Pagina().Linha(*tsCoelho, QStringLiteral("pnCoelho"));
    // Although it sits in the row of results, this is an answer the user gives: changing it calls
    // ContagemChange, just as changing a count does.
    dbxFLG_DOM_SAN_RUIM = Pagina().Marcador(*resultado, QStringLiteral("FLG_DOM_SAN_RUIM"),
                                            QStringLiteral("possui Baixas Condições de Saneamento"));
    // Makes a caption and the label for its value, and returns only the second, since the caption
    // does not change later. The caption's name comes from the value's: "lblFator" gives
    // "lblFatorTitulo".
    const auto valor = [&](const char *titulo, const char *nome, const char *texto) {
        auto *rotulo = resultado->add<web::Label>(QLatin1String(nome) + QStringLiteral("Titulo"),
                                                  QString::fromUtf8(titulo));
        auto *mostrado = resultado->add<web::Label>(QLatin1String(nome), QString::fromUtf8(texto));
        rotulo->setFocusControl(mostrado);
        return mostrado;
    };
    // These texts are what the user sees until a calculation writes something else.
    lblFator = valor("Fator Habitante/Cômodo:", "lblFator", "Indefinido");
    lblScore = valor("Score:", "lblScore", "0");
    lblRisco = valor("Risco:", "lblRisco", "Nenhum");
    btnAtualizar = Botao(*resultado, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar"), -1, -1);
    btnAtualizar->setHint(QStringLiteral("Clique aqui para atualizar as quantidades baseado no cadastro dos membros"));
    // Set after Botao returns, so that it prevails. Unlike the members' buttons, this one is not
    // tied to editing.
    btnAtualizar->setTag(TagControle::SempreHabilitado);

    tsEVFam = pgcEscalas->addSheet(QStringLiteral("tsEVFam"), QStringLiteral("  .: EVFam ::."));
    // Each question becomes a radio group bound to its own column. The control's name is built
    // from the question's Tag (a Tag of 3 gives rgPergunta3), so the Tags in the table have to
    // differ from one another.
    for (std::size_t i = 0; i < PerguntasEVFam.size(); ++i) {
        const TPerguntaEVFam &p = PerguntasEVFam[i];
        auto *pergunta = tsEVFam->add<web::DBRadioGroup>(QStringLiteral("rgPergunta%1").arg(p.Tag), dsCadastro,
                                                          QLatin1String(p.Coluna));
        pergunta->setText(QString::fromUtf8(p.Pergunta));
        pergunta->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
        // Values pair with the items by position: "Sim" stores "S" and "Não" stores "N".
        // Reordering one list without the other would swap the answers.
        pergunta->setValues({QStringLiteral("S"), QStringLiteral("N")});
        pergunta->setColumns(2);
        // Elsewhere on this form a tag is a TagControle value; here it is the question's own
        // number from the table.
        pergunta->setTag(p.Tag);
        rgPerguntas[i] = pergunta;
    }
    web::Panel *vulnerabilidade = Pagina().Linha(*tsEVFam, QStringLiteral("pnEVFam"));
    auto *titulo = vulnerabilidade->add<web::Label>(QStringLiteral("lblScoreEVFAMTitulo"), QStringLiteral("Score:"));
    lblScoreEVFAM = vulnerabilidade->add<web::Label>(QStringLiteral("lblScoreEVFAM"), QStringLiteral("-"));
    titulo->setFocusControl(lblScoreEVFAM);
    // The pointer is used again for the second caption; the first needs nothing more once it is
    // tied to its value.
    titulo = vulnerabilidade->add<web::Label>(QStringLiteral("lblRiscoEVFamTitulo"), QStringLiteral("Vulnerabilidade:"));
    lblRiscoEVFam = vulnerabilidade->add<web::Label>(QStringLiteral("lblRiscoEVFam"), QStringLiteral("Nenhuma"));
    titulo->setFocusControl(lblRiscoEVFam);
}

// Builds the move page, added to pgcPrincipal beside the list and the record rather than among the
// record's pages in pgcCadastro. Its edits have no column, so typing the new codes does not touch
// the open household.
void TfrmDomicilio::CriaRemanejamento()
{
    tsRemanejamento = pgcPrincipal->addSheet(QStringLiteral("tsRemanejamento"), QStringLiteral("Remanejamento"));
    tsRemanejamento->add<web::Label>(QStringLiteral("lblRemanejando"), QStringLiteral("Remanejando família para:"));
    web::Panel *novo = TPaginaRegistro::Linha(*tsRemanejamento, QStringLiteral("pnRemanejamento"));
    edSegmentoNovo = Codigo(*novo, QStringLiteral("edSegmentoNovo"), QStringLiteral("Segmento"), 2);
    edAreaNovo = Codigo(*novo, QStringLiteral("edAreaNovo"), QStringLiteral("Área"), 4);
    edMicroAreaNovo = Codigo(*novo, QStringLiteral("edMicroAreaNovo"), QStringLiteral("Microárea"), 2);
    edFamiliaNovo = Codigo(*novo, QStringLiteral("edFamiliaNovo"), QStringLiteral("Família"), 4);
}

// Connects the controls to the form's handlers. It dereferences the pointers at once, so it must
// come after the methods that create the controls, and dbeAnimais, dbeContagens and rgPerguntas
// must be filled in every position.
void TfrmDomicilio::LigaEventos()
{
    // Each row gives an edit, the width of its code and a flag that is true only for the two
    // micro-area edits. The widths equal the maximum lengths set when the edits were made.
    const struct {
        web::Edit *edit;
        int digitos;
        bool fa;
    } codigos[] = {{edSegmento, 2, false},     {edArea, 4, false},     {edMicroArea, 2, true},
                   {edFamilia, 4, false},      {edSegmentoNovo, 2, false}, {edAreaNovo, 4, false},
                   {edMicroAreaNovo, 2, true}, {edFamiliaNovo, 4, false}};
    // The row is captured by copy because the table is local and gone when this method returns,
    // long before an edit is left. Leaving edMicroArea, for example, calls PreencheSetor with that
    // edit, 2 and true.
    for (const auto &c : codigos)
        c.edit->exited().connect([this, c] { PreencheSetor(*c.edit, c.digitos, c.fa); });
    // The record's own sector fields follow the same widths and flags; they need a table of their
    // own because they are DBEdit pointers.
    const struct {
        web::DBEdit *edit;
        int digitos;
        bool fa;
    } campos[] = {{dbeSEGMENTO, 2, false}, {dbeAREA, 4, false}, {dbeMICROAREA, 2, true}, {dbeFAMILIA, 4, false}};
    for (const auto &c : campos)
        c.edit->exited().connect([this, c] { PreencheSetor(*c.edit, c.digitos, c.fa); });

    btnRemanejar->clicked().connect([this] { btnRemanejarClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
    btnHistorico->clicked().connect([this] { btnHistoricoClick(); });

    // Street code and number are handled on leaving the field, when the value is complete, and not
    // at each key.
    dbeCD_LOGRADOURO->exited().connect([this] { dbeCD_LOGRADOUROExit(); });
    dbeNUMERO->exited().connect([this] { dbeNUMEROExit(); });
    btnBusca_Logradouro->clicked().connect([this] { btnBusca_LogradouroClick(); });
    btnBusca_Bairro->clicked().connect([this] { btnBusca_BairroClick(); });
    btnBusca_Municipio->clicked().connect([this] { btnBusca_MunicipioClick(); });
    dbcTP_LOCALIZACAO->changedByUser().connect([this] { dbcTP_LOCALIZACAOChange(); });
    // The counts share a handler that is not told which of them changed, so AnimaisChange cannot
    // rely on a particular one.
    for (web::DBEdit *animal : dbeAnimais)
        animal->changedByUser().connect([this] { AnimaisChange(); });

    sbMembros_Incluir->clicked().connect([this] { sbMembros_IncluirClick(); });
    sbMembros_Resp->clicked().connect([this] { sbMembros_RespClick(); });
    sbMembros_Excluir->clicked().connect([this] { sbMembros_ExcluirClick(); });
    // The event goes on by reference, so that the handler works on the grid's own key event and
    // not on a copy.
    dbgMembros->keyDown().connect([this](web::KeyEvent &t) { dbgMembrosKeyDown(t); });

    for (web::DBEdit *contagem : dbeContagens)
        contagem->changedByUser().connect([this] { ContagemChange(); });
    dbxFLG_DOM_SAN_RUIM->changedByUser().connect([this] { ContagemChange(); });
    // The factor comes first: the Coelho scale scores the ratio of residents to rooms, so the
    // reverse order could score the ratio from before the change.
    dbeQT_COMODOS->changedByUser().connect([this] {
        CalculaFator();
        CalculaCoelho();
    });
    btnAtualizar->clicked().connect([this] { btnAtualizarClick(); });
    // Each connection keeps its own copy of the pointer, and PerguntaClick receives the group that
    // changed, so a single handler serves all the questions.
    for (web::DBRadioGroup *pergunta : rgPerguntas)
        pergunta->changedByUser().connect([this, pergunta] { PerguntaClick(*pergunta); });
}
