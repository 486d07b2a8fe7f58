// The patient screen's save and delete through the test driver: the mandatory rules "S"
// and "X", the insurer's requirements, a patient who moved or died leaving the sector,
// the chart numbered as the municipality says, a new patient numbered in its registration
// unit's sequence with its companions, a failed save that leaves every dataset and the
// counter as they were, a photo that failed after the patient was saved, the rows of a
// renumbered patient moved in the save's transaction, the delete that takes a patient's
// own rows or refuses one other records name, and the shared patient record given back to
// the screen that held it.

#include "tela_paciente_fixture.h"

#include "core/data/u_dm_principal.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tables/u_classe_cadsocial.h"

#include <QRegularExpression>

namespace shelltest {
namespace {

// Adds a reader for the key counters to the patient fixture. The tests drive the screen through
// `user` and then query the tables, so the message shown and the rows written are checked
// separately.
class PatientSave : public TelaPaciente {
protected:
    // The last key handed out under a key name.
    QString Chave(const QString &Nome)
    {
        // A key name with no row in PK gives an empty string, because value(0) on an empty list
        // returns a default one. A missing sequence therefore fails a comparison with a number
        // instead of crashing.
        return Consulta(QStringLiteral("SELECT ID FROM PK WHERE TABELA = '%1'").arg(Nome)).value(0);
    }
};

// One insertion stays open from the first refusal to the final save. The table rows and the blocks
// between them build on the fields already filled in, so their order can't be changed freely.
TEST_F(PatientSave, MandatoryRulesStopOrAskAndInsurersAskForWhatTheyRequire)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // A row types one field, saves, and expects the message for the next thing lacking. The row
    // for "ZACARIAS DA ROCHA" thus expects the birth date's message. The last row shows that three
    // blanks count as no mother's name.
    const struct {
        const char *campo, *texto, *aviso;
    } passos[] = {
        {nullptr, nullptr, "O Campo Nome é obrigatório!"},
        {"dbeNOME", "ZACARIAS DA ROCHA", "O Campo Data de Nascimento é obrigatório!"},
        {"dbeDATANASCIMENTO", "02/02/1990", "O Campo Nome da Mãe é obrigatório!"},
        {"dbeMAE", "   ", "O Campo Nome da Mãe é obrigatório!"},
    };
    for (const auto &p : passos) {
        // A null field name means saving with nothing new typed, which is how the first message of
        // the sequence is reached.
        if (p.campo)
            DigitaESai(QLatin1String(p.campo), QString::fromUtf8(p.texto));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QString::fromUtf8(p.aviso));
    }
    DigitaESai(QStringLiteral("dbeMAE"), QStringLiteral("JOANA DA ROCHA"));
    // "X": the user may go on without it; No stops the save.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("O Campo Cartão SUS deveria ser preenchido!\rDeseja continuar mesmo assim?"),
             QStringLiteral("Não"));
    // Save still being enabled shows that No left the insertion open, so the steps below go on
    // with the same patient.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));

    // An insurer with plans asks for the plan, then for what it requires.
    DigitaESai(QStringLiteral("dbeCD_CONVENIO"), QStringLiteral("2"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCONVENIO")), QStringLiteral("UNIMED CAMPINAS"));
    ASSERT_TRUE(user->isVisible(QStringLiteral("dblCD_PLANO")));
    // The plan is demanded before the card number, which is also still empty here. The next table
    // would get this message instead if no plan were picked first.
    EXPECT_EQ(Salva(), QStringLiteral("O plano é obrigatório!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dblCD_PLANO"));
    ASSERT_TRUE(user->pick(QStringLiteral("dblCD_PLANO"), QStringLiteral("APARTAMENTO")));
    // Switched on after the insurer was typed but before the saves below, which then expect the
    // card's expiry and the admission date to be asked for as well.
    Executa(QStringLiteral("UPDATE CONVENIOS SET FLG_EXIGE_VALIDADE_PAC = 'T', FLG_EXIGE_ADM_PAC = 'T' WHERE "
                           "CD_CONVENIO = 2"));
    // Same scheme as above: card number, then expiry, then admission date. A blank card number is
    // refused like a missing one, and the last row supplies the final requirement, so its message
    // is the success.
    const struct {
        const char *campo, *texto, *aviso;
    } exigencias[] = {
        {nullptr, nullptr, "O número da carteira é obrigatório para o convênio informado!"},
        {"dbeCONV_CARTEIRA", "   ", "O número da carteira é obrigatório para o convênio informado!"},
        {"dbeCONV_CARTEIRA", "0011223344", "A validade da carteira é obrigatória para o convênio informado!"},
        {"dbeCONV_CARTEIRA_VALIDADE", "31/12/2030", "A data de admissão é obrigatório para o convênio informado!"},
        {"dbeCONV_CARTEIRA_ADM", "01/01/2020", "Registro salvo com sucesso!"},
    };
    for (const auto &e : exigencias) {
        if (e.campo)
            DigitaESai(QLatin1String(e.campo), QLatin1String(e.texto));
        EXPECT_EQ(Salva(), QString::fromUtf8(e.aviso));
        // Focus is checked just for the row that types nothing. In the other rows DigitaESai has
        // already moved through a field before the save.
        if (e.campo == nullptr) {
            EXPECT_EQ(user->focused(), QStringLiteral("dbeCONV_CARTEIRA"));
        }
    }
    // The plan is stored by its code, APT, not by the text picked. The phonetic name drops the
    // spaces and "DA" and turns C into K and CH into X: ZACARIAS DA ROCHA becomes ZAKARIASROXA.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA, CD_CONVENIO, CD_PLANO, CONV_CARTEIRA, NOME_FONETICO FROM "
                                      "CADSOCIAL WHERE NOME = 'ZACARIAS DA ROCHA'")),
              QStringList{"7|2|APT|0011223344|ZAKARIASROXA"});
    // The counter goes from 6 to 7 although ten saves were stopped before the one that succeeded,
    // so a stopped save uses up no number.
    EXPECT_EQ(Chave(QStringLiteral("CADSOCIAL")), QStringLiteral("7"));
    // The list stands on the saved patient.
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("7"));
}

// Two patients go through the same pattern: the new situation is picked, the save is refused until
// its date is given, and then the columns derived from it are checked. Patient 6 must first get
// past the question about the sector.
TEST_F(PatientSave, APatientWhoMovedOrDiedLeavesTheSectorAndAnOtherUnitsPatientAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "6"}}));
    // Patient 6 lives in the hospital's area, which warns the other units.
    const QString pergunta = QStringLiteral(
        "Este paciente não faz parte do setor de responsabilidade desta Unidade!\rDeseja realmente continuar?");
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    Responde(pergunta, QStringLiteral("Não"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    // Valor gives "<fechado>" for a closed dataset: answering No does not just cancel the change,
    // it also lets go of the patient found.
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("<fechado>"));
    // The search has to be repeated because the No above closed the dataset, leaving nothing to
    // change.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "6"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    Responde(pergunta, QStringLiteral("Sim"));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("Mudou-se")));
    // The refusal also brings the page holding the date to the front and puts the focus there,
    // which the next two checks confirm.
    EXPECT_EQ(Salva(), QStringLiteral("Informe a data da mudança/saída do paciente do município!"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsDadosDomicilio"), QStringLiteral("pgcCadastro")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDTMUDANCA"));
    DigitaESai(QStringLiteral("dbeDTMUDANCA"), QStringLiteral("01/03/2024"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    // The save empties the four sector columns and keeps their former values in the _EXC ones: 01,
    // 0002, 01 and 0002. The date is typed day first, so 01/03/2024 is stored as 2024-03-01.
    // FLG_REVISAO is marked with an asterisk.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ESUS_SITUACAO, SEGMENTO, AREA, MICROAREA, FAMILIA, SEGMENTO_EXC, AREA_EXC, "
                                      "MICROAREA_EXC, FAMILIA_EXC, DTMUDANCA, FLG_REVISAO FROM CADSOCIAL WHERE "
                                      "NMATRICULA = 6")),
              QStringList{"M|<null>|<null>|<null>|<null>|01|0002|01|0002|2024-03-01|*"});

    // The deceased: the date first.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    // No sector question is answered here, unlike for patient 6, so the situation can be picked
    // straight away.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("Faleceu")));
    EXPECT_EQ(Salva(), QStringLiteral("Informe a data de óbito do paciente!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDTOBITO"));
    DigitaESai(QStringLiteral("dbeDTOBITO"), QStringLiteral("10/10/2024"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    // OBITO becomes T through the save itself, since nothing but the situation and the date was
    // entered.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ESUS_SITUACAO, OBITO, DTOBITO FROM CADSOCIAL WHERE NMATRICULA = 5")),
              QStringList{"O|T|2024-10-10"});
}

// The cases share one database and one session, so the numbers drawn run on from case to case: the
// first gets 1 and the second 2. Reordering them changes the expected values.
TEST_F(PatientSave, TheChartIsNumberedAsTheMunicipalitySays)
{
    // `gravado` is the chart number expected in unit 1's row for the new patient. An empty list
    // means that no such row may exist, which is different from a row with an empty number.
    const struct {
        const char *prontuario;
        const char *digitado; // typed into the chart, when it may be typed
        QStringList gravado;
        const char *porque;
    } casos[] = {
        {"I", nullptr, {"1"}, "drawn when the insert starts"},
        {"S", nullptr, {"2"}, "drawn at the save"},
        {"N", nullptr, {}, "typed: none typed, no chart row"},
        {"N", "pront-77", {"PRONT-77"}, "typed"},
    };
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porque);
        // Set while the patient screen is closed, so that the screen opened next starts under this
        // case's rule.
        Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET FLG_PRONT_FISICO = :P"),
                {{QStringLiteral("P"), QLatin1String(c.prontuario)}});
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Pacientes")));
        // The running number gives a different name per case, and the query below finds the
        // patient by that name because its registration number isn't known here.
        const QString nome = QStringLiteral("PACIENTE DO PRONTUARIO %1").arg(++n);
        ASSERT_NO_FATAL_FAILURE(IncluiPaciente(nome, QStringLiteral("01/01/2001"), QStringLiteral("MAE")));
        ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
        EXPECT_EQ(user->properties(QStringLiteral("dbeFISICO")).value("readOnly").toBool(),
                  QLatin1String(c.prontuario) != u"N");
        // What is typed ends up in capitals: "pront-77" is stored as PRONT-77.
        if (c.digitado)
            DigitaESai(QStringLiteral("dbeFISICO"), QLatin1String(c.digitado));
        EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
        EXPECT_EQ(Consulta(QStringLiteral("SELECT U.USOMUN FROM CADSOCIAL_CADUNI U JOIN CADSOCIAL P ON P.NMATRICULA = "
                                          "U.NMATRICULA WHERE P.NOME = '%1' AND U.CD_UNIDADE = 1")
                               .arg(nome)),
                  c.gravado);
        // Leaving the screen lets the next pass open it anew from the menu, after the rule has
        // changed.
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

// A photo and a medicine are added before the patient has a number. The save must draw it from the
// right sequence and hand it to the patient, the chart row, the photo and the medicine alike.
TEST_F(PatientSave, ANewPatientIsNumberedInItsRegistrationUnitWithItsCompanions)
{
    // Unit 1 registers its patients in unit 3's sequence, and "Uso Municipal" repeats the number.
    Executa(QStringLiteral("INSERT INTO CADUNI (CD_UNIDADE, NOMEFANTASIA, CD_UNIDADE_CADASTRO, FLG_ATIVO) VALUES (3, "
                           "'UBS CADASTRO CENTRAL', 3, 'S')"));
    Executa(QStringLiteral("UPDATE CADUNI SET CD_UNIDADE_CADASTRO = 3 WHERE CD_UNIDADE = 1"));
    // The unit's sequence is named by "CADSOCIAL-" and its code. Starting at 3000000 makes the
    // first number 3000001, which can't be mistaken for the 7 that the common sequence would give.
    Executa(QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES ('CADSOCIAL-3', 3000000)"));
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET FLG_REPLICA_USOMUN = 'S', FLG_PRONT_FISICO = 'S'"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(IncluiPaciente(QStringLiteral("LUCAS NOVAES"), QStringLiteral("05/05/2005"),
                                           QStringLiteral("RITA NOVAES")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("dbeNMATRICULA")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 5));
    ASSERT_TRUE(user->click(QStringLiteral("btnCarregarFoto1")));
    ASSERT_TRUE(user->upload(QStringLiteral("uplFoto"), QStringLiteral("rosto.jpg"), Jpeg()));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    ASSERT_TRUE(user->click(QStringLiteral("sbUso_Incluir")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Produto_Receita"));
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("DIPIRONA SODICA")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    // Until the save, the photo row carries 0 in place of the patient's number. If the save did
    // not replace it, the photo would be stored under patient 0.
    EXPECT_EQ(Valor(QStringLiteral("cdsPacFot"), QStringLiteral("NMATRICULA")), QStringLiteral("0"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    // The unit of origin is the registration unit, 3, not unit 1. USOMUN repeats the new number
    // because FLG_REPLICA_USOMUN is S.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA, CD_UNIDADE_ORIGEM, USOMUN FROM CADSOCIAL WHERE NOME = 'LUCAS "
                                      "NOVAES'")),
              QStringList{"3000001|3|3000001"});
    // The chart row also goes to unit 3, and its number 1 is separate from the patient's number.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_UNIDADE, USOMUN FROM CADSOCIAL_CADUNI WHERE NMATRICULA = 3000001")),
              QStringList{"3|1"});
    EXPECT_EQ(Chave(QStringLiteral("CADSOCIAL-3")), QStringLiteral("3000001"));
    // The common sequence must stay at 6: drawing from both would leave a gap in it.
    EXPECT_EQ(Chave(QStringLiteral("CADSOCIAL")), QStringLiteral("6"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA, OCTET_LENGTH(FOTO1) > 0, FOTO2 IS NULL FROM FOTOS")),
              QStringList{"3000001|true|true"});
    // For this medicine the item code is simply the medicine's own code, 2. A product such as the
    // one in the next test gets a long code instead, 00100100001.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_ITEM, CD_MEDICAMENTO FROM CADSOCIAL_CONTINUO WHERE NMATRICULA = "
                                      "3000001")),
              QStringList{"2|2"});
}

// The fault is put in a companion's table, not the patient's own, so the save fails on the
// medicine. The patient row, the counter and the datasets must all go back with it, and a second
// save must then work without retyping.
TEST_F(PatientSave, AFailedSaveLeavesEveryDatasetAndTheCounterAsTheyWere)
{
    ExecutaComoDono(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'Item recusado pelo teste'"));
    ExecutaComoDono(QStringLiteral("GRANT USAGE ON EXCEPTION E_TESTE_RECUSA TO PUBLIC"));
    // The trigger fires on inserts alone, so the medicines already stored stay readable and the
    // screen opens as usual.
    ExecutaComoDono(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR CADSOCIAL_CONTINUO BEFORE INSERT AS BEGIN "
                                   "EXCEPTION E_TESTE_RECUSA; END"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(IncluiPaciente(QStringLiteral("RAQUEL DUARTE"), QStringLiteral("09/09/1999"),
                                           QStringLiteral("VERA DUARTE")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    ASSERT_TRUE(user->click(QStringLiteral("sbUso_Incluir")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Produto_Receita"));
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("ACIDO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPacUso"), QStringLiteral("DISC1")), QStringLiteral("ACIDO FOLICO 5MG"));

    // The message is searched for the exception's text rather than compared whole, since it may
    // carry more than that text.
    const QString mensagem = Salva();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Item recusado pelo teste"))) << mensagem.toStdString();
    // Nothing saved, the number given back, the entry on screen as typed.
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT NMATRICULA FROM CADSOCIAL WHERE NOME = 'RAQUEL DUARTE'")).isEmpty());
    EXPECT_EQ(Chave(QStringLiteral("CADSOCIAL")), QStringLiteral("6"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    // The datasets must be back at 0, not left on the 7 that was rolled back. The medicine's item
    // code was there before the save and has to survive it.
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPacUso"), QStringLiteral("NMATRICULA")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPacUso"), QStringLiteral("CD_ITEM")), QStringLiteral("00100100001"));

    // With the fault gone, the untouched entry is saved again. Getting 7 proves that the first
    // attempt gave its number back.
    ExecutaComoDono(QStringLiteral("DROP TRIGGER T_TESTE_RECUSA"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT P.NMATRICULA, U.CD_ITEM FROM CADSOCIAL P JOIN CADSOCIAL_CONTINUO U ON "
                                      "U.NMATRICULA = P.NMATRICULA WHERE P.NOME = 'RAQUEL DUARTE'")),
              QStringList{"7|00100100001"});
}

// The counterpart of the failed medicine: the photo is written after the patient is already saved,
// so its failure can't undo the patient. The screen has to remember that only the photo is still
// pending.
TEST_F(PatientSave, APhotoThatFailedAfterThePatientWasSavedIsSavedAloneNextTime)
{
    ExecutaFotosComoDono(QStringLiteral("CREATE EXCEPTION E_TESTE_FOTO 'Foto recusada pelo teste'"));
    ExecutaFotosComoDono(QStringLiteral("GRANT USAGE ON EXCEPTION E_TESTE_FOTO TO PUBLIC"));
    ExecutaFotosComoDono(QStringLiteral("CREATE TRIGGER T_TESTE_FOTO FOR FOTOS BEFORE INSERT AS BEGIN EXCEPTION "
                                        "E_TESTE_FOTO; END"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(IncluiPaciente(QStringLiteral("OTAVIO PRADO"), QStringLiteral("03/03/1983"),
                                           QStringLiteral("ELZA PRADO")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 5));
    ASSERT_TRUE(user->click(QStringLiteral("btnCarregarFoto1")));
    ASSERT_TRUE(user->upload(QStringLiteral("uplFoto"), QStringLiteral("foto.jpg"), Jpeg()));
    const QString recusa = Salva();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Foto recusada pelo teste"))) << recusa.toStdString();
    // Here the patient keeps number 7 despite the error message, while the photo table stays
    // empty.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA FROM CADSOCIAL WHERE NOME = 'OTAVIO PRADO'")),
              QStringList{"7"});
    EXPECT_TRUE(ConsultaFotos(QStringLiteral("SELECT NMATRICULA FROM FOTOS")).isEmpty());
    // Save remains available, or the user would have no way to send the pending photo again.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));

    ExecutaFotosComoDono(QStringLiteral("DROP TRIGGER T_TESTE_FOTO"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    // The retry must not insert the patient a second time or draw another number: one row by that
    // name, the photo under 7, and the counter still at 7.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM CADSOCIAL WHERE NOME = 'OTAVIO PRADO'")), QStringList{"1"});
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA FROM FOTOS")), QStringList{"7"});
    EXPECT_EQ(Chave(QStringLiteral("CADSOCIAL")), QStringLiteral("7"));
}

// Patient 1 is moved to 7, fails to move to 2, and then moves to 500. After each step the row
// counts under the current number are compared with those taken at the start.
TEST_F(PatientSave, ARenumberedPatientTakesEveryRowThatNamedItAlong)
{
    ExecutaFotosComoDono(QStringLiteral("INSERT INTO FOTOS (NMATRICULA, FOTO1, CENTER1) VALUES (1, X'%1', 'S')")
                             .arg(QString::fromLatin1(Jpeg().toHex())));
    Executa(QStringLiteral("INSERT INTO PSF_HISTORICO (ID_PSF_HISTORICO, NMATRICULA) VALUES (1, 1)"));
    // Gives one line per table, such as "PSF_HISTORICO|1". The number asked for is not part of the
    // line, so lists taken for different numbers can be compared directly. Households name the
    // patient in CD_RESPONSAVEL, and photos are read through their own connection helper.
    const auto referencias = [this](const QString &numero) {
        QStringList r;
        for (const char *tabela : {"CADSOCIAL_CADUNI", "CADSOCIAL_CONTINUO", "BS_DOADOR", "RECEITA", "PSF_HISTORICO"})
            r << Consulta(QStringLiteral("SELECT '%1', COUNT(*) FROM %1 WHERE NMATRICULA = %2")
                              .arg(QLatin1String(tabela), numero));
        r << Consulta(QStringLiteral("SELECT 'DOMICILIO', COUNT(*) FROM DOMICILIO WHERE CD_RESPONSAVEL = %1").arg(numero));
        r << ConsultaFotos(QStringLiteral("SELECT 'FOTOS', COUNT(*) FROM FOTOS WHERE NMATRICULA = %1").arg(numero));
        return r;
    };
    // Taken before the change, but after the photo and history rows above are inserted, so that
    // those two tables are covered with real rows.
    const QStringList antes = referencias(QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "1"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // F3 draws the next number of the register's sequence.
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbeNMATRICULA"), web::Key::F3));
    Responde(QStringLiteral("Deseja atualizar número do prontuário do paciente?"), QStringLiteral("Sim"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNMATRICULA")), QStringLiteral("7"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT 1 FROM CADSOCIAL WHERE NMATRICULA = 1")).isEmpty());
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA_ANT FROM CADSOCIAL WHERE NMATRICULA = 7")), QStringList{"1"});
    EXPECT_EQ(referencias(QStringLiteral("7")), antes);
    // The pattern finds a count that starts with a digit other than zero: "RECEITA|2" would match
    // and "RECEITA|0" does not. An empty result means nothing was left behind under number 1.
    EXPECT_EQ(referencias(QStringLiteral("1")).filter(QRegularExpression(QStringLiteral("\\|[1-9]"))), QStringList());

    // Another patient's number typed: refused, nothing moved; a free one typed: moved.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    DigitaESai(QStringLiteral("dbeNMATRICULA"), QStringLiteral("2"));
    // The wording of the refusal is not fixed here; what matters is that the save does not report
    // success and that both patients keep their rows.
    EXPECT_NE(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(referencias(QStringLiteral("7")), antes);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM CADSOCIAL WHERE NMATRICULA = 2")),
              QStringList{"ANA BEATRIZ DE OLIVEIRA"});
    // Typed without clicking btnAlterar again, because the refused save left the change open.
    DigitaESai(QStringLiteral("dbeNMATRICULA"), QStringLiteral("500"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    // NMATRICULA_ANT holds just the number before the last change: 7, no longer the original 1.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA_ANT FROM CADSOCIAL WHERE NMATRICULA = 500")),
              QStringList{"7"});
    EXPECT_EQ(referencias(QStringLiteral("500")), antes);
    // A single row with its CENTER1 flag intact shows that the photo was moved twice, from 1 to 7
    // to 500, and neither copied nor made again.
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA, CENTER1 FROM FOTOS")), QStringList{"500|S"});
}

TEST_F(PatientSave, DeleteTakesThePatientsOwnRowsOrRefusesOneOthersName)
{
    // These inserts give patient 2 a row in the tables that a delete should clear, including
    // charts in two units. Without them the zero counts at the end could hold with nothing
    // deleted.
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_CADUNI (NMATRICULA, CD_UNIDADE, USOMUN) VALUES (2, 1, 'HM-0002')"));
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_CADUNI (NMATRICULA, CD_UNIDADE, USOMUN) VALUES (2, 2, 'HP-0002')"));
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CD_MEDICAMENTO) VALUES (2, '1', 1)"));
    Executa(QStringLiteral("INSERT INTO PSF_HISTORICO (ID_PSF_HISTORICO, NMATRICULA) VALUES (1, 2)"));
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_HISTORICO (ID_CADSOCIAL_HISTORICO, NMATRICULA, NMATRICULA_ANTERIOR) "
                           "VALUES (1, 2, 99)"));
    ExecutaFotosComoDono(QStringLiteral("INSERT INTO FOTOS (NMATRICULA) VALUES (2)"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());

    // Patient 1 has prescriptions, is a donor and heads a household.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "1"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    // The refusal comes in place of the confirmation question, so the user isn't asked about a
    // delete that can't be done.
    Responde(QStringLiteral("Não é possível excluir: o paciente possui registros vinculados (receitas, doadores, "
                            "domicílios). Utilize a unificação."));
    // The patient's own medicines must also still be there: a refusal after part of the rows had
    // gone would leave the record damaged.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM CADSOCIAL_CONTINUO WHERE NMATRICULA = 1")), QStringList{"2"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM CADSOCIAL WHERE NMATRICULA = 1")), QStringList{"1"});

    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "2"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o paciente ANA BEATRIZ DE OLIVEIRA ?"), QStringLiteral("Sim"));
    for (const char *tabela : {"CADSOCIAL", "CADSOCIAL_CADUNI", "CADSOCIAL_CONTINUO", "PSF_HISTORICO", "CADSOCIAL_HISTORICO"})
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NMATRICULA = 2").arg(QLatin1String(tabela))),
                  QStringList{"0"})
            << tabela;
    // Patient 2's photo was the one row inserted, so the whole table must be empty.
    EXPECT_TRUE(ConsultaFotos(QStringLiteral("SELECT NMATRICULA FROM FOTOS")).isEmpty());
    // The search had narrowed the list to patient 2, so the list on screen is empty once that
    // patient is gone.
    EXPECT_TRUE(Matriculas().isEmpty());
}

// The patient dataset in the data module is shared between screens. Here it is left in the middle
// of a change, the patient screen is used over it, and afterwards the record, its state and its
// pending changes must be as before.
TEST_F(PatientSave, TheScreenGivesTheSharedPatientRecordBackAsItFoundIt)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // A requisition holds patient 3 with a change typed and not saved.
    const auto retrato = [this] {
        QString r;
        NaSessao([&] {
            data::ClientDataSet &p = *dm()->cdsPaciente;
            // The picture is number, name, dataset state and count of changes. Comparing the last
            // two catches a record that was loaded again with the right values but lost its edit.
            // A closed dataset gives "-" for the texts and -1 for the count.
            r = QStringLiteral("%1|%2|%3|%4")
                    .arg(p.isActive() ? p.fieldByName(QStringLiteral("NMATRICULA"))->asString() : QStringLiteral("-"))
                    .arg(p.isActive() ? p.fieldByName(QStringLiteral("NOME"))->asString() : QStringLiteral("-"))
                    .arg(int(p.state()))
                    .arg(p.isActive() ? p.changeCount() : -1);
        });
        return r;
    };
    NaSessao([] {
        data::ClientDataSet &p = *dm()->cdsPaciente;
        // Patient 3 is loaded, put in edit and renamed without a post or a save, so the new name
        // exists only in memory.
        dm()->Carrega(p, TCadsocial::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("NMATRICULA"), 3}});
        p.edit();
        p.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("PEDRO HENRIQUE SANTOS JUNIOR"));
    });
    const QString antes = retrato();
    // Makes sure the setup took hold. Otherwise two pictures of a closed dataset would be equal
    // and the final comparison would prove nothing.
    ASSERT_TRUE(antes.startsWith(QStringLiteral("3|PEDRO HENRIQUE SANTOS JUNIOR|")));

    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Pacientes")));
    // The steps from here cover a search, a change that is saved, and an insertion that is
    // cancelled, so the shared dataset is put to different uses before the screen closes.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
    DigitaESai(QStringLiteral("dbeCOMPLEMENTO"), QStringLiteral("APTO 12"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_FALSE(user->click(QStringLiteral("btnSair"))) << "inserting: Sair is off";
    // Cancelling ends the insertion, which is what makes Sair work on the next line.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));

    EXPECT_EQ(retrato(), antes);
    // Saving patient 5 must not carry along the name pending for patient 3, so the table still has
    // it without "JUNIOR".
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM CADSOCIAL WHERE NMATRICULA = 3")),
              QStringList{"PEDRO HENRIQUE SANTOS"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COMPLEMENTO FROM CADSOCIAL WHERE NMATRICULA = 5")), QStringList{"APTO 12"});
}

} // namespace
} // namespace shelltest
