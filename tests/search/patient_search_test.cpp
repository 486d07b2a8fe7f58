// The patient search dialog driven as the user drives it: the sixteen fields with their
// conditions, masks and messages; the colours of the rows; the action buttons with the
// user's rights, the screens they open and their refusals; the merge hand-off; the
// remembered choices; what "Ok" hands back.

#include "search_fixture.h"

#include "core/search/f_pesquisa_paciente.h"
#include "core/data/u_dm_principal.h"
#include "core/shell/u_registro_telas.h"
#include "platform/firebird/statement.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"

namespace searchtest {
namespace {

enum Campo {
    Nome,
    Mae,
    RG,
    Nascimento,
    CartaoSUS,
    Matricula,
    UsoMunicipal,
    AreaMAFamilia,
    MicroareaFamilia,
    Prontuario,
    Endereco,
    Pai,
    MatriculaAnterior,
    CPF,
    NomeSocial,
    Telefone
};

class PatientSearch : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        using M = QMap<QString, QVariant>;
        const Paciente pacientes[] = {
            {101, "MARIA DA SILVA",
             M{{"MAE", "JOANA DA SILVA"},
               {"PAI", "JOSE DA SILVA"},
               {"DATANASCIMENTO", QDate(1980, 5, 10)},
               {"RG", "12.345.678"},
               {"NCARTAO", "898000000000001"},
               {"CPF", "529.982.247-25"},
               {"USOMUN", "UM-101"},
               {"AREA", "0001"},
               {"MICROAREA", "02"},
               {"FAMILIA", "0003"},
               {"ENDERECO", "RUA DAS FLORES"},
               {"CELULAR", "(19)98765-4321"},
               {"ESUS_APELIDO", "MARIAZINHA"},
               {"ATIVO", "T"}}},
            {102, "MARIA SILVA SANTOS",
             M{{"MAE", "MARIA SILVA PEREIRA"}, {"RG", "12.999"}, {"FONE", "(19) 3234-5678"}, {"ATIVO", "T"}}},
            {103, "SILVA MARIA DE SOUZA", M{{"MAE", "ANA MARIA SILVA"}, {"ATIVO", "T"}}},
            {104, "ANTONIO PEREIRA", M{{"ATIVO", "F"}, {"NMATRICULA_ANT", 5000}}},
            {105, "ANTONIO PEREIRA FILHO", M{{"NMATRICULA_ANT", 5001}}},
            {106, "ALICE MARIA DALVA", M{{"FONE2", "(00) 3333-4444"}, {"FLG_FLUTUANTE", "T"}}},
            {107, "BRUNO DE SOUZA", M{{"MAE", "MARIA D'AJUDA"}}},
        };
        for (const Paciente &p : pacientes)
            Insere(p);
        Executa(QStringLiteral("INSERT INTO CADSOCIAL_HISTORICO (ID_CADSOCIAL_HISTORICO, NMATRICULA, "
                               "NMATRICULA_ANTERIOR) VALUES (1, 105, 6000)"));
        Executa(QStringLiteral("INSERT INTO CADSOCIAL_HISTORICO (ID_CADSOCIAL_HISTORICO, NMATRICULA, "
                               "NMATRICULA_ANTERIOR) VALUES (2, 104, 7000)"));
        Executa(QStringLiteral("INSERT INTO CADSOCIAL_CADUNI (NMATRICULA, CD_UNIDADE, USOMUN) VALUES (101, 1, "
                               "'HM-0101')"));
        Executa(QStringLiteral("INSERT INTO CADSOCIAL_CADUNI (NMATRICULA, CD_UNIDADE, USOMUN) VALUES (102, 2, "
                               "'HM-0102')"));
        NovasMensagens();
    }

    // Opens the dialog as a caller does, hiding the buttons named; the number of the row
    // chosen with "Ok" is written to `escolhido` when the dialog closes.
    void Abre(QStringList ocultos = {})
    {
        m_escolhido = -1;
        m_resultado = web::ModalResult::None;
        user->run([this, ocultos] {
            TfrmPesq_Paciente *d = frmPesq_Paciente();
            for (const QString &botao : ocultos)
                d->find<web::Control>(botao)->setVisible(false);
            m_resultado = d->showModal();
            if (m_resultado == web::ModalResult::Ok && d->cdsLista->isActive() && !d->cdsLista->isEmpty())
                m_escolhido = d->cdsLista->fieldByName(QStringLiteral("NMATRICULA"))->asInteger();
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
    }

    void Pesquisa(int campo, bool contendo, const QString &texto)
    {
        ASSERT_TRUE(user->select(QStringLiteral("cmbCampo"), campo));
        ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), contendo ? 1 : 0));
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), texto));
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    }

    QStringList Matriculas() const { return Coluna(QStringLiteral("dbgFixo"), 1); }

    int m_escolhido = -1;
    web::ModalResult m_resultado = web::ModalResult::None;
};

// Each case searches in the same dialog, one after the other.
TEST_F(PatientSearch, EachFieldFindsItsPatients)
{
    const QString nenhum = QStringLiteral("Nenhum paciente encontrado !!!");
    struct Caso {
        Campo campo;
        bool contendo;
        const char *texto;
        QStringList matriculas;
        QString mensagem;
        const char *caixa = nullptr; // the box afterwards, when the search rewrote it
    };
    const Caso casos[] = {
        // the stored keys starting with MARIASILVA
        {Nome, false, "MARIA DA SILVA", {"101", "102"}},
        // a key of one letter: the names starting with it
        {Nome, false, "A", {"106", "2", "105"}},
        // the words' keys in their order, anywhere
        {Nome, true, "SILVA MARIA", {"103"}},
        {Nome, true, "MARIA DA SILVA", {"101", "102"}},
        // a particle as the last word still counts
        {Nome, true, "MARIA DA", {"106"}},
        {Mae, true, "MARIA SILVA", {"103", "102"}},
        {Mae, true, "MARIA SILVA ", {"103", "102"}},
        {Mae, false, "MARIA D'AJUDA", {"107"}},
        // a wildcard typed into the box keeps its meaning
        {Mae, false, "MARIA%PEREIRA", {"102"}},
        {Mae, false, "' OR 1=1 --", {}, nenhum},
        // the RG always by its beginning
        {RG, true, "12", {"101", "102"}},
        {RG, true, "345", {}, nenhum},
        {Nascimento, false, "10/05/1980", {"101"}},
        {Nascimento, false, "31/02/1980", {}, "Conteúdo inválido para o filtro \"Nascimento\" !!!"},
        {CartaoSUS, false, "898000000000001", {"101"}},
        {Matricula, false, "0101", {"101"}},
        {Matricula, false, "12A", {}, "Conteúdo inválido para o filtro \"Matrícula\" !!!"},
        // active patients only, and ATIVO null counts as active
        {Matricula, false, "104", {}, nenhum},
        {Matricula, false, "105", {"105"}},
        {UsoMunicipal, false, "UM-", {"101"}},
        {AreaMAFamilia, false, "0001/02/0003", {"101"}},
        {MicroareaFamilia, false, "02/0003", {"101"}},
        // only the charts of the session's registration unit
        {Prontuario, false, "HM", {"1", "101"}},
        {Endereco, true, "FLORES", {"101"}},
        {Pai, false, "JOSE DA", {"101"}},
        {MatriculaAnterior, false, "5001", {"105"}},
        {MatriculaAnterior, false, "6000", {"105"}},
        {MatriculaAnterior, false, "5000", {}, nenhum},
        {MatriculaAnterior, false, "7000", {}, nenhum},
        {MatriculaAnterior, false, "50O1", {}, "Conteúdo inválido para o filtro \"Matrícula Anterior\" !!!"},
        {CPF, false, "529.982.247-25", {"101"}},
        {NomeSocial, false, "MARIAZ", {"101"}},
        // a phone is searched in the form the phone columns keep it
        {Telefone, false, "19987654321", {"101"}, {}, "(19)98765-4321"},
        {Telefone, false, "1932345678", {"102"}, {}, "(19) 3234-5678"},
        {Telefone, false, "33334444", {"106"}, {}, "(00) 3333-4444"},
        {Telefone, false, "123", {}, nenhum, "123"},
        {Nome, false, "   ", {}, "Informe o parâmetro de pesquisa!"},
    };
    Abre();
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        Pesquisa(c.campo, c.contendo, texto);
        const QStringList mensagens = NovasMensagens();
        EXPECT_EQ(mensagens, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.texto;
        if (mensagens.isEmpty() || mensagens.first() == nenhum) {
            EXPECT_EQ(Matriculas(), c.matriculas) << c.campo << " " << c.texto;
        }
        EXPECT_EQ(user->text(QStringLiteral("edConteudo")), c.caixa ? QString::fromUtf8(c.caixa) : texto) << c.texto;
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(user->focused(), QStringLiteral("edConteudo")) << c.texto;
        }
    }
}

// Choosing a field empties the box and gives it the field's mask.
TEST_F(PatientSearch, EachFieldMasksItsBox)
{
    struct Caso {
        Campo campo;
        const char *mascara;
    };
    const Caso casos[] = {{Nascimento, "99/99/9999"},
                          {AreaMAFamilia, "9999/99/9999"},
                          {MicroareaFamilia, "99/9999"},
                          {CPF, "999.999.999-99"},
                          {Telefone, "(99)99999-9999"},
                          {Nome, ""},
                          {Matricula, ""}};
    Abre();
    for (const Caso &c : casos) {
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("123")));
        ASSERT_TRUE(user->select(QStringLiteral("cmbCampo"), c.campo));
        EXPECT_EQ(user->properties(QStringLiteral("edConteudo")).value("mask").toString(),
                  QString::fromLatin1(c.mascara))
            << c.campo;
        EXPECT_EQ(user->text(QStringLiteral("edConteudo")), QString()) << c.campo;
    }
}

TEST_F(PatientSearch, RowsShowTheirColoursAndMarks)
{
    using M = QMap<QString, QVariant>;
    const Paciente pacientes[] = {
        {201, "CORES OBITO", M{{"OBITO", "T"}, {"GESTANTE", "T"}}},
        {202, "CORES GESTANTE", M{{"GESTANTE", "T"}, {"FLG_FLUTUANTE", "T"}}},
        {203, "CORES MUDOU", M{{"ESUS_SITUACAO", "M"}, {"FLG_FLUTUANTE", "T"}}},
        {204, "CORES FLUTUANTE", M{{"FLG_FLUTUANTE", "T"}}},
        {205, "CORES COMUM", M{}},
    };
    for (const Paciente &p : pacientes)
        Insere(p);
    struct Linha {
        const char *matricula, *fundo, *letra, *icone;
    };
    const Linha linhas[] = {
        {"205", "", "", ""},
        {"204", "#ffffb0", "#000000", ""},
        {"202", "#ff8040", "#ffffff", "bs-gestante"},
        {"203", "#a6caf0", "#ffffff", ""},
        {"201", "#ff0000", "#ffffff", "bs-obito"},
    };
    Abre();
    Pesquisa(Nome, false, QStringLiteral("CORES"));
    ASSERT_EQ(Matriculas().size(), int(std::size(linhas)));
    for (int i = 0; i < int(std::size(linhas)); ++i) {
        const Linha &l = linhas[i];
        EXPECT_EQ(Matriculas().at(i), QLatin1String(l.matricula));
        for (int coluna : {0, 2, 23}) {
            EXPECT_EQ(Celula(QStringLiteral("dbgFixo"), i, coluna, "b"), QLatin1String(l.fundo)) << l.matricula;
            EXPECT_EQ(Celula(QStringLiteral("dbgFixo"), i, coluna, "c"), QLatin1String(l.letra)) << l.matricula;
        }
        EXPECT_EQ(Celula(QStringLiteral("dbgFixo"), i, 0, "i"), QLatin1String(l.icone)) << l.matricula;
        EXPECT_EQ(Celula(QStringLiteral("dbgFixo"), i, 2, "i"), QString()) << l.matricula;
    }
    const QJsonObject grade = user->properties(QStringLiteral("dbgFixo"));
    EXPECT_EQ(grade.value("locked").toInt(), 3);
    EXPECT_TRUE(grade.value("multiSelect").toBool());
    EXPECT_FALSE(grade.value("paged").toBool());
    // A title click sorts by that column, either way.
    ASSERT_TRUE(user->sortByColumn(QStringLiteral("dbgFixo"), QStringLiteral("Matrícula"), false));
    EXPECT_EQ(Matriculas(), (QStringList{"205", "204", "203", "202", "201"}));
}

// The dialog hides every action button its user has no right to, whatever the caller
// left visible; one the caller hid stays hidden. A hidden button takes no click.
TEST_F(PatientSearch, TheActionButtonsFollowTheUsersRights)
{
    struct Caso {
        QStringList direitos; // options given to the receptionist's profile before the case
        QStringList ocultos;  // buttons the caller hides
        QStringList visiveis;
    };
    const Caso casos[] = {
        {{}, {}, {"btnNovo", "btnFichaCadastral"}},
        {{}, {"btnNovo"}, {"btnFichaCadastral"}},
        {{"Cad_Pacientes_Flutuante", "Cad_Troca_Prontuario"},
         {},
         {"btnNovo", "btnNovoFlutuante", "btnFichaCadastral", "btnTrocarProntuario"}},
        {{}, {"btnNovo", "btnNovoFlutuante", "btnFichaCadastral", "btnTrocarProntuario"}, {}},
    };
    const QStringList botoes = {"btnNovo", "btnNovoFlutuante", "btnFichaCadastral", "btnTrocarProntuario"};
    for (const Caso &c : casos) {
        for (const QString &opcao : c.direitos)
            Permite(opcao);
        Abre(c.ocultos);
        QStringList visiveis;
        for (const QString &b : botoes)
            if (user->isVisible(b))
                visiveis << b;
        EXPECT_EQ(visiveis, c.visiveis);
        for (const QString &b : botoes)
            if (!visiveis.contains(b)) {
                EXPECT_FALSE(user->click(b)) << qPrintable(b);
            }
        EXPECT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    }
}

// Each button opens its screen with its Tag and the chosen patient, and searches again
// afterwards; while that screen is open it refuses with the screen's own text.
TEST_F(PatientSearch, TheActionButtonsOpenThePatientScreens)
{
    Permite(QStringLiteral("Cad_Pacientes_Flutuante"));
    struct Caso {
        const char *botao;
        int linha;          // 0: ALICE MARIA DALVA, a floating patient; 1: MARIA DA SILVA
        const char *classe; // the screen it opens
        bool aberta;        // that screen is open already
        const char *tela, *tag, *paciente, *mensagem;
    };
    const char *const pacienteAberto = "O Cadastro de Pacientes já está aberto. Feche-o e tente novamente!";
    const char *const flutuanteAberto = "O Cadastro de Paciente Flutuante já está aberto. Feche-o e tente novamente!";
    const Caso casos[] = {
        {"btnNovo", 1, "TfrmPaciente", false, "frmFalso3", "1", "", ""},
        {"btnFichaCadastral", 1, "TfrmPaciente", false, "frmFalso3", "2", "101", ""},
        {"btnFichaCadastral", 0, "TfrmPaciente_Flutuante", false, "frmFalso4", "2", "106", ""},
        {"btnNovo", 1, "TfrmPaciente", true, "", "", "", pacienteAberto},
        {"btnFichaCadastral", 1, "TfrmPaciente", true, "", "", "", pacienteAberto},
        {"btnFichaCadastral", 0, "TfrmPaciente_Flutuante", true, "", "", "", flutuanteAberto},
        {"btnNovoFlutuante", 0, "TfrmPaciente_Flutuante", true, "", "", "", flutuanteAberto},
    };
    for (const Caso &c : casos) {
        if (c.aberta)
            user->run([&] { RegistroTelas().Instancia(QString::fromLatin1(c.classe))->show(); });
        Abre();
        Pesquisa(Nome, true, QStringLiteral("MARIA"));
        ASSERT_EQ(Matriculas(), (QStringList{"106", "101", "102", "103"}));
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgFixo"), c.linha));
        ASSERT_TRUE(user->click(QString::fromLatin1(c.botao))) << c.botao;
        if (c.aberta) {
            EXPECT_EQ(NovasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.botao;
            EXPECT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
            ASSERT_TRUE(user->click(QStringLiteral("btnFechar")));
            continue;
        }
        ASSERT_EQ(user->topForm(), QLatin1String(c.tela)) << c.botao;
        EXPECT_EQ(user->text(QStringLiteral("lblTag")), QLatin1String(c.tag));
        EXPECT_EQ(user->text(QStringLiteral("edPaciente")), QLatin1String(c.paciente));
        Executa(QStringLiteral("UPDATE CADSOCIAL SET ATIVO = 'F' WHERE NMATRICULA = 102"));
        ASSERT_TRUE(user->click(QStringLiteral("btnFechar")));
        // searched again: the patient made inactive meanwhile is gone
        EXPECT_EQ(Matriculas(), (QStringList{"106", "101", "103"})) << c.botao;
        Executa(QStringLiteral("UPDATE CADSOCIAL SET ATIVO = 'T' WHERE NMATRICULA = 102"));
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    }
}

// A floating patient registered from the dialog is listed at once, by its name.
TEST_F(PatientSearch, ANewFloatingPatientIsListedAtOnce)
{
    Permite(QStringLiteral("Cad_Pacientes_Flutuante"));
    AoSalvar(QStringLiteral("TfrmPaciente_Flutuante"), [] {
        dm()->ExecutarComando(QStringLiteral("INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, FLG_FLUTUANTE) "
                                             "VALUES (1000001, 'ZULEICA NOVA', 'ZULEIKANOVA', 'T')"));
        dm()->Carrega(*dm()->cdsFlutuante, TCadsocial::Class().Get_SQL(2), {{"NMATRICULA", 1000001}});
    });
    Abre();
    ASSERT_TRUE(user->click(QStringLiteral("btnNovoFlutuante")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmFalso4"));
    EXPECT_EQ(user->text(QStringLiteral("lblTag")), QStringLiteral("1"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(user->text(QStringLiteral("edConteudo")), QStringLiteral("ZULEICA NOVA"));
    EXPECT_EQ(Matriculas(), QStringList{"1000001"});
}

// Two rows chosen: the one clicked last stays and the other is merged into it; afterwards
// the remaining patient is searched by number. One row only: the steps are explained.
TEST_F(PatientSearch, TheMergeTakesTheTwoChosenPatients)
{
    Permite(QStringLiteral("Cad_Troca_Prontuario"));
    const QString instrucoes =
        QStringLiteral("Para realizar a unificação, você precisa escolher dois pacientes!\r\r\r"
                       "Siga os seguintes passos para realizar a troca de Prontuário: \r\r"
                       "1) Clique sobre o paciente que será excluído do sistema. \r\r"
                       "2) Segure a Tecla CTRL apertada e clique sobre o paciente que será mantido.\r\r"
                       "3) Clique no botão Unificar Cadastros.");
    Abre();
    Pesquisa(Nome, false, QStringLiteral("MARIA DA SILVA"));
    ASSERT_EQ(Matriculas(), (QStringList{"101", "102"}));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgFixo"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnTrocarProntuario")));
    EXPECT_EQ(NovasMensagens(), QStringList{instrucoes});

    // 102 first, then 101 with Ctrl: 101 stays.
    ASSERT_TRUE(user->selectRows(QStringLiteral("dbgFixo"), {1, 0}));
    ASSERT_TRUE(user->click(QStringLiteral("btnTrocarProntuario")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmFalso5"));
    EXPECT_EQ(user->text(QStringLiteral("lblTag")), QStringLiteral("9"));
    EXPECT_EQ(user->text(QStringLiteral("edDe")), QStringLiteral("102"));
    EXPECT_EQ(user->text(QStringLiteral("edPara")), QStringLiteral("101"));
    ASSERT_TRUE(user->click(QStringLiteral("btnFechar")));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbCampo")), QStringLiteral("Matrícula"));
    EXPECT_EQ(user->text(QStringLiteral("edConteudo")), QStringLiteral("101"));
    EXPECT_EQ(Matriculas(), QStringList{"101"});

    // While the merge screen is open elsewhere, the dialog refuses.
    Pesquisa(Nome, false, QStringLiteral("MARIA DA SILVA"));
    user->run([] { RegistroTelas().Instancia(QStringLiteral("TfrmUnifica_Pacientes"))->show(); });
    ASSERT_TRUE(user->selectRows(QStringLiteral("dbgFixo"), {0, 1}));
    ASSERT_TRUE(user->click(QStringLiteral("btnTrocarProntuario")));
    EXPECT_EQ(
        NovasMensagens(),
        QStringList{QStringLiteral("A Tela de Unificação de Pacientes já está aberta. Feche-a e tente novamente!")});
}

// "Ok" hands back the current row; after a search without hits the grid is empty, "Ok"
// stays enabled and hands back nothing.
TEST_F(PatientSearch, OkHandsBackTheCurrentRow)
{
    Abre();
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnOk")));
    Pesquisa(Nome, false, QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnOk")));
    EXPECT_EQ(user->text(QStringLiteral("pnRecNo")), QStringLiteral("1/2"));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgFixo"), 1));
    EXPECT_EQ(user->text(QStringLiteral("pnRecNo")), QStringLiteral("2/2"));
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgFixo"), 1, web::Key::Enter));
    EXPECT_EQ(m_resultado, web::ModalResult::Ok);
    EXPECT_EQ(m_escolhido, 102);

    Abre();
    Pesquisa(Nome, false, QStringLiteral("MARIA DA SILVA"));
    Pesquisa(Nome, false, QStringLiteral("NINGUEM"));
    EXPECT_EQ(NovasMensagens(), QStringList{QStringLiteral("Nenhum paciente encontrado !!!")});
    EXPECT_TRUE(Matriculas().isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnOk")));
    EXPECT_EQ(m_resultado, web::ModalResult::Ok);
    EXPECT_EQ(m_escolhido, -1);
}

// The search field and option are remembered for the user, whichever button closed it.
TEST_F(PatientSearch, TheFieldAndOptionAreRemembered)
{
    Abre();
    ASSERT_TRUE(user->select(QStringLiteral("cmbCampo"), Telefone));
    ASSERT_TRUE(user->select(QStringLiteral("cmbOpcao"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    Abre();
    EXPECT_EQ(user->shownText(QStringLiteral("cmbCampo")), QStringLiteral("Telefone"));
    EXPECT_EQ(user->shownText(QStringLiteral("cmbOpcao")), QStringLiteral("Contendo"));
    EXPECT_EQ(user->properties(QStringLiteral("edConteudo")).value("mask").toString(),
              QStringLiteral("(99)99999-9999"));
    EXPECT_EQ(user->focused(), QStringLiteral("edConteudo"));
    fb::Statement st(bancos->saude.connection());
    st.prepare(QStringLiteral(
        "SELECT OPCAO, VALOR FROM USUARIO_PREFERENCIA WHERE TELA = 'PACIENTE_PESQUISA' AND CD_USUARIO = 3 ORDER BY 1"));
    st.execute();
    QStringList linhas;
    while (st.next())
        linhas << st.value(0).toString() + QLatin1Char('=') + st.value(1).toString();
    EXPECT_EQ(linhas, (QStringList{"FILTRO=15", "OPCAO=1"}));
}

} // namespace
} // namespace searchtest
