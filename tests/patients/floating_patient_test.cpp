// The floating-patient screen through the test driver: numbers above a million (F3's
// number kept, the next new one after it), the search that lists floating patients only,
// the save's checks in order, the street's postal code and house-number range, the
// duplicate hints without "Importar" while a requisition holds the patient record, the
// move to the resident register, and the delete refused while other records name the
// patient.

#include "tela_paciente_fixture.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_fonetica.h"
#include "core/shell/u_registro_telas.h"
#include "platform/data/clientdataset.h"
#include "tables/u_classe_cadsocial.h"

namespace shelltest {
namespace {

class FloatingPatient : public TelaPaciente {
protected:
    void SetUp() override
    {
        TelaPaciente::SetUp();
        // A visitor registered already.
        Executa(QStringLiteral(
            "INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, MAE, ATIVO, "
            "ESUS_SITUACAO, FLG_FLUTUANTE) VALUES (1000050, 'RAIMUNDO VIAJANTE', 'RAIMUNDOVIAJANTE', 'M', "
            "'1960-05-05', 'JOANA VIAJANTE', 'T', 'S', 'T')"));
    }
    void AbreFlutuantes(qint64 Tag = 0)
    {
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
        ASSERT_NO_FATAL_FAILURE(
            Abre(QStringLiteral("TfrmPaciente_Flutuante"), Tag, QStringLiteral("frmPaciente_Flutuante")));
    }
    void PesquisaNumero(const QString &Numero)
    {
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
        ASSERT_TRUE(user->type(QStringLiteral("edNome"), QString()));
        ASSERT_TRUE(user->type(QStringLiteral("edPaciente"), Numero));
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    }
    // "Inserir", then name, sex and birth date.
    void Inclui(const QString &Nome)
    {
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        DigitaESai(QStringLiteral("dbeNOME"), Nome);
        ASSERT_TRUE(user->pick(QStringLiteral("dbcSEXO"), QStringLiteral("Feminino")));
        DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("03/04/1990"));
    }
};

TEST_F(FloatingPatient, NumbersAboveAMillionAndTheSavesChecksInOrder)
{
    ASSERT_NO_FATAL_FAILURE(AbreFlutuantes());
    EXPECT_EQ(Legendas(), QStringList());
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    EXPECT_EQ(Legendas(), QStringList());
    // Name first, even with sex and birth date missing too; then sex; then the date.
    const struct {
        const char *aviso, *foco;
        std::function<void()> corrige;
    } passos[] = {
        {"O nome do paciente é obrigatório!", "dbeNOME",
         [this] { DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("ANA VISITANTE")); }},
        {"O sexo do paciente é obrigatório!", "dbcSEXO",
         [this] { ASSERT_TRUE(user->pick(QStringLiteral("dbcSEXO"), QStringLiteral("Feminino"))); }},
        {"A data de nascimento do paciente é obrigatória!", "dbeDATANASCIMENTO",
         [this] {
             // A birth 101 years ago is told and the date stays for the user to mend.
             DigitaESai(QStringLiteral("dbeDATANASCIMENTO"),
                        QDate::currentDate().addYears(-101).toString(u"dd/MM/yyyy"));
             Responde(QStringLiteral("Verifique a data de nascimento do paciente! Idade: 101 anos"));
             DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("03/04/1990"));
         }},
    };
    for (const auto &p : passos) {
        EXPECT_EQ(Salva(), QString::fromUtf8(p.aviso));
        EXPECT_EQ(user->focused(), QLatin1String(p.foco));
        p.corrige();
    }
    // The mother is asked for ("X" for the floating screen); Salva goes on.
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));

    // F3 draws the next number at once; the save keeps it; the next new one follows it.
    ASSERT_NO_FATAL_FAILURE(Inclui(QStringLiteral("BIA VISITANTE")));
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbeNMATRICULA"), web::Key::F3));
    Responde(QStringLiteral("Deseja atualizar número do prontuário do paciente?"), QStringLiteral("Sim"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    ASSERT_NO_FATAL_FAILURE(Inclui(QStringLiteral("CARLA VISITANTE")));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA, NOME, FLG_FLUTUANTE, CD_UNIDADE_ORIGEM FROM CADSOCIAL WHERE "
                                      "NOME LIKE '%VISITANTE' ORDER BY NMATRICULA")),
              (QStringList{"1000001|ANA VISITANTE|T|1", "1000002|BIA VISITANTE|T|1", "1000003|CARLA VISITANTE|T|1"}));
}

TEST_F(FloatingPatient, TheSearchListsFloatingPatientsOnly)
{
    ASSERT_NO_FATAL_FAILURE(AbreFlutuantes());
    // A resident's number lists nothing; a bad number is refused before any query.
    ASSERT_NO_FATAL_FAILURE(PesquisaNumero(QStringLiteral("5")));
    EXPECT_TRUE(Lista().isEmpty());
    ASSERT_NO_FATAL_FAILURE(PesquisaNumero(QStringLiteral("5X")));
    Responde(QStringLiteral("Nº de matrícula/prontuário inválido!"));
    ASSERT_NO_FATAL_FAILURE(PesquisaNumero(QStringLiteral("1000050")));
    ASSERT_EQ(Lista().size(), 1);
    EXPECT_TRUE(Lista().first().startsWith(QStringLiteral("1000050|RAIMUNDO VIAJANTE|")));
    ASSERT_NO_FATAL_FAILURE(PesquisaNumero(QString()));
    Responde(QStringLiteral("Preencha pelo menos um parâmetro para a pesquisa!"));
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("RAIM")));
    EXPECT_EQ(Lista().size(), 1);
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("TEREZA")));
    EXPECT_TRUE(Lista().isEmpty());
}

// A code of eight characters is made from a postal code and gives it; seven or nine do
// not. A street with a first house number checks the numbers typed.
TEST_F(FloatingPatient, TheStreetGivesItsAddressAndItsNumbers)
{
    for (const char *codigo : {"1234567", "12345678", "123456789"})
        Executa(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, NOME, CEP, CD_MUNICIPIO, NR_INI) VALUES (%1, 'RUA "
                               "%1', '11111-111', '3509502', 10)")
                    .arg(QLatin1String(codigo)));
    ASSERT_NO_FATAL_FAILURE(AbreFlutuantes());
    ASSERT_NO_FATAL_FAILURE(Inclui(QStringLiteral("ANA VISITANTE")));
    const struct {
        const char *codigo, *cep;
    } casos[] = {{"1234567", "11111-111"}, {"12345678", "12345-678"}, {"123456789", "11111-111"}};
    for (const auto &c : casos) {
        DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QLatin1String(c.codigo));
        EXPECT_EQ(Campo(QStringLiteral("CEP")), QLatin1String(c.cep)) << c.codigo;
        EXPECT_EQ(Campo(QStringLiteral("ENDERECO")), QStringLiteral("RUA ") + QLatin1String(c.codigo));
    }
    Mensagens();
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("5"));
    EXPECT_EQ(Mensagens(),
              QStringList{"Número está fora da faixa permitida para esse logradouro!\r\rFaixa: 10 à 99999"});
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNUMERO"));
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("10"));
    EXPECT_EQ(Mensagens(), QStringList());
    // A phone too short to dial is cleared, in the browser too.
    DigitaESai(QStringLiteral("dbeCELULAR"), QStringLiteral("1234567"));
    EXPECT_EQ(Campo(QStringLiteral("CELULAR")), QString());
    EXPECT_EQ(user->text(QStringLiteral("dbeCELULAR")), QString());
}

// The hints show the look-alikes without "Importar": the viewer's import writes into the
// patient record, which a requisition holds in edit meanwhile, never into this screen's.
TEST_F(FloatingPatient, TheHintsOfferNoImportEvenWhileARequisitionHoldsThePatientRecord)
{
    Executa(QStringLiteral("UPDATE CADSOCIAL SET FLG_FLUTUANTE = 'T' WHERE NMATRICULA IN (5, 6)"));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    NaSessao([] {
        data::ClientDataSet &p = *dm()->cdsPaciente;
        dm()->Carrega(p, TCadsocial::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("NMATRICULA"), 3}});
        p.edit();
    });
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmPaciente_Flutuante"), 1, QStringLiteral("frmPaciente_Flutuante")));
    ASSERT_EQ(user->focused(), QStringLiteral("dbeNOME")) << "Tag 1 opens into an insert";
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("THEREZA CRISTINA DE SOUSA"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmMostra_Pacientes_Encontrados"));
    EXPECT_EQ(user->text(QStringLiteral("frmMostra_Pacientes_Encontrados")),
              QStringLiteral("Paciente(s) encontrado(s) com o mesmo Nome"));
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnImportar")));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("3"));
}

TEST_F(FloatingPatient, AMovedPatientLeavesTheListAndAReferencedOneIsNotDeleted)
{
    ASSERT_NO_FATAL_FAILURE(AbreFlutuantes());
    ASSERT_NO_FATAL_FAILURE(PesquisaNumero(QStringLiteral("1000050")));
    // A prescription names the visitor: the delete is refused before anything is written.
    Executa(QStringLiteral("INSERT INTO RECEITA (ID_RECEITA, NMATRICULA) VALUES (900, 1000050)"));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Não é possível excluir: o paciente possui registros vinculados (receitas). Utilize a "
                            "unificação."));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM CADSOCIAL WHERE NMATRICULA = 1000050")), QStringList{"1"});

    // To the resident register: the patient screen opens it, saves it resident and closes.
    ASSERT_TRUE(user->click(QStringLiteral("btnPaciente")));
    Responde(QStringLiteral("Deseja remanejar esse paciente flutuante para o cadastro de pacientes do sistema?"),
             QStringLiteral("Sim"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPaciente"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPaciente_Flutuante"));
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_EQ(Consulta(QStringLiteral("SELECT FLG_FLUTUANTE FROM CADSOCIAL WHERE NMATRICULA = 1000050")),
              QStringList{"F"});

    // A visitor nothing names goes.
    Executa(QStringLiteral("UPDATE CADSOCIAL SET FLG_FLUTUANTE = 'T' WHERE NMATRICULA = 1000050"));
    Executa(QStringLiteral("DELETE FROM RECEITA WHERE ID_RECEITA = 900"));
    ASSERT_NO_FATAL_FAILURE(PesquisaNumero(QStringLiteral("1000050")));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o paciente RAIMUNDO VIAJANTE ?"), QStringLiteral("Sim"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM CADSOCIAL WHERE NMATRICULA = 1000050")), QStringList{"0"});
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

// The default run's floating patients and its person registered twice, with their rows.
class DemoUnificacao : public TelaPaciente {
protected:
    QStringList Demonstracao() const override
    {
        return TelaPaciente::Demonstracao() << QStringLiteral("db/demo/27-flutuantes-unificacao.sql");
    }
};

TEST_F(DemoUnificacao, TheDemosRowsAreAsTheScreensWriteThemAndItsDuplicatesMerge)
{
    for (const char *tabela : {"CADSOCIAL", "BS_DOADOR"})
        for (const QString &linha :
             Consulta(QStringLiteral("SELECT NOME, NOME_FONETICO FROM %1").arg(QLatin1String(tabela))))
            EXPECT_EQ(linha.section(u'|', 1), Fonetica(linha.section(u'|', 0, 0), false)) << linha.toStdString();
    EXPECT_EQ(Consulta(QStringLiteral(
                  "SELECT NMATRICULA FROM CADSOCIAL WHERE FLG_FLUTUANTE = 'T' AND NMATRICULA > 1000000 ORDER BY 1")),
              (QStringList{"1000001", "1000002"}));

    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    NaSessao([] {
        MostraTelaModal(QStringLiteral("TfrmUnifica_Pacientes"), 9, QString(), [](web::Form &tela) {
            DefineTextoTela(tela, QStringLiteral("edDe"), QStringLiteral("6"));
            DefineTextoTela(tela, QStringLiteral("edPara"), QStringLiteral("5"));
        });
    });
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    Responde(QStringLiteral("Deseja realmente unificar os registros informados?"), QStringLiteral("Sim"));
    Responde(QStringLiteral("Unificação realizada com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_REQUISICAO FROM BS_REQUISICAO WHERE NMATRICULA = 5")),
              QStringList{"2|1"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_DOADOR FROM BS_DOADOR WHERE NMATRICULA = 5")), QStringList{"2"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM FICHAATENDIMENTO WHERE NMATRICULA = 5")), QStringList{"3"});
    EXPECT_EQ(
        Consulta(QStringLiteral("SELECT CD_UNIDADE, USOMUN FROM CADSOCIAL_CADUNI WHERE NMATRICULA = 5 ORDER BY 1")),
        (QStringList{"1|HM-0005", "2|HP-0612"}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_ITEM FROM CADSOCIAL_CONTINUO WHERE NMATRICULA = 5 ORDER BY 1")),
              (QStringList{"00100100002", "1"}));
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT 1 FROM CADSOCIAL WHERE NMATRICULA = 6")).isEmpty());
}

} // namespace
} // namespace shelltest
