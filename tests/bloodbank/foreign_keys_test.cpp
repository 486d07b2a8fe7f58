// A reference row, a staff member or a donor that bags, requisitions, their lines or
// donations still name cannot be deleted: the save is refused with the translated message
// and the row stays. A row nothing names goes.

#include "banco_sangue_fixture.h"

#include "tables/u_classe_Bs_aborh.h"
#include "tables/u_classe_Bs_origem.h"
#include "tables/u_classe_Bs_tipo_atendimento.h"
#include "tables/u_classe_Bs_tipo_cirurgia.h"
#include "tables/u_classe_Bs_tipo_componente.h"
#include "tables/u_classe_Bs_tipo_exclusao.h"
#include "tables/u_classe_Bs_tipo_requisicao.h"
#include "tables/u_classe_bs_doador.h"
#include "tables/u_classe_bs_motivo_exclusao.h"
#include "tables/u_classe_cadfunc.h"

namespace bstest {
namespace {

class ForeignKeys : public BancoSangueTest {
protected:
    void SetUp() override
    {
        BancoSangueTest::SetUp();
        // Beside the demo's bags and the demo donor's donations: a requisition naming its
        // types and staff, a component line and a bag line naming the others.
        Executa(QStringLiteral(
            "INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, CD_TIPO_REQUISICAO, CD_TIPO_ATENDIMENTO, "
            "CD_TIPO_CIRURGIA, CD_FUNC_ENTREGOU, CD_FUNC_RECEBEU, CD_ABORH, NMATRICULA) "
            "VALUES (1, 2, 1, 2, 1, 1, 1, 'XX', 999999)"));
        Executa(QStringLiteral("INSERT INTO BS_REQ_COMPONENTE (CD_UNIDADE, CD_REQUISICAO, CD_TIPO_COMPONENTE, QTD) "
                               "VALUES (1, 2, 'CPAF', 1)"));
        Executa(QStringLiteral(
            "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, CD_FUNC_PREPARO, CD_TIPO_EXCLUSAO, "
            "CD_MOTIVO_EXCLUSAO) VALUES (1, 2, 'B0000000003', 2, 2, 3)"));
    }
};

// The requisition's blood type and patient number are not checked (see the schema): the
// set-up above stores codes that exist nowhere.
TEST_F(ForeignKeys, ARowStillNamedIsNotDeleted)
{
    struct Caso {
        Conjunto cds;
        const TClasse_Base *classe;
        const char *tabela;
        const char *chave;
        QVariant valor;
    };
    const Caso casos[] = {
        {&TdmBS::cdsOrigem, &TBs_origem::Class(), "BS_ORIGEM", "CD_ORIGEM", 1}, // bags
        {&TdmBS::cdsAborh, &TBs_aborh::Class(), "BS_ABORH", "CD_ABORH", "O+"},  // a bag
        {&TdmBS::cdsTpCompo, &TBs_tipo_componente::Class(), "BS_TIPO_COMPONENTE", "CD_TIPO_COMPONENTE", "CH"},
        {&TdmBS::cdsTpCompo, &TBs_tipo_componente::Class(), "BS_TIPO_COMPONENTE", "CD_TIPO_COMPONENTE", "CPAF"},
        {&TdmBS::cdsDoador, &TBs_doador::Class(), "BS_DOADOR", "CD_DOADOR", 1}, // the donation
        {&TdmBS::cdsTpReq, &TBs_tipo_requisicao::Class(), "BS_TIPO_REQUISICAO", "CD_TIPO_REQUISICAO", 1},
        {&TdmBS::cdsTpAte, &TBs_tipo_atendimento::Class(), "BS_TIPO_ATENDIMENTO", "CD_TIPO_ATENDIMENTO", 2},
        {&TdmBS::cdsTpCiru, &TBs_tipo_cirurgia::Class(), "BS_TIPO_CIRURGIA", "CD_TIPO_CIRURGIA", 1},
        {&TdmBS::cdsFunc, &TCadfunc::Class(), "CADFUNC", "CD_FUNC", 1}, // the requisition
        {&TdmBS::cdsFunc, &TCadfunc::Class(), "CADFUNC", "CD_FUNC", 2}, // the bag line
        {&TdmBS::cdsTpExc, &TBs_tipo_exclusao::Class(), "BS_TIPO_EXCLUSAO", "CD_TIPO_EXCLUSAO", 2},
        {&TdmBS::cdsMotivo, &TBs_motivo_exclusao::Class(), "BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO", 3},
    };
    for (const Caso &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        const QString caso = QString::fromLatin1(c.tabela) + u' ' + c.valor.toString();
        EXPECT_EQ(Exclui(c.cds, *c.classe, {{chave, c.valor}}), 1) << caso.toStdString();
        const QString mensagens = NovasMensagens().join(u'\n');
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Existem outros registros que dependem")))
            << caso.toStdString() << ": " << mensagens.toStdString();
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                               .arg(QString::fromLatin1(c.tabela), chave, c.valor.toString())),
                  QStringList{"1"})
            << caso.toStdString();
    }
}

TEST_F(ForeignKeys, ARowNothingNamesIsDeleted)
{
    struct Caso {
        Conjunto cds;
        const TClasse_Base *classe;
        const char *tabela;
        const char *chave;
        QVariant valor;
    };
    const Caso casos[] = {
        {&TdmBS::cdsOrigem, &TBs_origem::Class(), "BS_ORIGEM", "CD_ORIGEM", 2}, // its bag moved first
        {&TdmBS::cdsAborh, &TBs_aborh::Class(), "BS_ABORH", "CD_ABORH", "AB-"},
        {&TdmBS::cdsTpCompo, &TBs_tipo_componente::Class(), "BS_TIPO_COMPONENTE", "CD_TIPO_COMPONENTE", "CP"},
        {&TdmBS::cdsTpAte, &TBs_tipo_atendimento::Class(), "BS_TIPO_ATENDIMENTO", "CD_TIPO_ATENDIMENTO", 1},
    };
    Executa(QStringLiteral("UPDATE BS_BOLSA SET CD_ORIGEM = 1 WHERE CD_ORIGEM = 2"));
    for (const Caso &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        const QString caso = QString::fromLatin1(c.tabela) + u' ' + c.valor.toString();
        EXPECT_EQ(Exclui(c.cds, *c.classe, {{chave, c.valor}}), 0) << caso.toStdString();
        EXPECT_TRUE(NovasMensagens().isEmpty()) << caso.toStdString();
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                               .arg(QString::fromLatin1(c.tabela), chave, c.valor.toString())),
                  QStringList{"0"})
            << caso.toStdString();
    }
}

} // namespace
} // namespace bstest
