// The patient screen's controls: the top bar beyond the pattern's, the list page's nine
// search boxes, the record's header and its seven pages.
#include "patients/f_pacientes.h"

#include "core/shell/UniVelantriDBComboBox.h"
#include "core/shell/u_dm_listas.h"
#include "core/registers/u_estados_tela.h"
#include "core/routines/u_listas_paciente.h"
#include "core/routines/u_texto.h"
#include "platform/data/error.h"

namespace {

// A row of data edits of one page: column, caption, Tag.
struct TCampoLinha {
    const char *coluna;
    const char *rotulo;
    qint64 tag = TagControle::Nenhuma;
};

// A check box of the "Programas e Características" page: column and caption; the
// values stored are those of its group.
struct TMarca {
    // Read as Latin-1 when the box is created, so it must stay plain ASCII. The caption goes
    // through Texto and may have accents.
    const char *coluna;
    const char *legenda;
};

// The stored pair for the yes/no columns of this screen. ESUS_SITUACAO uses the same two letters
// for ATIVO and Inativo.
const QString PaginaSim = QStringLiteral("S"), PaginaNao = QStringLiteral("N");
// A second stored pair, for the columns of CriaProgramas that keep "T" and "F". A box given the
// wrong pair would write a letter foreign to its column.
const QString Verdadeiro = QStringLiteral("T"), Falso = QStringLiteral("F");

// Captions kept as char arrays are UTF-8. The "í" of "Física" takes two bytes, which a Latin-1
// reading would show as two wrong characters.
QString Texto(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

void TfrmPaciente::CriaBotoes()
{
    // The control is named "btnImprimir" although the member is btnImprimirMenu, so a lookup by
    // name must use the shorter one.
    btnImprimirMenu = pnBotoes->add<web::MenuButton>(QStringLiteral("btnImprimir"));
    btnImprimirMenu->setText(QStringLiteral("Imprimir"));
    btnImprimirMenu->setIcon(QStringLiteral("bs-imprimir"));
    btnHistorico = pnBotoes->add<web::MenuButton>(QStringLiteral("btnHistorico"));
    btnHistorico->setText(QStringLiteral("Historico"));
    btnHistorico->setIcon(QStringLiteral("bs-editar"));
    btnAnexos = Botao(*pnBotoes, QStringLiteral("btnAnexos"), QStringLiteral("Anexos"), -1, 5);
    btnFamilia = Botao(*pnBotoes, QStringLiteral("btnFamilia"), QStringLiteral("Família"), -1, 6);
    btnFlutuante = Botao(*pnBotoes, QStringLiteral("btnFlutuante"), QStringLiteral("Flutuante"), -1, 7);
    // Comes last because it attaches the menus to btnImprimirMenu and btnHistorico and connects
    // the click of btnAnexos, all of which must exist by then.
    CriaMenus();
}

// Reuses the label, box and button that the pattern already made and adds the other filters around
// them. The order of the calls is the order on the panel, so moving a line moves a box.
void TfrmPaciente::CriaListaDePesquisa()
{
    // The pattern's search box is the name; the number comes first, the others after it.
    edNome = edPesquisa;
    // From here on edNome and edPesquisa are the same control, and a handler put on one acts for
    // both.
    lblPesquisa->setText(QStringLiteral("Nome"));
    edPaciente = TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edPaciente"),
                                                    QStringLiteral("Matrícula"));
    btnPesquisa_Matricula = TPaginaRegistro::BotaoBusca(*pnPesquisa, QStringLiteral("btnPesquisa_Matricula"),
                                                        QStringLiteral("Localizar o paciente pelos seus dados"));
    btnPesquisa_Matricula->setTag(TagControle::SempreHabilitado);
    // Out of the Tab order as every silver button: its caption gives it an access key.
    btnPesquisa_Matricula->setText(QStringLiteral("Localizar"));
    // Reparenting places these two behind what the panel holds so far, which gives the number, its
    // search button, then the name. The label goes first so that it stays before its box.
    pnPesquisa->reparent(lblPesquisa);
    pnPesquisa->reparent(edNome);
    edMae = TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edMae"), QStringLiteral("Mãe"));
    // A date picker, not a web::Edit. For that reason it is absent from the upper-case loop below
    // and gets its own change handler in LigaEventos.
    edNascimento = TPaginaRegistro::Filtro<web::DateTimePicker>(*pnPesquisa, QStringLiteral("edNascimento"),
                                                                QStringLiteral("Nascimento"));
    edMunicipal =
        TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edMunicipal"), QStringLiteral("Uso Municipal"));
    edSegmento =
        TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edSegmento"), QStringLiteral("Segmento"));
    edArea = TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edArea"), QStringLiteral("Área"));
    edMicroarea =
        TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edMicroarea"), QStringLiteral("Microárea"));
    edFamilia = TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edFamilia"), QStringLiteral("Família"));
    // edNome is not in this list, so it keeps whatever case the pattern's search box was given.
    for (web::Edit *e : {edPaciente, edMae, edMunicipal, edSegmento, edArea, edMicroarea, edFamilia})
        e->setCharCase(web::CharCase::Upper);
    // These limits equal the widths that LigaEventos pads to: 2, 4, 2 and 4. Change them together,
    // because padding lengthens a short code but never cuts a long one.
    edSegmento->setMaxLength(2);
    edArea->setMaxLength(4);
    edMicroarea->setMaxLength(2);
    edFamilia->setMaxLength(4);
    // "Pesquisa" after every box.
    pnPesquisa->reparent(btnPesquisa);
    // The style arrives by reference, so dbgListaDrawCell changes a cell's look by writing to it
    // and returns nothing.
    dbgLista->setDrawCell([this](const web::CellDraw &c, web::CellStyle &e) { dbgListaDrawCell(c, e); });
}

// Puts the number and the situation on pnCadastro itself, outside the page control, so they stay
// in view whichever page is open. It must run before the methods that build the pages, since they
// add their sheets to the pgcCadastro created here.
void TfrmPaciente::CriaCabecalho()
{
    web::Panel *cabecalho = Pagina().Linha(*pnCadastro, QStringLiteral("pnCabecalho"));
    // Typed or drawn with F3 while changing: the save moves the patient's rows along.
    dbeNMATRICULA = Pagina().Campo(*cabecalho, QStringLiteral("NMATRICULA"), QStringLiteral("Matrícula:"));
    dbeNMATRICULA->setHint(QStringLiteral("F3: gerar um novo número para o paciente"));
    dbcESUS_SITUACAO = Pagina().Escolha<TUniVelantriDBComboBox>(*cabecalho, QStringLiteral("ESUS_SITUACAO"),
                                                                QStringLiteral("Situação"));
    // Each item pairs the text shown with the code stored: choosing "Faleceu" writes "O". The
    // captions can be reworded freely, but a changed code no longer matches the records already
    // saved.
    dbcESUS_SITUACAO->AddItems(QStringLiteral("ATIVO"), PaginaSim);
    dbcESUS_SITUACAO->AddItems(QStringLiteral("Mudou-se"), QStringLiteral("M"));
    dbcESUS_SITUACAO->AddItems(QStringLiteral("Faleceu"), QStringLiteral("O"));
    dbcESUS_SITUACAO->AddItems(QStringLiteral("Inativo"), PaginaNao);
    // Created after the header row so that the pages come below it.
    pgcCadastro = pnCadastro->add<web::PageControl>(QStringLiteral("pgcCadastro"));
}

// Builds the page row by row, each row being a panel and each control being tied to its column by
// name. The typing order ends at dbeCONV_CARTEIRA_ADM, whose exit jumps to the address page, so a
// field added after it would be passed over by a clerk who tabs through.
void TfrmPaciente::CriaDadosPessoais()
{
    tsDadosPessoais = pgcCadastro->addSheet(QStringLiteral("tsDadosPessoais"), QStringLiteral("Dados Pessoais"));
    web::TabSheet &p = *tsDadosPessoais;

    web::Panel *nome = Pagina().Linha(p, QStringLiteral("pnNome"));
    dbeNOME = Pagina().Campo(*nome, QStringLiteral("NOME"), QStringLiteral("Nome"));
    dbeESUS_APELIDO = Pagina().Campo(*nome, QStringLiteral("ESUS_APELIDO"), QStringLiteral("Nome Social"));

    web::Panel *nascimento = Pagina().Linha(p, QStringLiteral("pnNascimento"));
    dbcSEXO = Pagina().Escolha<TUniVelantriDBComboBox>(*nascimento, QStringLiteral("SEXO"), QStringLiteral("Sexo"));
    dbcSEXO->AddItems(QStringLiteral("Masculino"), QStringLiteral("M"));
    dbcSEXO->AddItems(QStringLiteral("Feminino"), QStringLiteral("F"));
    dbcSEXO->AddItems(QStringLiteral("Ignorado"), QStringLiteral("I"));
    dbeDATANASCIMENTO = Pagina().Data(*nascimento, QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"));
    // The read-only tag marks boxes the clerk does not type in: the age here, and further down the
    // descriptions that stand beside a code.
    dbeIDADE = Pagina().Campo(*nascimento, QStringLiteral("IDADE"), QStringLiteral("Idade"), TagControle::SomenteLeitura);
    // The same column is edited again by dbeCPF_ on the documents page. The two boxes share one
    // value, so a change to the mask or the case belongs in both.
    dbeCPF = Pagina().Campo(*nascimento, QStringLiteral("CPF"), QStringLiteral("CPF"));
    dbeNCARTAO = Pagina().Campo(*nascimento, QStringLiteral("NCARTAO"), QStringLiteral("Cartão SUS"));
    btnBuscaPacienteCNS = Pagina().BotaoBusca(*nascimento, QStringLiteral("btnBuscaPacienteCNS"),
                                              QStringLiteral("Pesquisar na base nacional do Cartão SUS"));
    // Called without the combo type, Escolha gives a plain list with no separate codes: the items
    // set below are texts alone, unlike those of SEXO above.
    dbcSANGUE = Pagina().Escolha(*nascimento, QStringLiteral("SANGUE"), QStringLiteral("Tipo Sanguíneo"));
    // The empty first item lets the clerk leave the blood type blank or go back to blank after a
    // wrong choice.
    dbcSANGUE->setItems({QString(), QStringLiteral("A+"), QStringLiteral("A-"), QStringLiteral("B+"),
                         QStringLiteral("B-"), QStringLiteral("AB+"), QStringLiteral("AB-"), QStringLiteral("O+"),
                         QStringLiteral("O-")});
    dbeFENOTIPO = Pagina().Campo(*nascimento, QStringLiteral("FENOTIPO"), QStringLiteral("Fenótipo"));

    web::Panel *pais = Pagina().Linha(p, QStringLiteral("pnPais"));
    dbeMAE = Pagina().Campo(*pais, QStringLiteral("MAE"), QStringLiteral("Nome da Mãe"));
    dbePAI = Pagina().Campo(*pais, QStringLiteral("PAI"), QStringLiteral("Nome do Pai"));

    web::Panel *familia = Pagina().Linha(p, QStringLiteral("pnFamilia"));
    dbeCONJUGE = Pagina().Campo(*familia, QStringLiteral("CONJUGE"), QStringLiteral("Cônjuge"));
    dbcESTADO_CIVIL = Pagina().Escolha(*familia, QStringLiteral("ESTADO_CIVIL"), QStringLiteral("Estado Civil"));
    dbcESTADO_CIVIL->setItems(EstadosCivis);
    dbcSCONJUGAL =
        Pagina().Escolha(*familia, QStringLiteral("SCONJUGAL"), QStringLiteral("Situação Familiar/Conjugal"));
    dbcSCONJUGAL->setItems(SituacoesConjugais);

    // Dereferenced at once, so the list module must exist before this page is built.
    TdmLista &listas = *dmLista();
    web::Panel *raca = Pagina().Linha(p, QStringLiteral("pnRaca"));
    // The arguments are the record's column, the label, the list's source, the key taken from the
    // list and the column shown. Here the record's column and the key happen to share the name
    // CD_RACA.
    dblCD_RACA = Pagina().Lista(*raca, QStringLiteral("CD_RACA"), QStringLiteral("Raça/Cor"),
                                listas.Fonte(listas.cdsLisRaca), QStringLiteral("CD_RACA"), QStringLiteral("RACA"));
    // A pattern repeated on these pages: a box for the code, a button that searches for it and a
    // read-only box with the description. The clerk can type a known code or look it up, but does
    // not type the description.
    dbeCD_ETNIA = Pagina().Campo(*raca, QStringLiteral("CD_ETNIA"), QStringLiteral("Etnia"));
    btnBusca_Etnia =
        Pagina().BotaoBusca(*raca, QStringLiteral("btnBusca_Etnia"), QStringLiteral("Pesquisar etnias indígenas"));
    dbeDE_ETNIA = Pagina().Campo(*raca, QStringLiteral("DE_ETNIA"), QStringLiteral("Descrição da Etnia"),
                                 TagControle::SomenteLeitura);

    web::Panel *contato = Pagina().Linha(p, QStringLiteral("pnContato"));
    dbeFONE = Pagina().Campo(*contato, QStringLiteral("FONE"), QStringLiteral("Telefone"));
    dbeFONE2 = Pagina().Campo(*contato, QStringLiteral("FONE2"), QStringLiteral("Telefone 2"));
    dbeCELULAR = Pagina().Campo(*contato, QStringLiteral("CELULAR"), QStringLiteral("Celular"));
    dbeEMAIL = Pagina().Campo(*contato, QStringLiteral("EMAIL"), QStringLiteral("E-mail"));
    // An exception among the text boxes of this page: addresses are kept in lower case.
    dbeEMAIL->setCharCase(web::CharCase::Lower);
    // The boxes say what the patient refuses: a checked box stores "N".
    dbxFLG_ACEITA_SMS = Pagina().Marcador(*contato, QStringLiteral("FLG_ACEITA_SMS"), QStringLiteral("Não Aceita SMS"),
                                          PaginaNao, PaginaSim);
    // The pair is reversed here too. A patient who accepts messages has "S" and an empty box;
    // passing the values in the usual order would turn every stored answer into its opposite.
    dbxFLG_ACEITA_WHATSAPP = Pagina().Marcador(*contato, QStringLiteral("FLG_ACEITA_WHATSAPP"),
                                               QStringLiteral("Não Aceita WhatsApp"), PaginaNao, PaginaSim);

    web::Panel *trabalho = Pagina().Linha(p, QStringLiteral("pnTrabalho"));
    dbeCD_CBO_PROFISSAO = Pagina().Campo(*trabalho, QStringLiteral("CD_CBO_PROFISSAO"), QStringLiteral("Profissão"));
    btnBusca_Profissao =
        Pagina().BotaoBusca(*trabalho, QStringLiteral("btnBusca_Profissao"), QStringLiteral("Pesquisar profissões"));
    dbePROFISSAO = Pagina().Campo(*trabalho, QStringLiteral("PROFISSAO"), QStringLiteral("Descrição da Profissão"),
                                  TagControle::SomenteLeitura);
    meAuxProf = trabalho->add<web::Edit>(QStringLiteral("meAuxProf"));
    meAuxProf->setVisible(false);
    dbeEMPRESA = Pagina().Campo(*trabalho, QStringLiteral("EMPRESA"), QStringLiteral("Empresa"));
    dbeEMPRESA_FONE = Pagina().Campo(*trabalho, QStringLiteral("EMPRESA_FONE"), QStringLiteral("Telefone da Empresa"));

    web::Panel *escola = Pagina().Linha(p, QStringLiteral("pnEscola"));
    dbeRELIGIAO = Pagina().Campo(*escola, QStringLiteral("RELIGIAO"), QStringLiteral("Religião"));
    // The two sides have different names: ESCOLARIDADE receives the list's CD_TIPOESC, while
    // DE_TIPOESC is what the clerk sees.
    dblESCOLARIDADE =
        Pagina().Lista(*escola, QStringLiteral("ESCOLARIDADE"), QStringLiteral("Escolaridade"),
                       listas.Fonte(listas.cdsLisEscol), QStringLiteral("CD_TIPOESC"), QStringLiteral("DE_TIPOESC"));
    // No value pair is passed, so the defaults of Marcador decide what is stored, not the
    // constants at the top.
    dbxFREQESCOLA = Pagina().Marcador(*escola, QStringLiteral("FREQESCOLA"), QStringLiteral("Frequenta Escola"));
    dbeDTOBITO = Pagina().Data(*escola, QStringLiteral("DTOBITO"), QStringLiteral("Data do Óbito"));
    dbeCERTOBITO = Pagina().Campo(*escola, QStringLiteral("CERTOBITO"), QStringLiteral("Certidão de Óbito"));

    web::Panel *convenio = Pagina().Linha(p, QStringLiteral("pnConvenio"));
    dbeCD_CONVENIO = Pagina().Campo(*convenio, QStringLiteral("CD_CONVENIO"), QStringLiteral("Convênio"));
    btnBusca_Convenio =
        Pagina().BotaoBusca(*convenio, QStringLiteral("btnBusca_Convenio"), QStringLiteral("Pesquisar convênios"));
    dbeCONVENIO = Pagina().Campo(*convenio, QStringLiteral("CONVENIO"), QStringLiteral("Nome do Convênio"),
                                 TagControle::SomenteLeitura);
    // The plan depends on the insurer: leaving dbeCD_CONVENIO calls AjustaPlano, connected in
    // LigaEventos.
    dblCD_PLANO = Pagina().Lista(*convenio, QStringLiteral("CD_PLANO"), QStringLiteral("Plano"),
                                 listas.Fonte(listas.cdsLisPlano), QStringLiteral("CD_PLANO"),
                                 QStringLiteral("DE_PLANO"));
    // Lista makes the label itself and returns only the combo, so the label is found by the name
    // derived from "dblCD_PLANO". This must follow the Lista call, and renaming the control would
    // leave the pointer null.
    lblPlano = find<web::Label>(TPaginaRegistro::NomeDoRotulo(QStringLiteral("dblCD_PLANO")));
    dbeCONV_CARTEIRA = Pagina().Campo(*convenio, QStringLiteral("CONV_CARTEIRA"), QStringLiteral("Nº da Carteira"));
    dbeCONV_CARTEIRA_VALIDADE =
        Pagina().Data(*convenio, QStringLiteral("CONV_CARTEIRA_VALIDADE"), QStringLiteral("Validade da Carteira"));
    dbeCONV_CARTEIRA_ADM =
        Pagina().Data(*convenio, QStringLiteral("CONV_CARTEIRA_ADM"), QStringLiteral("Data de Admissão"));

    dbeCPF->setCharCase(web::CharCase::Normal);
    // Eleven digit places with three separators, so a full number takes 14 characters in the box.
    dbeCPF->setInputMask(QStringLiteral("999.999.999-99"));
    // These boxes hold numbers and codes, where converting the case has no purpose. The loop
    // stands at the end because it dereferences controls created all through the method.
    for (web::DBEdit *e : {dbeNCARTAO, dbeFONE, dbeFONE2, dbeCELULAR, dbeEMPRESA_FONE, dbeCD_CONVENIO,
                           dbeCD_CBO_PROFISSAO, dbeCD_ETNIA})
        e->setCharCase(web::CharCase::Normal);
}

// Builds the address page. Its first box, dbeCD_LOGRADOURO, is where the exit from the personal
// data lands, and leaving dbeUSOMUN while editing leads on to the documents page. Those two ends
// of the typing chain are set in LigaEventos and must follow any reordering here.
void TfrmPaciente::CriaEndereco()
{
    tsDadosDomicilio = pgcCadastro->addSheet(QStringLiteral("tsDadosDomicilio"), QStringLiteral("   Endereço   "));
    web::TabSheet &p = *tsDadosDomicilio;

    web::Panel *rua = Pagina().Linha(p, QStringLiteral("pnLogradouro"));
    dbeCD_LOGRADOURO = Pagina().Campo(*rua, QStringLiteral("CD_LOGRADOURO"), QStringLiteral("Logradouro"));
    dbeCD_LOGRADOURO->setCharCase(web::CharCase::Normal);
    btnBusca_Logradouro =
        Pagina().BotaoBusca(*rua, QStringLiteral("btnBusca_Logradouro"), QStringLiteral("Pesquisar logradouros"));
    // Stays editable, unlike the district and city descriptions below, so the street can be typed
    // even though a code and a search exist for it.
    dbeENDERECO = Pagina().Campo(*rua, QStringLiteral("ENDERECO"), QStringLiteral("Endereço"));
    dbeNUMERO = Pagina().Campo(*rua, QStringLiteral("NUMERO"), QStringLiteral("Número"));
    dbeCOMPLEMENTO = Pagina().Campo(*rua, QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"));

    web::Panel *bairro = Pagina().Linha(p, QStringLiteral("pnBairro"));
    dbeCD_BAIRRO = Pagina().Campo(*bairro, QStringLiteral("CD_BAIRRO"), QStringLiteral("Bairro"));
    btnBusca_Bairro =
        Pagina().BotaoBusca(*bairro, QStringLiteral("btnBusca_Bairro"), QStringLiteral("Pesquisar bairros"));
    dbeBAIRRO = Pagina().Campo(*bairro, QStringLiteral("BAIRRO"), QStringLiteral("Nome do Bairro"),
                               TagControle::SomenteLeitura);
    lblBairro = bairro->add<web::Label>(QStringLiteral("lblBairro"));
    dbeCEP = Pagina().Campo(*bairro, QStringLiteral("CEP"), QStringLiteral("CEP"));
    dbeCEP->setCharCase(web::CharCase::Normal);
    // Eight digits split five and three, as the postal code is written.
    dbeCEP->setInputMask(QStringLiteral("99999-999"));

    web::Panel *municipio = Pagina().Linha(p, QStringLiteral("pnMunicipio"));
    dbeCD_MUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Município"));
    btnBusca_Municipio =
        Pagina().BotaoBusca(*municipio, QStringLiteral("btnBusca_Municipio"), QStringLiteral("Pesquisar municípios"));
    dbeMUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("MUNICIPIO"), QStringLiteral("Nome do Município"),
                                  TagControle::SomenteLeitura);
    dbeUF = Pagina().Campo(*municipio, QStringLiteral("UF"), QStringLiteral("UF"), TagControle::SomenteLeitura);
    dbeDTCHEGADA =
        Pagina().Data(*municipio, QStringLiteral("DTCHEGADA"), QStringLiteral("Chegada no Município"));
    dbeDTMUDANCA = Pagina().Data(*municipio, QStringLiteral("DTMUDANCA"), QStringLiteral("Saída do Município"));

    web::Panel *setor = Pagina().Linha(p, QStringLiteral("pnSetor"));
    // No length limit is set on these four boxes. Their widths are given to PreencheSetor when
    // each is left, with the same 2, 4, 2 and 4 as the search boxes.
    dbeSEGMENTO = Pagina().Campo(*setor, QStringLiteral("SEGMENTO"), QStringLiteral("Segmento"));
    dbeAREA = Pagina().Campo(*setor, QStringLiteral("AREA"), QStringLiteral("Área"));
    dbeMICROAREA = Pagina().Campo(*setor, QStringLiteral("MICROAREA"), QStringLiteral("Microárea"));
    dbeFAMILIA = Pagina().Campo(*setor, QStringLiteral("FAMILIA"), QStringLiteral("Família"));
    dbeUNIDADE_PSF = Pagina().Campo(*setor, QStringLiteral("UNIDADE_PSF"), QStringLiteral("Unidade da Área"),
                                    TagControle::SomenteLeitura);

    web::Panel *prontuario = Pagina().Linha(p, QStringLiteral("pnProntuario"));
    dbeUSOMUN = Pagina().Campo(*prontuario, QStringLiteral("USOMUN"), QStringLiteral("Uso Municipal"));
    // The column has the same name as the one above but comes from dsPacUni, so it is another
    // value in another row. The temporary page helper only ties the new box to that source. The
    // explicit name is needed because one built from the column would repeat that of dbeUSOMUN.
    dbeFISICO = TPaginaRegistro(dsPacUni).Campo(*prontuario, QStringLiteral("USOMUN"),
                                                QStringLiteral("Prontuário Físico"), TagControle::Nenhuma,
                                                QStringLiteral("dbeFISICO"));
    dbeFISICO->setHint(QStringLiteral("F3: gerar o número do prontuário físico nesta unidade"));
    // A plain check box, not tied to a column: its state belongs to the screen and is not saved
    // with the patient.
    chRepetir = prontuario->add<web::CheckBox>(QStringLiteral("chRepetir"));
    chRepetir->setText(QStringLiteral("Repetir endereço no próximo cadastro"));
    chRepetir->setTag(TagControle::SempreHabilitado);
}

// Builds the documents page in the same way as the others: rows of boxes tied to the patient's
// columns, with the ID types taken from the shared lists.
void TfrmPaciente::CriaDocumentacao()
{
    tsDocumentacao = pgcCadastro->addSheet(QStringLiteral("tsDocumentacao"), QStringLiteral("   Documentação   "));
    web::TabSheet &p = *tsDocumentacao;
    TdmLista &listas = *dmLista();

    web::Panel *identidade = Pagina().Linha(p, QStringLiteral("pnIdentidade"));
    // A second box on the CPF column. The explicit name keeps it apart from dbeCPF on the first
    // page, and each box has its own exit handler.
    dbeCPF_ = Pagina().Campo(*identidade, QStringLiteral("CPF"), QStringLiteral("CPF"), TagControle::Nenhuma,
                             QStringLiteral("dbeCPF_"));
    dbeCPF_->setCharCase(web::CharCase::Normal);
    // The same mask as dbeCPF, so the shared value reads alike on both pages.
    dbeCPF_->setInputMask(QStringLiteral("999.999.999-99"));
    dbeRG = Pagina().Campo(*identidade, QStringLiteral("RG"), QStringLiteral("RG"));
    dblCD_TIPOIDENT =
        Pagina().Lista(*identidade, QStringLiteral("CD_TIPOIDENT"), QStringLiteral("Órgão Emissor"),
                       listas.Fonte(listas.cdsLisIdent), QStringLiteral("CD_TIPOIDENT"), QStringLiteral("TIPO"));
    dbeUFRG = Pagina().Campo(*identidade, QStringLiteral("UFRG"), QStringLiteral("UF do RG"));
    dbeDTEMRG = Pagina().Data(*identidade, QStringLiteral("DTEMRG"), QStringLiteral("Emissão do RG"));
    dbePIS = Pagina().Campo(*identidade, QStringLiteral("PIS"), QStringLiteral("PIS/PASEP"));

    web::Panel *nacionalidade = Pagina().Linha(p, QStringLiteral("pnNacionalidade"));
    dbcFLG_NACIONALIDADE = Pagina().Escolha<TUniVelantriDBComboBox>(
        *nacionalidade, QStringLiteral("FLG_NACIONALIDADE"), QStringLiteral("Nacionalidade"));
    // The codes are stored as text. A user's change here runs dbcFLG_NACIONALIDADEChange, which
    // the certificate type below runs as well.
    dbcFLG_NACIONALIDADE->AddItems(QStringLiteral("Brasileiro"), QStringLiteral("1"));
    dbcFLG_NACIONALIDADE->AddItems(QStringLiteral("Naturalizado"), QStringLiteral("2"));
    dbcFLG_NACIONALIDADE->AddItems(QStringLiteral("Estrangeiro"), QStringLiteral("3"));
    dbeCD_NACIONALIDADE =
        Pagina().Campo(*nacionalidade, QStringLiteral("CD_NACIONALIDADE"), QStringLiteral("País de Origem"));
    btnBusca_Nacionalidade = Pagina().BotaoBusca(*nacionalidade, QStringLiteral("btnBusca_Nacionalidade"),
                                                 QStringLiteral("Pesquisar nacionalidades"));
    dbeNACIONALIDADE = Pagina().Campo(*nacionalidade, QStringLiteral("NACIONALIDADE"),
                                      QStringLiteral("Descrição da Nacionalidade"), TagControle::SomenteLeitura);
    dbeDTCHEGADABRASIL =
        Pagina().Data(*nacionalidade, QStringLiteral("DTCHEGADABRASIL"), QStringLiteral("Chegada ao Brasil"));
    dbeDTNATURALIZACAO =
        Pagina().Data(*nacionalidade, QStringLiteral("DTNATURALIZACAO"), QStringLiteral("Naturalização"));
    dbePORTNATURA =
        Pagina().Campo(*nacionalidade, QStringLiteral("PORTNATURA"), QStringLiteral("Portaria de Naturalização"));

    web::Panel *naturalidade = Pagina().Linha(p, QStringLiteral("pnNaturalidade"));
    // Follows the code, search and description pattern, with the birth city's code in MUNNASCTO
    // and its name shown through NATURALIDADE.
    dbeMUNNASCTO = Pagina().Campo(*naturalidade, QStringLiteral("MUNNASCTO"), QStringLiteral("Naturalidade"));
    btnBusca_Naturalidade = Pagina().BotaoBusca(*naturalidade, QStringLiteral("btnBusca_Naturalidade"),
                                                QStringLiteral("Pesquisar o município de nascimento"));
    dbeNATURALIDADE = Pagina().Campo(*naturalidade, QStringLiteral("NATURALIDADE"),
                                     QStringLiteral("Município de Nascimento"), TagControle::SomenteLeitura);

    web::Panel *certidao = Pagina().Linha(p, QStringLiteral("pnCertidao"));
    dbcTIPOCERTIDAO = Pagina().Escolha<TUniVelantriDBComboBox>(*certidao, QStringLiteral("TIPOCERTIDAO"),
                                                               QStringLiteral("Tipo de Certidão"));
    // An empty caption with an empty code, so that a certificate type chosen by mistake can be
    // taken back.
    dbcTIPOCERTIDAO->AddItems(QString(), QString());
    // The codes are written out instead of being taken from the position, so items may be
    // reordered on screen without changing what the saved records mean.
    dbcTIPOCERTIDAO->AddItems(QStringLiteral("Nascimento"), QStringLiteral("1"));
    dbcTIPOCERTIDAO->AddItems(QStringLiteral("Casamento"), QStringLiteral("2"));
    dbcTIPOCERTIDAO->AddItems(QStringLiteral("Casamento com Averbação de Divórcio"), QStringLiteral("3"));
    dbcTIPOCERTIDAO->AddItems(QStringLiteral("Casamento com Averbação de Separação"), QStringLiteral("4"));
    dbcTIPOCERTIDAO->AddItems(QStringLiteral("Declaração de Nascido Vivo"), QStringLiteral("5"));
    dbeNCERTIDAO = Pagina().Campo(*certidao, QStringLiteral("NCERTIDAO"), QStringLiteral("Nº da Certidão"));
    dbeNOMECARTORIO = Pagina().Campo(*certidao, QStringLiteral("NOMECARTORIO"), QStringLiteral("Cartório"));
    dbeDTEMCERTIDAO = Pagina().Data(*certidao, QStringLiteral("DTEMCERTIDAO"), QStringLiteral("Emissão da Certidão"));

    web::Panel *livro = Pagina().Linha(p, QStringLiteral("pnLivro"));
    dbeLIVRO = Pagina().Campo(*livro, QStringLiteral("LIVRO"), QStringLiteral("Livro"));
    dbeFOLHA = Pagina().Campo(*livro, QStringLiteral("FOLHA"), QStringLiteral("Folha"));
    dbeTERMO = Pagina().Campo(*livro, QStringLiteral("TERMO"), QStringLiteral("Termo"));
    dbeDISTCERTNASCIMENTO =
        Pagina().Campo(*livro, QStringLiteral("DISTCERTNASCIMENTO"), QStringLiteral("Distrito do Cartório"));
    dbeCOCERTNASCIMENTO =
        Pagina().Campo(*livro, QStringLiteral("COCERTNASCIMENTO"), QStringLiteral("Comarca do Cartório"));

    web::Panel *carteira = Pagina().Linha(p, QStringLiteral("pnCarteira"));
    dbeCARTTRABALHO =
        Pagina().Campo(*carteira, QStringLiteral("CARTTRABALHO"), QStringLiteral("Carteira de Trabalho"));
    dbeSERIE = Pagina().Campo(*carteira, QStringLiteral("SERIE"), QStringLiteral("Série"));
    dbeUFCARTEIRA = Pagina().Campo(*carteira, QStringLiteral("UFCARTEIRA"), QStringLiteral("UF da Carteira"));
    dbeDTEMCARTEIRA =
        Pagina().Data(*carteira, QStringLiteral("DTEMCARTEIRA"), QStringLiteral("Emissão da Carteira"));

    web::Panel *eleitor = Pagina().Linha(p, QStringLiteral("pnEleitor"));
    dbeTITULOELEITOR = Pagina().Campo(*eleitor, QStringLiteral("TITULOELEITOR"), QStringLiteral("Título de Eleitor"));
    dbeZONA = Pagina().Campo(*eleitor, QStringLiteral("ZONA"), QStringLiteral("Zona"));
    dbeSECAO = Pagina().Campo(*eleitor, QStringLiteral("SECAO"), QStringLiteral("Seção"));

    // Numbers and codes again, without case conversion. The CPF box is not listed because it was
    // set where it was created.
    for (web::DBEdit *e : {dbePIS, dbeCD_NACIONALIDADE, dbeMUNNASCTO, dbeNCERTIDAO, dbeTITULOELEITOR})
        e->setCharCase(web::CharCase::Normal);
}

// Builds groups of check boxes from short tables, then a row with the alerts and the caregiver. To
// add a mark, add its line to the table that has the right stored pair.
void TfrmPaciente::CriaProgramas()
{
    tsProgramas = pgcCadastro->addSheet(QStringLiteral("tsProgramas"),
                                        QStringLiteral("   Programas e Características   "));
    web::TabSheet &p = *tsProgramas;
    // Makes one group box with a check box for each table line, all storing the same pair of
    // values. It returns the group so that more boxes can be added later, as is done with
    // gbFatoresRisco. It captures local variables by reference, so it must not outlive this
    // method.
    const auto grupo = [&](const QString &nome, const QString &legenda, std::initializer_list<TMarca> marcas,
                           const QString &marcado, const QString &desmarcado) {
        auto *g = p.add<web::GroupBox>(nome);
        g->setText(legenda);
        g->setLayout(web::Layout::Row);
        // Each check box is a child of the group, but its column is still one of the patient's
        // record, because Pagina() makes it.
        for (const TMarca &m : marcas)
            Pagina().Marcador(*g, QLatin1String(m.coluna), Texto(m.legenda), marcado, desmarcado);
        return g;
    };
    gbDeficiencias = grupo(QStringLiteral("gbDeficiencias"), QStringLiteral("Deficiências:"),
                           {{"DEF_AUDITIVA", "Auditiva"},
                            {"DEF_VISUAL", "Visual"},
                            {"DEF_MENTAL", "Intelectual/Cognitiva"},
                            {"DEF_FISICA", "Física"},
                            {"DEF_TEA", "Transtorno do Espectro Autista"},
                            {"DEF_OUTRA", "Outra"}},
                           PaginaSim, PaginaNao);
    gbProgramas = grupo(QStringLiteral("gbProgramas"), QStringLiteral("Programas:"),
                        {{"BOLSAALIM", "Bolsa Família"},
                         {"PRODEA", "Distribuição de Alimentos (PRODEA)"},
                         {"LEITE", "Programa do Leite"},
                         {"FLG_PROG_PEITO", "Aleitamento Materno"}},
                        PaginaSim, PaginaNao);
    // This group mixes two kinds of storage: the 11 marks listed here keep "S" and "N", and the 16
    // added after it keep "T" and "F". On screen they look alike, so check the column before
    // moving a mark from one list to the other.
    gbFatoresRisco =
        grupo(QStringLiteral("gbFatoresRisco"), QStringLiteral("Fatores de Risco e Doenças Concomitantes:"),
              {{"ESUS_ACAMADO", "Acamado"},
               {"ESUS_DOMICILIADO", "Domiciliado"},
               {"EPILETICO", "Epilético"},
               {"CARDIACO", "Cardíaco"},
               {"INFARTADO", "Infartado"},
               {"ESUS_CANCER", "Câncer"},
               {"AMPUTADO", "Amputado"},
               {"FLG_ALCOOLISMO", "Alcoolismo"},
               {"DESNUTRIDO", "Desnutrido"},
               {"ESUS_MORADOR_RUA", "Morador de Rua"},
               {"DOWN", "Síndrome de Down"}},
              PaginaSim, PaginaNao);
    // Added outside the helper because it accepts a single pair for its whole list. The list type
    // is spelled out since a range loop cannot deduce it from nested braces. It needs
    // gbFatoresRisco, so it must stay after the assignment above.
    for (const TMarca &m : std::initializer_list<TMarca>{{"HIPERTENSO", "Hipertenso"},
                                                         {"INSULINA", "Insulinodependente"},
                                                         {"DIABETICO", "Diabético"},
                                                         {"OUTRAS_CORONARIOPATIAS", "Outras Coronariopatias"},
                                                         {"HEMODIALISE", "Hemodiálise"},
                                                         {"FLG_DPOC", "DPOC"},
                                                         {"AVC", "Acidente Vascular Cerebral (AVC)"},
                                                         {"SMENTAL", "Saúde Mental"},
                                                         {"TUBERCULOSE", "Tuberculose"},
                                                         {"HANSENIASE", "Hanseníase"},
                                                         {"FUMANTE", "Fumante"},
                                                         {"FLG_DEP_QUIMICO", "Dependente Químico"},
                                                         {"SEDENTARIO", "Sedentário"},
                                                         {"OBESO", "Obeso"},
                                                         {"PSICOTROPICO", "Usa Psicotrópico"},
                                                         {"GESTANTE", "Gestante"}})
        Pagina().Marcador(*gbFatoresRisco, QLatin1String(m.coluna), Texto(m.legenda), Verdadeiro, Falso);

    web::Panel *alerta = Pagina().Linha(p, QStringLiteral("pnAlerta"));
    // Created directly on dsCadastro instead of through the page helper, which is why its label is
    // set by hand on the next line.
    dbmALERTA = alerta->add<web::DBMemo>(QStringLiteral("dbmALERTA"), dsCadastro, QStringLiteral("ALERTA"));
    dbmALERTA->setLabel(QStringLiteral("Alertas / Informações Importantes:"));
    dbcESUS_CUIDADOR =
        Pagina().Escolha<TUniVelantriDBComboBox>(*alerta, QStringLiteral("ESUS_CUIDADOR"), QStringLiteral("Cuidador:"));
    // The position in this array is the stored code. Insert a new caregiver at the end: one placed
    // in the middle would shift the meaning of every later code in the saved records.
    const char *cuidadores[] = {"Não possui", "Cônjuge / Companheiro", "Filho / Enteado", "Pai / Mãe",
                                "Avô(ó)",     "Neto",                  "Irmão",           "Outro"};
    // Raised before each use, so the codes start at 1: "Não possui" is stored as "1", "Neto" as
    // "6" and "Outro" as "8".
    int codigo = 0;
    for (const char *c : cuidadores)
        dbcESUS_CUIDADOR->AddItems(Texto(c), QString::number(++codigo));
}

// Builds the medicines page in the order its parts need: first the editors, because the grid's
// columns point to them, then the buttons and last the grid. The rows come from dsPacUso, a source
// apart from the patient's own record.
void TfrmPaciente::CriaUsoContinuo()
{
    tsMedicamentos = pgcCadastro->addSheet(QStringLiteral("tsMedicamentos"), QStringLiteral("Uso Contínuo"));
    // The grid's editors: never shown themselves, they give the cells their case and kind.
    auto *editores = tsMedicamentos->add<web::Panel>(QStringLiteral("pnEditoresUso"));
    editores->setVisible(false);
    // Makes a box with no label on dsPacUso. The name is passed because these editors use the "ed"
    // prefix and one of them is not named after its column.
    const auto editor = [&](const char *coluna, const char *nome) {
        return TPaginaRegistro(dsPacUso).Campo(*editores, QLatin1String(coluna), QString(), TagControle::Nenhuma,
                                               QLatin1String(nome));
    };
    edDOSE_DIARIA = editor("DOSE_DIARIA", "edDOSE_DIARIA");
    edDOSE_RECEITA = editor("DOSE_RECEITA", "edDOSE_RECEITA");
    // The name differs from the column: this box edits POSOLOGIA, which the grid shows as
    // "Frequência de Uso".
    edFREQUENCIA = editor("POSOLOGIA", "edFREQUENCIA");
    edOBSERVACAO = editor("OBSERVACAO", "edOBSERVACAO");
    // The old content is selected on entering a cell, so typing replaces it instead of adding to
    // it.
    for (web::DBEdit *e : {edDOSE_DIARIA, edDOSE_RECEITA, edFREQUENCIA, edOBSERVACAO})
        e->setSelectOnFocus(true);

    web::Panel *botoes = Pagina().Linha(*tsMedicamentos, QStringLiteral("pnBotoesUso"));
    // The captions name the keys that do the same from the grid. Those keys reach the grid's
    // keyDown handler, not these buttons, so a changed key must be changed in both places.
    sbUso_Incluir = Botao(*botoes, QStringLiteral("sbUso_Incluir"), QStringLiteral("[Insert] - Incluir"), 0, -1);
    sbUso_Produto = Botao(*botoes, QStringLiteral("sbUso_Produto"), QStringLiteral("[F2] - Medicamento"), 4, -1);
    sbUso_Excluir = Botao(*botoes, QStringLiteral("sbUso_Excluir"), QStringLiteral("[Delete] - Excluir"), 2, -1);
    for (web::BitButton *b : {sbUso_Incluir, sbUso_Produto, sbUso_Excluir})
        b->setTag(TagControle::BotaoDaEdicao);

    dbgUsoContinuo = tsMedicamentos->add<web::DBGrid>(QStringLiteral("dbgUsoContinuo"), dsPacUso);
    dbgUsoContinuo->setTag(TagControle::GradeDaEdicao);
    dbgUsoContinuo->setF2ToScreen(true); // F2 chooses the line's medicine
    // Description and unit belong to the medicine chosen for the line, so they are not typed in
    // the grid.
    dbgUsoContinuo->addColumn(QStringLiteral("DISC1"), QStringLiteral("Descrição"), 300).readOnly = true;
    dbgUsoContinuo->addColumn(QStringLiteral("UNID1"), QStringLiteral("Unidade"), 70).readOnly = true;
    // The returned column is changed in the same statement and not kept, so no reference is held
    // while further columns are added.
    dbgUsoContinuo->addColumn(QStringLiteral("DOSE_DIARIA"), QStringLiteral("Dose Diária"), 90).editor = edDOSE_DIARIA;
    dbgUsoContinuo->addColumn(QStringLiteral("DOSE_RECEITA"), QStringLiteral("Dose Receita"), 90).editor =
        edDOSE_RECEITA;
    dbgUsoContinuo->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Frequência de Uso"), 180).editor =
        edFREQUENCIA;
    dbgUsoContinuo->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 220).editor = edOBSERVACAO;
    // The editors and read-only flags above are set directly on the columns, after addColumn has
    // returned. This call tells the grid about them, so it has to come after the last one.
    dbgUsoContinuo->columnsChanged();
}

// Builds two picture frames that differ in number, title, note and size, then the one upload box
// that both use. The frame number ties everything together: it ends the name of each control and
// of each column, and LigaEventos finds the buttons by it.
void TfrmPaciente::CriaFotos()
{
    tsFoto = pgcCadastro->addSheet(QStringLiteral("tsFoto"), QStringLiteral("   Fotos"));
    const auto quadro = [&](int foto, const QString &titulo, const QString &nota, int largura, int altura) {
        auto *g = tsFoto->add<web::GroupBox>(QStringLiteral("gbFoto%1").arg(foto));
        g->setText(titulo);
        // The suffix shared by controls and columns. For frame 2 the image is dbiFOTO2 on column
        // FOTO2, with btnCarregarFoto2, CENTER2 and AJUSTAR2 beside it.
        const QString n = QString::number(foto);
        auto *imagem = g->add<web::DBImage>(QStringLiteral("dbiFOTO") + n, dsPacFot, QStringLiteral("FOTO") + n);
        imagem->setSize(largura, altura);
        imagem->setHint(titulo);
        // Without this test, frame 1, which passes no note, would get an empty label.
        if (!nota.isEmpty())
            g->add<web::Label>(QStringLiteral("lblNotaFoto") + n, nota);
        web::Panel *botoes = Pagina().Linha(*g, QStringLiteral("pnBotoesFoto") + n);
        Botao(*botoes, QStringLiteral("btnCarregarFoto") + n, QStringLiteral("Carregar"), -1, -1);
        Botao(*botoes, QStringLiteral("btnWebcamFoto") + n, QStringLiteral("Webcam"), -1, -1);
        Botao(*botoes, QStringLiteral("btnExcluirFoto") + n,
              foto == 1 ? QStringLiteral("Excluir") : QStringLiteral("&Excluir Imagem"), 2, -1);
        // A helper tied to dsPacFot, so the centre and fit marks are kept with the pictures and
        // not in the patient's record. It is needed only while the boxes are created.
        TPaginaRegistro fotos(dsPacFot);
        fotos.Marcador(*botoes, QStringLiteral("CENTER") + n, QStringLiteral("Centralizar"));
        fotos.Marcador(*botoes, QStringLiteral("AJUSTAR") + n, QStringLiteral("Ajustar"));
        return imagem;
    };
    dbiFOTO1 = quadro(1, QStringLiteral("Imagem para Identificação"), QString(), 235, 300);
    // The frame of 115 by 155 keeps close to the proportion in its title: 0.74 against the 0.75 of
    // 3 by 4.
    dbiFOTO2 = quadro(2, QStringLiteral("3 x 4"), QStringLiteral("Obs.: Esta foto é a que aparece na ficha cadastral"),
                      115, 155);
    // The helper returns only the image, so its other controls are fetched by name. These lookups
    // must follow both calls above, and a name changed there without changing it here would give a
    // null pointer.
    btnCarregarFoto1 = find<web::BitButton>(QStringLiteral("btnCarregarFoto1"));
    btnCarregarFoto2 = find<web::BitButton>(QStringLiteral("btnCarregarFoto2"));
    btnWebcamFoto1 = find<web::BitButton>(QStringLiteral("btnWebcamFoto1"));
    btnWebcamFoto2 = find<web::BitButton>(QStringLiteral("btnWebcamFoto2"));
    btnExcluirFoto1 = find<web::BitButton>(QStringLiteral("btnExcluirFoto1"));
    btnExcluirFoto2 = find<web::BitButton>(QStringLiteral("btnExcluirFoto2"));
    // Marcador builds the name from "dbx" and the column, so CENTER1 is found as dbxCENTER1.
    dbxCENTER1 = find<web::DBCheckBox>(QStringLiteral("dbxCENTER1"));
    dbxCENTER2 = find<web::DBCheckBox>(QStringLiteral("dbxCENTER2"));
    dbxAJUSTAR1 = find<web::DBCheckBox>(QStringLiteral("dbxAJUSTAR1"));
    dbxAJUSTAR2 = find<web::DBCheckBox>(QStringLiteral("dbxAJUSTAR2"));

    // One upload box serves both frames and nothing in it tells which picture was asked for. The
    // number is given only to btnCarregarFotoClick.
    uplFoto = tsFoto->add<web::FilteredUpload>(QStringLiteral("uplFoto"));
    // The same two extensions are written again in setAccept below, in another form. A new file
    // type must be added to both.
    uplFoto->setFilter(QStringLiteral("*.jpg;*.jpeg"));
    uplFoto->setTitle(QStringLiteral("Upload de Fotos do QVX"));
    uplFoto->setText(QStringLiteral("Procurar..."));
    uplFoto->setAccept(QStringLiteral(".jpg,.jpeg"));
    uplFoto->setMaxBytes(TamanhoMaximoFoto);
    // Shown only while a picture is asked for ("Carregar"): no file arrives otherwise.
    uplFoto->setVisible(false);
}

// Builds a page for consultation: the unit of registration and two grids, one with the current
// charts and one with the deleted ones. The grids read from the shared list module, not from the
// patient's dataset, so what they show depends on how those lists were last opened.
void TfrmPaciente::CriaProntuarios()
{
    tsProntuario = pgcCadastro->addSheet(QStringLiteral("tsProntuario"), QStringLiteral("   Prontuários"));
    TdmLista &listas = *dmLista();
    web::Panel *unidade = Pagina().Linha(*tsProntuario, QStringLiteral("pnUnidadeCadastro"));
    unidade->add<web::Label>(QStringLiteral("lblUnidadeCadastroTitulo"), QStringLiteral("Unidade de cadastro:"));
    // Starts empty beside its fixed title, so that only this label has to change when another
    // patient is shown.
    lblUnidade_Cadastro = unidade->add<web::Label>(QStringLiteral("lblUnidade_Cadastro"));

    tsProntuario->add<web::Label>(QStringLiteral("lblProntuariosFisicos"),
                                  QStringLiteral("Prontuários Físicos Atuais do Paciente em cada Unidade"));
    dbgProntuariosFisicos = tsProntuario->add<web::DBGrid>(QStringLiteral("dbgProntuariosFisicos"),
                                                           listas.Fonte(listas.cdsLisProntPac));
    // The rows are only consulted here. The number for the current unit is edited in dbeFISICO on
    // the address page.
    dbgProntuariosFisicos->setReadOnly(true);
    dbgProntuariosFisicos->setTag(TagControle::SempreHabilitado);
    dbgProntuariosFisicos->addColumn(QStringLiteral("CD_UNIDADE"), QStringLiteral("Unidade"), 70);
    dbgProntuariosFisicos->addColumn(QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome"), 300);
    dbgProntuariosFisicos->addColumn(QStringLiteral("USOMUN"), QStringLiteral("Prontuário Físico"), 150);
    dbgProntuariosFisicos->columnsChanged();

    tsProntuario->add<web::Label>(QStringLiteral("lblHistorico"),
                                  QStringLiteral("Histórico de Prontuários Excluídos do Paciente"));
    // Same layout as the grid above but on a list of its own, with the former patient number and
    // the date of deletion added.
    dbgHistorico =
        tsProntuario->add<web::DBGrid>(QStringLiteral("dbgHistorico"), listas.Fonte(listas.cdsLisProntPacExc));
    dbgHistorico->setReadOnly(true);
    dbgHistorico->setTag(TagControle::SempreHabilitado);
    dbgHistorico->addColumn(QStringLiteral("NMATRICULA_ANTERIOR"), QStringLiteral("Matrícula Anterior"), 110);
    dbgHistorico->addColumn(QStringLiteral("CD_UNIDADE"), QStringLiteral("Unidade"), 70);
    dbgHistorico->addColumn(QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome"), 260);
    dbgHistorico->addColumn(QStringLiteral("USOMUN"), QStringLiteral("Prontuário"), 120);
    dbgHistorico->addColumn(QStringLiteral("DATA"), QStringLiteral("Data Exclusão"), 100);
    dbgHistorico->columnsChanged();
}

// Connects the controls to the methods that react to them. It dereferences controls made by all
// the page methods, so it must run after the last of them. The handlers run long after this method
// has returned, so what they need from its local variables is captured by value.
void TfrmPaciente::LigaEventos()
{
    // ---- list page ----
    edPaciente->exited().connect([this] { edPacienteExit(); });
    btnPesquisa_Matricula->clicked().connect([this] { btnPesquisa_MatriculaClick(); });
    // What the list shows is the answer to the boxes as they were: a change closes it.
    const auto fechaLista = [this] {
        // Closing the list also takes the patient's data away from the menus: the values read in
        // CriaMenus become empty text until the next search. The navigation panel is hidden with
        // it, since there are no rows left to move through.
        cdsLista->close();
        pnNavegar->setVisible(false);
    };
    for (web::Edit *e : {edPaciente, edNome, edMae, edMunicipal, edSegmento, edArea, edMicroarea, edFamilia})
        e->changedByUser().connect(fechaLista);
    // Connected by itself because a date picker cannot stand in a list of web::Edit pointers.
    edNascimento->changedByUser().connect(fechaLista);
    // Pads a code with zeros on the left: "7" becomes "07" with two digits and "0007" with four.
    // The text passes through a number first, so a code already padded comes out the same.
    const auto preenche = [](web::Edit &Edit, int Digitos) {
        const QString texto = Edit.text().trimmed();
        // An empty box must stay empty. It would be read as 0, and "00" would then become a search
        // condition the user never gave.
        if (!texto.isEmpty())
            Edit.setText(QStringLiteral("%1").arg(texto.toInt(), Digitos, 10, QLatin1Char('0')));
    };
    // The widths match the maximum lengths set in CriaListaDePesquisa.
    const struct {
        web::Edit *edit;
        int digitos;
    } setores[] = {{edSegmento, 2}, {edArea, 4}, {edMicroarea, 2}, {edFamilia, 4}};
    // The entry is copied into the handler. The array is local to this method, so a reference
    // would point to nothing by the time the user leaves the box.
    for (const auto &s : setores)
        s.edit->exited().connect([preenche, s] { preenche(*s.edit, s.digitos); });
    edMunicipal->exited().connect([this, preenche] { preenche(*edSegmento, 2); });

    // ---- record: entry checks ----
    const auto aoSair = [](web::Control *c, auto &&acao) { c->exited().connect(std::forward<decltype(acao)>(acao)); };
    aoSair(dbeNOME, [this] { dbeNOMEExit(); });
    aoSair(dbeDATANASCIMENTO, [this] { dbeDATANASCIMENTOExit(); });
    aoSair(dbeMAE, [this] { dbeMAEExit(); });
    // The two boxes on the CPF column have separate handlers. A change to the check of one does
    // not reach the other by itself.
    aoSair(dbeCPF, [this] { dbeCPFExit(); });
    aoSair(dbeCPF_, [this] { dbeCPF_Exit(); });
    aoSair(dbeNCARTAO, [this] { dbeNCARTAOExit(); });
    btnBuscaPacienteCNS->clicked().connect([this] { btnBuscaPacienteCNSClick(); });
    aoSair(dbePIS, [this] { dbePISExit(); });
    aoSair(dbeDTOBITO, [this] { dbeDTOBITOExit(); });
    aoSair(dbeNUMERO, [this] { dbeNUMEROExit(); });
    // One handler serves the patient's three phones and is told which box was left. The pointer is
    // copied, since the loop variable changes on each turn. The company's phone is not in this
    // list.
    for (web::DBEdit *fone : {dbeCELULAR, dbeFONE, dbeFONE2})
        aoSair(fone, [this, fone] { dbeTelefoneExit(*fone); });
    aoSair(dbeCD_ETNIA, [this] { dbeCD_ETNIAExit(); });
    aoSair(dbeCD_LOGRADOURO, [this] { dbeCD_LOGRADOUROExit(); });
    aoSair(dbeNCERTIDAO, [this] { dbeNCERTIDAOExit(); });
    // The plans offered go with the insurer, so they are adjusted as soon as its code is left.
    aoSair(dbeCD_CONVENIO, [this] { AjustaPlano(); });
    // The number is the width of the code, the same as in the search boxes. The two flags are not
    // the same for the four fields, so copy them with care when changing a line.
    aoSair(dbeSEGMENTO, [this] { PreencheSetor(*dbeSEGMENTO, 2, false, true); });
    aoSair(dbeAREA, [this] { PreencheSetor(*dbeAREA, 4, false, false); });
    aoSair(dbeMICROAREA, [this] { PreencheSetor(*dbeMICROAREA, 2, true, true); });
    aoSair(dbeFAMILIA, [this] { PreencheSetor(*dbeFAMILIA, 4, false, true); });
    // The next field of a clerk who types the record in order is on another page.
    aoSair(dbeCONV_CARTEIRA_ADM, [this] {
        // The jump happens only while editing. Otherwise, someone just looking through the record
        // would be taken to another page on leaving this box.
        if (Editando())
            MostraPagina(tsDadosDomicilio, dbeCD_LOGRADOURO);
    });
    aoSair(dbeUSOMUN, [this] {
        // The same jump, from the address to the first box of the documents page.
        if (Editando())
            MostraPagina(tsDocumentacao, dbeCPF_);
    });
    dbcESUS_SITUACAO->changedByUser().connect([this] { dbcESUS_SITUACAOChange(); });
    dbcFLG_NACIONALIDADE->changedByUser().connect([this] { dbcFLG_NACIONALIDADEChange(); });
    // Shares the nationality's handler, so that method cannot assume which of the two combos was
    // changed.
    dbcTIPOCERTIDAO->changedByUser().connect([this] { dbcFLG_NACIONALIDADEChange(); });
    // The key event is passed by reference, so the handler can mark it as dealt with. This and the
    // next line carry the F3 announced in the hints of both boxes.
    dbeNMATRICULA->keyDown().connect([this](web::KeyEvent &t) { dbeNMATRICULAKeyDown(t); });
    dbeFISICO->keyDown().connect([this](web::KeyEvent &t) { dbeFISICOKeyDown(t); });
    // Delete empties a date that may be left blank.
    for (web::DBDateTimePicker *data : {dbeDTOBITO, dbeDTMUDANCA, dbeDTEMRG, dbeDTEMCARTEIRA, dbeDTEMCERTIDAO,
                                        dbeDTCHEGADABRASIL, dbeDTNATURALIZACAO, dbeCONV_CARTEIRA_VALIDADE})
        data->keyDown().connect([this, data](web::KeyEvent &t) {
            // Any other key, or Delete outside editing, is left untouched and follows its normal
            // course.
            if (t.key != web::Key::Delete || !Editando())
                return;
            // The column name is taken from the picker's own field, so this one handler serves
            // every date in the list. The field itself is emptied, not just the text shown. The
            // birth date is not in the list.
            Campo(data->field()->fieldName()).clear();
            // Marks the key as dealt with, so that the picker does not treat it a second time.
            t.handled = true;
        });

    // ---- record: lookups ----
    btnBusca_Logradouro->clicked().connect([this] { btnBusca_LogradouroClick(); });
    btnBusca_Bairro->clicked().connect([this] { btnBusca_BairroClick(); });
    btnBusca_Municipio->clicked().connect([this] { btnBusca_MunicipioClick(); });
    btnBusca_Naturalidade->clicked().connect([this] { btnBusca_NaturalidadeClick(); });
    btnBusca_Nacionalidade->clicked().connect([this] { btnBusca_NacionalidadeClick(); });
    btnBusca_Etnia->clicked().connect([this] { btnBusca_EtniaClick(); });
    btnBusca_Convenio->clicked().connect([this] { btnBusca_ConvenioClick(); });
    btnBusca_Profissao->clicked().connect([this] { btnBusca_ProfissaoClick(); });

    // ---- photos ----
    for (int foto : {1, 2}) {
        // The result is used without a test for null, so these names must match the ones CriaFotos
        // builds. The number is copied into the handler: frame 2 calls with 2.
        find<web::BitButton>(QStringLiteral("btnCarregarFoto%1").arg(foto))->clicked().connect([this, foto] {
            btnCarregarFotoClick(foto);
        });
        find<web::BitButton>(QStringLiteral("btnWebcamFoto%1").arg(foto))->clicked().connect([this, foto] {
            btnWebcamFotoClick(foto);
        });
        find<web::BitButton>(QStringLiteral("btnExcluirFoto%1").arg(foto))->clicked().connect([this, foto] {
            btnExcluirFotoClick(foto);
        });
    }
    // The four boxes share a handler that is not told which one changed, so it cannot act on that
    // box alone.
    for (web::DBCheckBox *caixa : {dbxCENTER1, dbxCENTER2, dbxAJUSTAR1, dbxAJUSTAR2})
        caixa->changedByUser().connect([this] { dbxExibicaoClick(); });
    uplFoto->completed().connect([this](const web::FilteredUpload::Completed &a) {
        // Hidden before the file is handled, so that the box is already gone if that step shows a
        // message or fails.
        uplFoto->setVisible(false);
        FotoRecebida(a);
    });
    // A failed upload hides the box too, and the clerk starts again with "Carregar". The error
    // text is not used here.
    uplFoto->failed().connect([this](const QString &) { uplFoto->setVisible(false); });

    // ---- medicines of continuous use ----
    cdsPacUso->events().afterOpen.connect([this](data::DataSet &ds) { PreparaUso(ds); });
    // Ties each new medicine line to the patient at the moment it is created, before anything is
    // typed in it.
    cdsPacUso->events().onNewRecord.connect([this](data::DataSet &ds) {
        // An unopened record gives a null value here, as does a patient who has no number yet.
        // Both cases end in the 0 of the next line.
        const QVariant numero = Edicao().isActive() ? Campo(QStringLiteral("NMATRICULA")).value() : QVariant();
        // The line never starts with a null number: it holds either the patient's or 0.
        ds.fieldByName(QStringLiteral("NMATRICULA"))->setValue(numero.isNull() ? QVariant(0) : numero);
    });
    // Runs before each line is written and does two things: it refuses a line with nothing chosen,
    // by throwing, and it computes CD_ITEM for the others.
    cdsPacUso->events().beforePost.connect([](data::DataSet &ds) {
        // Trimmed, so that a product code made only of spaces counts as empty in the test below.
        const QString produto = ds.fieldByName(QStringLiteral("CADPRO"))->asString().trimmed();
        const data::Field &medicamento = *ds.fieldByName(QStringLiteral("CD_MEDICAMENTO"));
        // A line without product or medicine is never written.
        if (produto.isEmpty() && medicamento.isNull())
            throw data::Abort();
        // The item code joins the product's digits and the medicine's code. Product "12.345" alone
        // gives "12345", medicine 7 alone gives "7", and the two together give "123457". It is
        // computed again on each post, so it follows a change of product.
        ds.fieldByName(QStringLiteral("CD_ITEM"))
            ->setValue(ApenasDigitos(produto) + (medicamento.isNull() ? QString() : medicamento.asString()));
    });
    sbUso_Incluir->clicked().connect([this] { sbUso_IncluirClick(); });
    sbUso_Produto->clicked().connect([this] { sbUso_ProdutoClick(); });
    sbUso_Excluir->clicked().connect([this] { sbUso_ExcluirClick(); });
    // Gives the grid the keys shown on the three buttons. The event goes by reference, so the
    // handler can mark a key as dealt with.
    dbgUsoContinuo->keyDown().connect([this](web::KeyEvent &t) { dbgUsoContinuoKeyDown(t); });
}
