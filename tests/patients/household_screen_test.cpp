// The household register through the test driver, as the administrator of unit 1 (team
// area "01"/"0001") opens it by class name: the preset search, the sector codes' padding,
// the street's address and number range, the location rule and the animals' total, the
// members' toggles and the patient search, the save with the question of a family of 20,
// the move and its refusals, and the captions of every page.

#include "tela_domicilio_fixture.h"

#include "core/routines/u_fonetica.h"

#include <QDate>

namespace shelltest {
namespace {

// Drives the household register on a family made for each test. SetUp leaves the register open on
// its search; Altera goes from there to the edit pages, Salva saves and returns the closing
// message, and Membros reads the members as the grid shows them. Family "0001" of micro-area "02"
// has the members 101 to 103, and its address differs from theirs, so a test can tell when a save
// has rewritten them.
class HouseholdScreen : public TelaDomicilio {
protected:
    void SetUp() override
    {
        // The base goes first, as the family below is written to the database it prepares.
        TelaDomicilio::SetUp();
        // Written before the register opens: family code, first patient number, number of members.
        // Here that makes 101, 102 and 103.
        CriaFamilia(QStringLiteral("0001"), 101, 3);
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
        ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmDomicilio"), 0, QStringLiteral("frmDomicilio")));
    }
    // Searches micro-area "02" and family Familia and changes the household found.
    void Altera(const QString &Familia)
    {
        // After a search the list page is shown, so the search page is chosen again before its
        // fields are typed in. This lets Altera be called more than once in a test.
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
        DigitaESai(QStringLiteral("edMicroArea"), QStringLiteral("02"));
        DigitaESai(QStringLiteral("edFamilia"), Familia);
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
        // Exactly one household, so that the change below cannot fall on another one.
        ASSERT_EQ(Lista().size(), 1);
        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    }
    // The members' grid: number, name and responsible flag of each row.
    QStringList Membros() const
    {
        QStringList linhas;
        // Only the first three columns are kept, giving rows such as "101|MEMBRO 101|S".
        for (const QStringList &r : user->gridRows(QStringLiteral("dbgMembros")))
            linhas << r.mid(0, 3).join(u'|');
        return linhas;
    }
    // "Salvar", the boxes answered (questions with Resposta) until a message, which is returned.
    QString Salva(const QString &Resposta = QStringLiteral("Sim"))
    {
        // A refused click returns a text that no expected message equals, so the caller's
        // comparison fails and names the reason.
        if (!user->click(QStringLiteral("btnSalvar")))
            return QStringLiteral("<Salvar recusado>");
        QString texto;
        // A save may show several boxes in a row, and each has to be answered before the next can
        // appear. Only the text of the last one is kept, and it stays empty if none came.
        while (user->exists(QStringLiteral("MessageBox"))) {
            texto = user->text(QStringLiteral("MessageBox.text"));
            // A final question mark tells a question from a message. If the box does not have the
            // button asked for, OK is tried instead.
            if (!user->answer(texto.endsWith(u'?') ? Resposta : QStringLiteral("OK")))
                user->answer(QStringLiteral("OK"));
        }
        return texto;
    }
};

TEST_F(HouseholdScreen, OpensOnTheUnitsTeamAreaAndFindsTheFamilyWithItsMembers)
{
    // The segment and area come from the unit's team and are locked, so these searches only vary
    // the micro-area, the family and the address.
    EXPECT_EQ(user->text(QStringLiteral("edSegmento")), QStringLiteral("01"));
    EXPECT_EQ(user->text(QStringLiteral("edArea")), QStringLiteral("0001"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("edSegmento")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("edArea")));
    EXPECT_EQ(user->focused(), QStringLiteral("edMicroArea"));
    // Part of the street in small letters is enough: the household's address is RUA DAS FLORES.
    DigitaESai(QStringLiteral("edEndereco"), QStringLiteral("flores"));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_EQ(Lista().size(), 1);
    // The list starts with the four codes: segment, area, micro-area and family.
    EXPECT_TRUE(Lista().value(0).startsWith(QStringLiteral("01|0001|02|0001|")));
    EXPECT_EQ(Membros(), (QStringList{QStringLiteral("101|MEMBRO 101|S"), QStringLiteral("102|MEMBRO 102|N"),
                                      QStringLiteral("103|MEMBRO 103|N")}));
    // Every page read as a clerk and a screen reader meet it.
    EXPECT_EQ(Legendas(), QStringList());
    ASSERT_TRUE(user->click(QStringLiteral("btnRemanejar")));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsRemanejamento")));
    // While a move is open the list page is hidden, so the household being moved cannot be changed
    // for another.
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsVisualizar")));
    EXPECT_EQ(Legendas(), QStringList());
    // Cancelled, the list is there again; a search that finds nothing shows no members.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("tsVisualizar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    DigitaESai(QStringLiteral("edEndereco"), QStringLiteral("nenhuma rua assim"));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    EXPECT_TRUE(Lista().isEmpty());
    // The members of the household found before must not stay behind when the new search finds
    // none.
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgMembros")).isEmpty());
}

TEST_F(HouseholdScreen, SectorCodesArePaddedAsTheyAreLeft)
{
    // A micro-area has two characters and a family four digits, filled with zeros on the left: "7"
    // becomes "07" and "12" becomes "0012". "FA" is accepted as it is, but "X" and "1A" are not. A
    // refused code empties the field, so it cannot be searched for by mistake.
    const struct {
        const char *campo, *texto, *esperado;
        bool recusado;
    } casos[] = {
        {"edMicroArea", "7", "07", false},     {"edMicroArea", "FA", "FA", false}, {"edMicroArea", "X", "", true},
        {"edMicroArea", "1A", "", true},      {"edFamilia", "12", "0012", false}, {"edFamilia", "-1", "", true},
        {"edFamilia", "1.5", "", true},      {"edFamilia", " 3 ", "0003", false},
    };
    for (const auto &c : casos) {
        // The result is dropped on purpose: reading the messages here clears those of the previous
        // case, so the check below sees only its own.
        NovasMensagens();
        DigitaESai(QLatin1String(c.campo), QLatin1String(c.texto));
        EXPECT_EQ(user->text(QLatin1String(c.campo)), QLatin1String(c.esperado)) << c.campo << " " << c.texto;
        EXPECT_EQ(NovasMensagens(), c.recusado ? QStringList{QStringLiteral("Código inválido")} : QStringList())
            << c.texto;
    }
    // The record's codes and the move's alike.
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeMICROAREA"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeSEGMENTO")));
    // Small letters are accepted and stored as capitals.
    DigitaESai(QStringLiteral("dbeMICROAREA"), QStringLiteral("fa"));
    DigitaESai(QStringLiteral("dbeFAMILIA"), QStringLiteral("9"));
    // Read from the record and not from the edit boxes, so this shows that the padded codes reach
    // the data that will be saved.
    EXPECT_EQ(Campo(QStringLiteral("MICROAREA")) + Campo(QStringLiteral("FAMILIA")), QStringLiteral("FA0009"));
}

TEST_F(HouseholdScreen, TheStreetGivesTheAddressItsNumberRangeAndAnEightCharacterCodeTheCep)
{
    // The stored CEP differs on purpose from the one the street's code spells. The code 23015905
    // must give 23015-905, and 13000-000 would show that the row's own CEP had been used.
    Executa(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, CD_TIPOLOGR, NOME, CD_BAIRRO, CEP, CD_MUNICIPIO) VALUES "
                           "(23015905, 1, 'DOS CORREIOS', '00003', '13000-000', '3509502')"));
    // One digit fewer: a code of seven digits is no CEP, so the stored 13000-001 has to be used.
    Executa(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, CD_TIPOLOGR, NOME, CD_BAIRRO, CEP, CD_MUNICIPIO) VALUES "
                           "(2301590, 1, 'SETE DIGITOS', '00003', '13000-001', '3509502')"));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    const struct {
        const char *codigo, *endereco, *cep;
    } ruas[] = {{"1", "ANCHIETA", "13015-904"}, {"23015905", "DOS CORREIOS", "23015-905"},
                {"2301590", "SETE DIGITOS", "13000-001"}};
    // The streets are typed one after another into the same new record, so each one also has to
    // replace the address and the CEP left by the one before.
    for (const auto &r : ruas) {
        DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QLatin1String(r.codigo));
        EXPECT_EQ(Campo(QStringLiteral("ENDERECO")), QLatin1String(r.endereco));
        EXPECT_EQ(Campo(QStringLiteral("CEP")), QLatin1String(r.cep)) << r.codigo;
    }
    // Street 1 numbers its houses from 1 to 999.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("1"));
    // Drops what the streets above may have said, so that only the number's message is compared.
    NovasMensagens();
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("1000"));
    EXPECT_EQ(NovasMensagens(),
              QStringList{QStringLiteral("Número está fora da faixa permitida para esse logradouro!\r\rFaixa: 1 à 999")});
    // The focus goes back to the number, so the clerk corrects it before going on.
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNUMERO"));
    // The upper end of the range belongs to it: 999 passes where 1000 did not.
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("999"));
    EXPECT_EQ(NovasMensagens(), QStringList());
}

TEST_F(HouseholdScreen, LocationOpensHousingOrLandTenureAndAnimalsAddUp)
{
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0001")));
    // Rural is chosen first so that a land tenure can be set; the return to Urbana then has
    // something to clear.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcTP_LOCALIZACAO"), QStringLiteral("Rural")));
    // The location is on the first page, the housing and tenure fields on the second, hence the
    // changes of page between the steps.
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbcST_MORADIA")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("dbcTP_POSSE_TERRA")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcTP_POSSE_TERRA"), QStringLiteral("Terra indígena demarcada")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 0));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcTP_LOCALIZACAO"), QStringLiteral("Urbana")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("dbcST_MORADIA")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbcTP_POSSE_TERRA")));
    // An urban home is on no rural land.
    EXPECT_EQ(Campo(QStringLiteral("TP_POSSE_TERRA")), QStringLiteral("Não se aplica"));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcST_MORADIA"), QStringLiteral("Temporária")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcTP_AGUA_TRATAMENTO"),
                           QStringLiteral("Clorada intradomiciliar-hipoclorito de sódio")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcTIPO_ENERGIA"), QStringLiteral("Concessionária")));
    DigitaESai(QStringLiteral("dbeQT_GATOS"), QStringLiteral("2"));
    DigitaESai(QStringLiteral("dbeQT_CACHORROS"), QStringLiteral("3"));
    DigitaESai(QStringLiteral("dbeQT_OUTROS"), QStringLiteral("1"));
    // 2 cats + 3 dogs + 1 other = 6; the total is never typed.
    EXPECT_EQ(Campo(QStringLiteral("QT_ANIMAIS")), QStringLiteral("6"));
    EXPECT_EQ(Salva(), QStringLiteral("Alterações Salvas com sucesso!"));
    // Every entry fits its column.
    EXPECT_EQ(Domicilio(QStringLiteral("0001"), QStringLiteral("TP_LOCALIZACAO, ST_MORADIA, TP_POSSE_TERRA, "
                                                                "TP_AGUA_TRATAMENTO, TIPO_ENERGIA, QT_ANIMAIS")),
              QStringLiteral("83|204|Não se aplica|Clorada intradomiciliar-hipoclorito de sódio|230|6"));
}

TEST_F(HouseholdScreen, MembersAreRemovedMadeResponsibleAndAddedThroughThePatientSearch)
{
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0001")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 2));
    EXPECT_EQ(Campo(QStringLiteral("QT_HABITANTES")), QStringLiteral("3"));
    // Delete toggles removal, and back.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgMembros"), 2, web::Key::Delete));
    EXPECT_EQ(Campo(QStringLiteral("QT_HABITANTES")), QStringLiteral("2"));
    EXPECT_EQ(Estilo(QStringLiteral("dbgMembros"), 2, 1, "b"), QStringLiteral("#ff0000"));
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgMembros"), 2, web::Key::Delete));
    EXPECT_EQ(Campo(QStringLiteral("QT_HABITANTES")), QStringLiteral("3"));
    // Marked once more and left so, because the save below has to carry out the removal.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgMembros"), 2, web::Key::Delete));
    // F4: one responsible person, the one chosen; again: none.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgMembros"), 1, web::Key::F4));
    EXPECT_EQ(Membros(), (QStringList{QStringLiteral("101|MEMBRO 101|N"), QStringLiteral("102|MEMBRO 102|S"),
                                      QStringLiteral("103|MEMBRO 103|N")}));
    EXPECT_EQ(Estilo(QStringLiteral("dbgMembros"), 1, 1, "b"), QStringLiteral("#008080"));
    // Insert: the demo's patient 1 found by number in the patient search.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgMembros"), 0, web::Key::Insert));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
    ASSERT_TRUE(user->pick(QStringLiteral("cmbCampo"), QStringLiteral("Matrícula")));
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("1")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    // The row found has to be chosen before OK hands that patient back to the register.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgFixo"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnOk")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDomicilio"));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgMembros")).size(), 4);
    // Four rows are shown, but the count is 3, as member 103 is still listed with the removal
    // mark.
    EXPECT_EQ(Campo(QStringLiteral("QT_HABITANTES")), QStringLiteral("3"));
    EXPECT_EQ(Salva(), QStringLiteral("Alterações Salvas com sucesso!"));
    // The member added takes over the household's codes and its address.
    EXPECT_EQ(Paciente(1, QStringLiteral("MICROAREA, FAMILIA, ENDERECO")), QStringLiteral("02|0001|RUA DAS FLORES"));
    // The removed member's former codes are kept in the _EXC columns, with the situation "M".
    EXPECT_EQ(Paciente(103, QStringLiteral("MICROAREA_EXC, FAMILIA_EXC, ESUS_SITUACAO")), QStringLiteral("02|0001|M"));
    // The responsible person is stored as the patient number of the member chosen with F4.
    EXPECT_EQ(Domicilio(QStringLiteral("0001"), QStringLiteral("CD_RESPONSAVEL, QT_HABITANTES")),
              QStringLiteral("102|3"));
    // The list shows the family again, its members as they are now.
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgMembros")).size(), 3);
}

TEST_F(HouseholdScreen, ANewHouseholdTakesTheAddressOfItsFirstMemberAndRefusesTakenCodes)
{
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // Typed as "2" and "1" and padded to "02" and "0001", the codes of the family SetUp made.
    DigitaESai(QStringLiteral("dbeMICROAREA"), QStringLiteral("2"));
    DigitaESai(QStringLiteral("dbeFAMILIA"), QStringLiteral("1"));
    // The address is missing here as well, but the taken code is reported first; only with a free
    // code does the next save ask for the address.
    EXPECT_EQ(Salva(), QStringLiteral("Já existe uma família com o mesmo código!\rVerifique."));
    DigitaESai(QStringLiteral("dbeFAMILIA"), QStringLiteral("8"));
    EXPECT_EQ(Salva(), QStringLiteral("O endereço é obrigatório!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeENDERECO"));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 2));
    // Does the same as Insert on the members' grid: it opens the patient search.
    ASSERT_TRUE(user->click(QStringLiteral("sbMembros_Incluir")));
    ASSERT_TRUE(user->pick(QStringLiteral("cmbCampo"), QStringLiteral("Matrícula")));
    // Patient 102 already belongs to family "0001"; the save moves that member to the new
    // household.
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("102")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgFixo"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnOk")));
    // The blank household takes the member's address.
    EXPECT_EQ(Campo(QStringLiteral("ENDERECO")) + QLatin1Char('|') + Campo(QStringLiteral("NUMERO")) +
                  QLatin1Char('|') + Campo(QStringLiteral("CD_BAIRRO")),
              QStringLiteral("RUA VELHA|102|00002"));
    EXPECT_EQ(Salva(), QStringLiteral("Alterações Salvas com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM DOMICILIO WHERE FAMILIA = '0008'")),
              QStringList{QStringLiteral("1")});
    // The member now has the new family's code, and its situation is "S" instead of the "M" of
    // someone removed.
    EXPECT_EQ(Paciente(102, QStringLiteral("FAMILIA, ESUS_SITUACAO")), QStringLiteral("0008|S"));
    // Family "0001" is in the same micro-area, so a single row means that the list is narrowed to
    // the household just saved.
    EXPECT_EQ(Lista().size(), 1);
}

// A family of 20 members asks before its members are rewritten; "Não" writes nothing and
// leaves the household to be saved again. 19 do not ask.
TEST_F(HouseholdScreen, TwentyMembersAskNineteenDoNot)
{
    // These take the numbers 200 to 219 and 300 to 318, apart from each other and from SetUp's 101
    // to 103. The patients 210 and 310 checked below are from the middle of each family.
    CriaFamilia(QStringLiteral("0020"), 200, 20);
    CriaFamilia(QStringLiteral("0019"), 300, 19);
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0020")));
    // Clicked directly and not through Salva, which would go on to the last box; here the state
    // right after "Não" has to be seen.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(RespondePergunta(QStringLiteral("Não")),
              QStringLiteral("Você está prestes a atualizar o endereço desses 20 pacientes selecionados, e esse "
                             "número de membros parece ANORMAL para uma família. Confirma a atualização?"));
    // RUA VELHA is the address the members were created with, so it shows that nothing was
    // rewritten.
    EXPECT_EQ(Paciente(210, QStringLiteral("ENDERECO")), QStringLiteral("RUA VELHA"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    // Salva answers "Sim" by default, so the same question is now accepted and the rewrite goes
    // through.
    EXPECT_EQ(Salva(), QStringLiteral("Alterações Salvas com sucesso!"));
    EXPECT_EQ(Paciente(210, QStringLiteral("ENDERECO")), QStringLiteral("RUA DAS FLORES"));

    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0019")));
    // No question: "Não" would have stopped it.
    EXPECT_EQ(Salva(QStringLiteral("Não")), QStringLiteral("Alterações Salvas com sucesso!"));
    EXPECT_EQ(Paciente(310, QStringLiteral("ENDERECO")), QStringLiteral("RUA DAS FLORES"));
}

TEST_F(HouseholdScreen, AMoveRefusesTakenOrUnchangedCodesAndTakesEveryMemberAlong)
{
    // Takes the code "0002", so that the move has an occupied destination to refuse.
    CriaFamilia(QStringLiteral("0002"), 201, 1);
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0001")));
    // Altera leaves the record in edit. Cancelling keeps that household as the one shown, and the
    // move starts from it.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnRemanejar")));
    EXPECT_EQ(user->focused(), QStringLiteral("edSegmentoNovo"));
    EXPECT_EQ(user->text(QStringLiteral("edFamiliaNovo")), QStringLiteral("0001"));
    // The cases share one open move page, as a refusal leaves it open for the next code. The
    // accepted code has to stay last, since it closes the page.
    const struct {
        const char *familia, *mensagem;
    } casos[] = {
        {"1", "Os campos Segmento, Area, Microarea e Família de destino não podem ser iguais aos de origem!\rVerifique."},
        {"2", "Já existe uma família com o mesmo código!\rVerifique."},
        {"", "Informe o novo código da família!"},
        {"9", "Alterações Salvas com sucesso!"},
    };
    for (const auto &c : casos) {
        DigitaESai(QStringLiteral("edFamiliaNovo"), QLatin1String(c.familia));
        EXPECT_EQ(Salva(), QString::fromUtf8(c.mensagem)) << c.familia;
    }
    EXPECT_TRUE(NaPagina(QStringLiteral("tsVisualizar")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsRemanejamento")));
    // The search field takes the new code as well, so a further search finds the family where it
    // now is.
    EXPECT_EQ(user->text(QStringLiteral("edFamilia")), QStringLiteral("0009"));
    EXPECT_TRUE(Lista().value(0).startsWith(QStringLiteral("01|0001|02|0009|")));
    for (int n : {101, 102, 103})
        EXPECT_EQ(Paciente(n, QStringLiteral("FAMILIA")), QStringLiteral("0009"));
    // Only "0002" and "0009" are left: the household itself was moved, with no copy under "0001".
    EXPECT_EQ(Consulta(QStringLiteral("SELECT MICROAREA, FAMILIA FROM DOMICILIO WHERE MICROAREA = '02' ORDER BY 2")),
              (QStringList{QStringLiteral("02|0002"), QStringLiteral("02|0009")}));
}

TEST_F(HouseholdScreen, DeleteAsksThenLeavesEachMemberAnAddressToUpdate)
{
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0001")));
    // The household has to be shown, not in edit, before it is deleted; cancelling keeps it
    // selected.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    EXPECT_EQ(RespondePergunta(QStringLiteral("Sim")),
              QStringLiteral("Deseja realmente excluir esta Família?\rO endereço dos integrantes também serão "
                             "apagados.\r\rConfirma ?"));
    EXPECT_TRUE(Lista().isEmpty());
    // The patients stay and lose only their link to the family. Street and number are joined into
    // the address behind the mark [ATUALIZAR], and the number's own column is emptied.
    EXPECT_EQ(Paciente(102, QStringLiteral("FAMILIA, ENDERECO, NUMERO")),
              QStringLiteral("<null>|[ATUALIZAR] RUA DAS FLORES 123|<null>"));
}

// The Coelho score follows its counts, the sanitation box and the members per room as they
// are typed; the EVFam count follows every answer, and the recount of "Alterar" names the
// first question left unanswered.
TEST_F(HouseholdScreen, ScoresFollowTheCountsTheRoomsAndTheAnswers)
{
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0001")));
    // Joins the score, the risk, the members per room and the risk stored in the record, so one
    // comparison shows that the labels and the data agree.
    const auto escalas = [this] {
        return user->text(QStringLiteral("lblScore")) + QLatin1Char('|') + user->text(QStringLiteral("lblRisco")) +
            QLatin1Char('|') + user->text(QStringLiteral("lblFator")) + QLatin1Char('|') +
            Campo(QStringLiteral("FLG_RISCO"));
    };
    // The rooms are typed on the second page and the scores read on the fourth, so the helper goes
    // there and comes back.
    const auto comodos = [this](const char *quantos) {
        ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
        DigitaESai(QStringLiteral("dbeQT_COMODOS"), QLatin1String(quantos));
        ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 3));
    };
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 3));
    DigitaESai(QStringLiteral("dbeQT_PAC_ACAMADO"), QStringLiteral("1"));
    DigitaESai(QStringLiteral("dbeQT_PAC_DESEMPREGADO"), QStringLiteral("1"));
    ASSERT_TRUE(user->check(QStringLiteral("dbxFLG_DOM_SAN_RUIM"), true));
    // Three members in three rooms, in one, in five.
    EXPECT_EQ(escalas(), QStringLiteral("10|R03|Igual a 1|R03"));
    // Only the rooms' share changes. Three members in one room raise it from 2 to 3 (11, still
    // R03); in five rooms it falls to 0 (8, R02).
    const struct {
        const char *comodos, *esperado;
    } casos[] = {{"1", "11|R03|Maior que 1|R03"}, {"5", "8|R02|Menor que 1|R02"}};
    for (const auto &c : casos) {
        comodos(c.comodos);
        EXPECT_EQ(escalas(), QLatin1String(c.esperado)) << c.comodos;
    }
    ASSERT_TRUE(user->check(QStringLiteral("dbxFLG_DOM_SAN_RUIM"), false));
    // An emptied count weighs nothing, the same as zero.
    DigitaESai(QStringLiteral("dbeQT_PAC_DESEMPREGADO"), QStringLiteral(""));
    DigitaESai(QStringLiteral("dbeQT_PAC_HIPERTENSO"), QStringLiteral("1"));
    // Bedridden 3 + hypertensive 1 = 4, with nothing for the five rooms. That is just below the
    // first level: the label says "Nenhum" and the record holds R00. One person over 70 makes it
    // 5, which is R01.
    EXPECT_EQ(escalas(), QStringLiteral("4|Nenhum|Menor que 1|R00"));
    DigitaESai(QStringLiteral("dbeQT_PAC_MAIOR_70"), QStringLiteral("1"));
    EXPECT_EQ(escalas(), QStringLiteral("5|R01|Menor que 1|R01"));

    ASSERT_TRUE(user->select(QStringLiteral("pgcEscalas"), 1));
    // Position 0 of each question is "Sim" and position 1 is "Não".
    const auto responde = [this](int pergunta, bool sim) {
        ASSERT_TRUE(user->select(QStringLiteral("rgPergunta%1").arg(pergunta), sim ? 0 : 1));
    };
    const auto evfam = [this] {
        return user->text(QStringLiteral("lblScoreEVFAM")) + QLatin1Char('|') +
            user->text(QStringLiteral("lblRiscoEVFam")) + QLatin1Char('|') + Campo(QStringLiteral("FLG_VULNERABILIDADE"));
    };
    // Each "Sim" counts one. The limits are met from both sides: 4 is still low, 5 is moderate, 6
    // stays moderate and 7 is high.
    for (int p = 1; p <= 4; ++p)
        responde(p, true);
    EXPECT_EQ(evfam(), QStringLiteral("4|Baixa|B"));
    responde(5, true);
    EXPECT_EQ(evfam(), QStringLiteral("5|Moderada|M"));
    responde(6, true);
    responde(7, true);
    EXPECT_EQ(evfam(), QStringLiteral("7|Alta|A"));
    // "Não" twice on one question takes one off, once.
    responde(7, false);
    responde(7, false);
    EXPECT_EQ(evfam(), QStringLiteral("6|Moderada|M"));
    EXPECT_EQ(Salva(), QStringLiteral("Alterações Salvas com sucesso!"));
    EXPECT_EQ(Domicilio(QStringLiteral("0001"), QStringLiteral("FLG_RISCO, FLG_VULNERABILIDADE, QT_PAC_MAIOR_70")),
              QStringLiteral("R01|M|1"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // Questions 1 to 7 were answered, the last with "Não", which counts as an answer, so 8 is the
    // first one open.
    EXPECT_EQ(Caixa(), QStringLiteral("Faltou responder à pergunta 8!"));
}

// The refresh saves the household and its members as a save does, then counts the members'
// conditions from their patient rows: ages to today (71 is not over 70, 72 is; 180 days is
// under six months), the removed member no longer counted.
TEST_F(HouseholdScreen, RefreshCountsTheMembersConditionsFromTheirRecords)
{
    CriaFamilia(QStringLiteral("0004"), 401, 4);
    const QDate hoje = QDate::currentDate();
    // Each member brings conditions of its own, so every count can be traced to one person. The
    // ages are set from today and stay on the same side of their limits on any day.
    const struct {
        int matricula;
        QDate nascimento;
        const char *condicoes;
    } membros[] = {{401, hoje.addYears(-71), "ESUS_ACAMADO = 'S'"},
                   {402, hoje.addYears(-72), "SITUACAO_MERCADO = 'Desempregado', FUMANTE = 'T'"},
                   {403, hoje.addYears(-30), "DEF_FISICA = 'S'"},
                   {404, hoje.addDays(-180), "INSULINA = 'T'"}};
    for (const auto &m : membros)
        Executa(QStringLiteral("UPDATE CADSOCIAL SET DATANASCIMENTO = :D, %1 WHERE NMATRICULA = %2")
                    .arg(QLatin1String(m.condicoes))
                    .arg(m.matricula),
                {{QStringLiteral("D"), m.nascimento}});
    // With no phone in the household, the save has none to give to the members, and 402 must keep
    // its own.
    Executa(QStringLiteral("UPDATE DOMICILIO SET FONE = NULL WHERE FAMILIA = '0004'"));
    ASSERT_NO_FATAL_FAILURE(Altera(QStringLiteral("0004")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 2));
    // Row 2 is member 403, the only one with a physical disability; the 0 expected below depends
    // on this removal.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgMembros"), 2, web::Key::Delete));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 3));
    ASSERT_TRUE(user->click(QStringLiteral("btnAtualizar")));
    QStringList contagens;
    for (const char *coluna : {"QT_PAC_ACAMADO", "QT_PAC_DEF_FISICO", "QT_PAC_DEP_QUIMICO", "QT_PAC_DESEMPREGADO",
                               "QT_PAC_MENOR_6MESES", "QT_PAC_MAIOR_70", "QT_PAC_DIABETICO", "QT_PAC_HIPERTENSO"})
        contagens << Campo(QLatin1String(coluna));
    // In the order of the columns above: 401 is bedridden; 403 is removed, so no disability; 402
    // smokes, which counts as chemical dependence, and is unemployed; 404 is the baby; 402 is over
    // 70; 404 takes insulin, which counts as diabetes; nobody is hypertensive.
    EXPECT_EQ(contagens.join(u'|'), QStringLiteral("1|0|1|1|1|1|1|0"));
    // 3 + 2 + 2 + 1 + 1 + 1, and three members in three rooms.
    EXPECT_EQ(user->text(QStringLiteral("lblScore")), QStringLiteral("12"));
    // The refresh has already saved once, yet the record stays in edit, because the new counts
    // still need the save below.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    // Written by the refresh: the kept member's own phone, the removed one moved out.
    EXPECT_EQ(Paciente(402, QStringLiteral("ENDERECO, FONE")), QStringLiteral("RUA DAS FLORES|(19)9999-0000"));
    EXPECT_EQ(Paciente(403, QStringLiteral("FAMILIA_EXC, ESUS_SITUACAO")), QStringLiteral("0004|M"));
    EXPECT_EQ(Salva(), QStringLiteral("Alterações Salvas com sucesso!"));
    // The score of 12 is stored as R03, and the three inhabitants are the four members less the
    // one removed.
    EXPECT_EQ(Domicilio(QStringLiteral("0004"), QStringLiteral("QT_PAC_MAIOR_70, FLG_RISCO, QT_HABITANTES")),
              QStringLiteral("1|R03|3"));
}

TEST_F(HouseholdScreen, PrintsTheFamilyRecordOfTheHouseholdShown)
{
    // Written before the search, so that the household is read with values the print can show.
    Executa(QStringLiteral("UPDATE DOMICILIO SET FLG_RISCO = 'R02', QT_PAC_ACAMADO = 1, TP_LIXO = 'Coletado' WHERE "
                           "FAMILIA = '0001' AND MICROAREA = '02'"));
    DigitaESai(QStringLiteral("edMicroArea"), QStringLiteral("02"));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    // The print takes the household shown, so the search has to have found it first.
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = Texto(pdf);
    for (const char *esperado : {"PRONTUÁRIO DA FAMÍLIA", "RUA DAS FLORES", "MEMBRO 101", "MEMBRO 103",
                                 "Destino do Lixo: Coletado", "CLASSIFICAÇÃO DE RISCO R02", "Emitido em"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// The default run's households (db/demo/27-domicilios.sql) read as the register reads them:
// their stored scores are those the rules give.
class DemoHouseholds : public TelaDomicilio {
protected:
    QStringList Demonstracao() const override
    {
        // The whole list is given here without the base's, so the households shown are only those
        // of the default run. The scripts stand in the order of their numbers.
        return {QStringLiteral("db/demo/10-demo.sql"), QStringLiteral("db/demo/25-enderecos-medicamentos.sql"),
                QStringLiteral("db/demo/26-pacientes.sql"), QStringLiteral("db/demo/27-domicilios.sql")};
    }
};

// Two checks on the demo rows: the stored phonetic name equals what Fonetica makes of the name,
// and each household's scores on screen equal those its data should give.
TEST_F(DemoHouseholds, ShowTheirMembersAndTheScoresTheyStore)
{
    // Their members found by name as the registers find them.
    for (const QString &linha : Consulta(QStringLiteral("SELECT NOME, NOME_FONETICO FROM CADSOCIAL WHERE NMATRICULA "
                                                        "BETWEEN 7 AND 9")))
        EXPECT_EQ(linha.section(u'|', 1), Fonetica(linha.section(u'|', 0, 0), false)) << linha.toStdString();
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmDomicilio"), 0, QStringLiteral("frmDomicilio")));
    // Nothing is typed, so the preset team area alone selects the households.
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_EQ(Lista().size(), 2);
    // Row in the list, number of members, then the texts of the two scales. The first household
    // scores 1 on both; the second has 12 and more members than rooms, which is R03, and 5 on the
    // other scale, the lowest moderate score.
    const struct {
        int linha, membros;
        const char *coelho, *evfam;
    } casos[] = {{0, 2, "1|Nenhum|Menor que 1", "1|Baixa"}, {1, 3, "12|R03|Maior que 1", "5|Moderada"}};
    for (const auto &c : casos) {
        // Choosing the row is what brings up that household's members and scores, so it comes
        // before each reading.
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), c.linha));
        EXPECT_EQ(user->gridRows(QStringLiteral("dbgMembros")).size(), c.membros);
        EXPECT_EQ(user->text(QStringLiteral("lblScore")) + QLatin1Char('|') + user->text(QStringLiteral("lblRisco")) +
                      QLatin1Char('|') + user->text(QStringLiteral("lblFator")),
                  QLatin1String(c.coelho));
        EXPECT_EQ(user->text(QStringLiteral("lblScoreEVFAM")) + QLatin1Char('|') +
                      user->text(QStringLiteral("lblRiscoEVFam")),
                  QLatin1String(c.evfam));
    }
}

} // namespace
} // namespace shelltest
