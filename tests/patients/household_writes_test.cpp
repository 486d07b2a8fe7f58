// The household register's writes in the administrator's session, on the datasets the
// screen uses (Tdm.cdsFamilia, a member list of kind 16, a patient dataset of the screen's
// own): a save rewrites the kept members and moves the removed ones out, a move and a new
// household take their members along in the same transaction (its household look-ups
// inside it, so nothing waits on the session's own lock), a failure in the middle of the
// member loop leaves every row as it was, the delete leaves each member an address to
// update, and the patient another screen holds in Tdm.cdsPaciente is never touched.

#include "tela_domicilio_fixture.h"

#include "core/data/u_dm_principal.h"
#include "patients/u_gravacao_domicilio.h"
#include "platform/data/clientdataset.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_domicilio.h"

#include <QDate>

namespace shelltest {
namespace {

const QString Colunas = QStringLiteral("SEGMENTO, AREA, MICROAREA, FAMILIA, CD_LOGRADOURO, ENDERECO, NUMERO, "
                                       "CD_BAIRRO, CD_MUNICIPIO, CEP, FONE, ESUS_RESP_FAMILIA, ESUS_SITUACAO, ATIVO");
const QString Exc = QStringLiteral("SEGMENTO_EXC, AREA_EXC, MICROAREA_EXC, FAMILIA_EXC, ESUS_SITUACAO, DTMUDANCA");

class HouseholdWrites : public TelaDomicilio {
protected:
    void SetUp() override
    {
        TelaDomicilio::SetUp();
        CriaFamilia(QStringLiteral("0001"), 101, 3);
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
        NaSessao([this] {
            m_membros = dm()->create<data::ClientDataSet>(QStringLiteral("cdsMembrosTeste"));
            m_paciente = dm()->CriaPacienteDaTela(*dm(), QStringLiteral("cdsPacienteTeste"));
        });
    }

    // Loads family Familia of micro-area "02" with its members, lets Prepara change them (the
    // household left editing is posted), then saves (or deletes) as the screen does; the
    // number of errors.
    int Escreve(const QString &Familia,
                const std::function<void(data::ClientDataSet &Familia, data::ClientDataSet &Membros)> &Prepara,
                bool Exclui = false)
    {
        int erros = -1;
        NaSessao([&] {
            Tdm &d = *dm();
            const QVariantMap setor = TSetorFamilia{"01", "0001", "02", Familia}.Parametros();
            d.Carrega(*d.cdsFamilia, TDomicilio::Class().Get_SQL(TipoSQL::PorChave), setor);
            d.Carrega(*m_membros, TCadsocial::Class().Get_SQL(16), setor);
            Prepara(*d.cdsFamilia, *m_membros);
            if (d.cdsFamilia->isEditing())
                d.cdsFamilia->post();
            TGravacaoDomicilio gravacao(*d.cdsFamilia, *m_membros, *m_paciente);
            erros = Exclui ? gravacao.Exclui() : gravacao.Grava();
        });
        return erros;
    }

    static void Marca(data::ClientDataSet &Membros, int Matricula, const char *Coluna, const char *Valor)
    {
        ASSERT_TRUE(Membros.locate(QStringLiteral("NMATRICULA"), Matricula));
        Membros.edit();
        Membros.fieldByName(QLatin1String(Coluna))->setValue(QLatin1String(Valor));
        Membros.post();
    }

    static void Setor(data::ClientDataSet &Familia, const char *Microarea, const char *Codigo)
    {
        Familia.edit();
        Familia.fieldByName(QStringLiteral("MICROAREA"))->setValue(QLatin1String(Microarea));
        Familia.fieldByName(QStringLiteral("FAMILIA"))->setValue(QLatin1String(Codigo));
    }

    data::ClientDataSet *m_membros = nullptr;
    data::ClientDataSet *m_paciente = nullptr;
};

TEST_F(HouseholdWrites, SaveRewritesKeptMembersAndMovesRemovedOnesOutKeepingTheirAddress)
{
    ASSERT_EQ(Escreve(QStringLiteral("0001"),
                      [](data::ClientDataSet &familia, data::ClientDataSet &membros) {
                          familia.edit();
                          familia.fieldByName(QStringLiteral("NUMERO"))->setValue(QStringLiteral("125"));
                          Marca(membros, 101, "ESUS_RESP_FAMILIA", "N");
                          Marca(membros, 102, "ESUS_RESP_FAMILIA", "S");
                          Marca(membros, 103, "EXCLUIR", "S");
                      }),
              0);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const struct {
        int matricula;
        QString colunas, esperado;
    } casos[] = {
        {101, Colunas, "01|0001|02|0001|1|RUA DAS FLORES|125|00001|3509502|13015-000|(19)3232-0000|N|S|T"},
        {102, Colunas, "01|0001|02|0001|1|RUA DAS FLORES|125|00001|3509502|13015-000|(19)3232-0000|S|S|T"},
        {101, Exc, "<null>|<null>|<null>|<null>|S|<null>"},
        // Removed: its codes kept aside, moved out today, its own address left as it was.
        {103, Colunas, "<null>|<null>|<null>|<null>|2|RUA VELHA|103|00002|3509502|13000-111|(19)9999-0000|<null>|M|T"},
        {103, Exc, "01|0001|02|0001|M|" + hoje},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Paciente(c.matricula, c.colunas), c.esperado) << c.matricula;
    EXPECT_EQ(Domicilio(QStringLiteral("0001"), QStringLiteral("NUMERO, CD_RESPONSAVEL")), QStringLiteral("125|102"));
    // The members' saves are the patient provider's: the sector history of those whose
    // address changed.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA, ENDERECO FROM PSF_HISTORICO ORDER BY 1")),
              (QStringList{QStringLiteral("101|RUA VELHA"), QStringLiteral("102|RUA VELHA")}));
}

TEST_F(HouseholdWrites, AHouseholdWithoutPhoneOrCepLeavesTheMembersTheirOwn)
{
    Executa(QStringLiteral("UPDATE DOMICILIO SET FONE = NULL, CEP = ' ' WHERE FAMILIA = '0001'"));
    ASSERT_EQ(Escreve(QStringLiteral("0001"), [](data::ClientDataSet &, data::ClientDataSet &) {}), 0);
    EXPECT_EQ(Paciente(102, QStringLiteral("ENDERECO, CEP, FONE")),
              QStringLiteral("RUA DAS FLORES|13000-111|(19)9999-0000"));
}

// A move changes the household's key and every member's codes in one transaction: the
// patient provider's household look-up sees the moved household, so no second row is made
// and nothing waits on the session's own lock; the responsible person is set for the new codes.
TEST_F(HouseholdWrites, AMoveRewritesEveryMemberUnderTheNewCodes)
{
    ASSERT_EQ(Escreve(QStringLiteral("0001"), [](data::ClientDataSet &familia,
                                                 data::ClientDataSet &) { Setor(familia, "05", "0009"); }),
              0);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT MICROAREA, FAMILIA, CD_RESPONSAVEL FROM DOMICILIO WHERE AREA = '0001' "
                                      "AND SEGMENTO = '01' ORDER BY 1")),
              (QStringList{QStringLiteral("01|0001|1"), QStringLiteral("05|0009|101")}));
    for (int n : {101, 102, 103})
        EXPECT_EQ(Paciente(n, QStringLiteral("MICROAREA, FAMILIA, ESUS_SITUACAO")), QStringLiteral("05|0009|S")) << n;
}

TEST_F(HouseholdWrites, ANewHouseholdTakesItsMembersAndItsResponsiblePerson)
{
    ASSERT_EQ(Escreve(QStringLiteral("0001"),
                      [](data::ClientDataSet &familia, data::ClientDataSet &) {
                          // The members of family 1 picked for a new household.
                          Tdm &d = *dm();
                          d.Carrega(familia, TDomicilio::Class().Get_SQL(TipoSQL::Vazio));
                          familia.append();
                          const struct {
                              const char *coluna, *valor;
                          } valores[] = {{"SEGMENTO", "01"},        {"AREA", "0001"},        {"MICROAREA", "03"},
                                         {"FAMILIA", "0007"},       {"ENDERECO", "RUA NOVA"}, {"NUMERO", "7"},
                                         {"CD_BAIRRO", "00003"},    {"CD_MUNICIPIO", "3509502"}};
                          for (const auto &v : valores)
                              familia.fieldByName(QLatin1String(v.coluna))->setValue(QLatin1String(v.valor));
                      }),
              0);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*), MAX(CD_RESPONSAVEL) FROM DOMICILIO WHERE MICROAREA = '03'")),
              QStringList{QStringLiteral("1|101")});
    EXPECT_EQ(Paciente(103, QStringLiteral("MICROAREA, FAMILIA, ENDERECO, NUMERO, CD_BAIRRO")),
              QStringLiteral("03|0007|RUA NOVA|7|00003"));
}

// A member the database refuses in the middle of the loop undoes the household's move and the
// members already written; the household stays on screen as it was, its change pending.
TEST_F(HouseholdWrites, AFailingMemberLeavesTheHouseholdAndEveryMemberUnchanged)
{
    CriaExcecao(QStringLiteral("E_TESTE_RECUSA"), QStringLiteral("Membro recusado pelo teste"));
    ExecutaComoDono(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR CADSOCIAL BEFORE UPDATE AS BEGIN IF "
                                   "(OLD.NMATRICULA = 103) THEN EXCEPTION E_TESTE_RECUSA; END"));
    const auto tudo = [this] {
        return Consulta(QStringLiteral("SELECT * FROM DOMICILIO ORDER BY MICROAREA")) +
            Consulta(QStringLiteral("SELECT * FROM CADSOCIAL WHERE NMATRICULA BETWEEN 101 AND 103 ORDER BY 1")) +
            Consulta(QStringLiteral("SELECT COUNT(*) FROM PSF_HISTORICO"));
    };
    const QStringList antes = tudo();
    for (bool exclui : {false, true}) {
        NovasMensagens();
        EXPECT_NE(Escreve(QStringLiteral("0001"),
                          [exclui](data::ClientDataSet &familia, data::ClientDataSet &) {
                              if (!exclui)
                                  Setor(familia, "05", "0009");
                          },
                          exclui),
                  0);
        EXPECT_EQ(NovasMensagens(), QStringList{QStringLiteral("Membro recusado pelo teste")});
        EXPECT_EQ(tudo(), antes);
        NaSessao([&] {
            data::ClientDataSet &familia = *dm()->cdsFamilia;
            ASSERT_EQ(familia.recordCount(), 1);
            // Saving: the move still to be saved; deleting: nothing of the delete is left.
            EXPECT_EQ(familia.changeCount(), exclui ? 0 : 1);
            EXPECT_FALSE(m_paciente->isActive());
        });
    }
}

TEST_F(HouseholdWrites, DeleteLeavesEachMemberAnAddressToUpdateAndDeletesHouseholdsWithoutMembersToo)
{
    const QString endereco = QStringLiteral("RUA DOUTOR JOAQUIM DE OLIVEIRA FERNANDES");
    Executa(QStringLiteral("UPDATE DOMICILIO SET ENDERECO = :E WHERE FAMILIA = '0001'"),
            {{QStringLiteral("E"), endereco}});
    Executa(QStringLiteral("INSERT INTO DOMICILIO (SEGMENTO, AREA, MICROAREA, FAMILIA) VALUES ('01', '0001', '02', "
                           "'0002')"));
    for (const char *familia : {"0001", "0002"})
        ASSERT_EQ(Escreve(QLatin1String(familia), [](data::ClientDataSet &, data::ClientDataSet &) {}, true), 0);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM DOMICILIO WHERE MICROAREA = '02'")),
              QStringList{QStringLiteral("0")});
    const QString atualizar = (QStringLiteral("[ATUALIZAR] ") + endereco + QStringLiteral(" 123")).left(50);
    ASSERT_EQ(atualizar.size(), 50);
    for (int n : {101, 102, 103})
        EXPECT_EQ(Paciente(n, Colunas),
                  QStringLiteral("<null>|<null>|<null>|<null>|<null>|%1|<null>|<null>|<null>|<null>|<null>|<null>|S|T")
                      .arg(atualizar))
            << n;
}

TEST_F(HouseholdWrites, ThePatientAnotherScreenHoldsIsLeftAsItWas)
{
    QString antes;
    NaSessao([&] {
        Tdm &d = *dm();
        d.Carrega(*d.cdsPaciente, TCadsocial::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("NMATRICULA"), 102}});
        d.cdsPaciente->edit();
        d.cdsPaciente->fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("MEMBRO DOIS"));
    });
    ASSERT_EQ(Escreve(QStringLiteral("0001"), [](data::ClientDataSet &familia,
                                                 data::ClientDataSet &) { Setor(familia, "05", "0009"); }),
              0);
    NaSessao([&] {
        data::ClientDataSet &paciente = *dm()->cdsPaciente;
        EXPECT_TRUE(paciente.isEditing());
        EXPECT_EQ(paciente.fieldByName(QStringLiteral("NMATRICULA"))->asInteger(), 102);
        EXPECT_EQ(paciente.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("MEMBRO DOIS"));
        EXPECT_EQ(paciente.fieldByName(QStringLiteral("MICROAREA"))->asString(), QStringLiteral("02"));
    });
}

} // namespace
} // namespace shelltest
