// The session's blood-bank data module: where the session makes it, the components the
// screens reach by name, the handlers the core gives them, the new-record defaults, the
// donor's phonetic key and the staff dataset.

#include "banco_sangue_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_aborh.h"
#include "tables/u_classe_Bs_bolsa.h"
#include "tables/u_classe_Bs_origem.h"
#include "tables/u_classe_Bs_requisicao.h"
#include "tables/u_classe_Bs_tipo_atendimento.h"
#include "tables/u_classe_Bs_tipo_cirurgia.h"
#include "tables/u_classe_Bs_tipo_componente.h"
#include "tables/u_classe_Bs_tipo_exclusao.h"
#include "tables/u_classe_Bs_tipo_requisicao.h"
#include "tables/u_classe_bs_doacao.h"
#include "tables/u_classe_bs_doador.h"
#include "tables/u_classe_bs_motivo_exclusao.h"
#include "tables/u_classe_cadfunc.h"

#include <QDate>

namespace bstest {
namespace {

using DataModule = BancoSangueTest;

const char *const Tabelas[] = {"Aborh", "Bolsa", "Doacao", "Doador",  "Motivo", "Origem", "Req", "ReqC",
                               "ReqB",  "TpAte", "TpCiru", "TpCompo", "TpExc",  "TpReq",  "Func"};

// Fourth of the session's data modules (after the image lists, the connection's user and
// the lists, before the grid helper and the main data module), on the main connection.
TEST_F(DataModule, TheSessionMakesItFourthOnTheMainConnection)
{
    QStringList modulos;
    bool mesmaConexao = false;
    NaSessao([&] {
        for (base::Component *c : uMM()->components())
            if (dynamic_cast<web::Module *>(c))
                modulos << c->name();
        mesmaConexao = dmBS()->find<data::QueryDataSet>(QStringLiteral("sqlDoador"))->database() == dm()->Conexao;
    });
    ASSERT_GE(modulos.size(), 5);
    EXPECT_EQ(modulos.indexOf(QStringLiteral("dmBS")), 3) << modulos.join(u',').toStdString();
    EXPECT_EQ(modulos.last(), QStringLiteral("dm"));
    EXPECT_TRUE(mesmaConexao);
}

// A screen that took the module from the session, not through dmBS(), saves all the same.
TEST_F(DataModule, ASaveWithoutTheAccessorStillReachesTheMainConnection)
{
    int erros = -1;
    NaSessao([&] {
        data::ClientDataSet &ds = *web::Session::current()->module<TdmBS>()->cdsOrigem;
        Carrega(ds, TBs_origem::Class(), TipoSQL::Vazio);
        ds.append();
        ds.fieldByName(QStringLiteral("DE_ORIGEM"))->setValue(QStringLiteral("BANCO VIZINHO"));
        ds.post();
        erros = AplicaAtualizacoes({&ds});
    });
    ASSERT_EQ(erros, 0) << NovasMensagens().join(u'\n').toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_ORIGEM FROM BS_ORIGEM WHERE DE_ORIGEM = 'BANCO VIZINHO'")),
              QStringList{"3"});
}

// sqlX, dspX and cdsX of every table (the requisition lines' client datasets belong to
// the requisition screen), with the core's error handlers given at the first connect.
TEST_F(DataModule, EveryTableHasItsQueryProviderAndClientDataset)
{
    NaSessao([&] {
        TdmBS &bs = *dmBS();
        for (const char *t : Tabelas) {
            const QString nome = QString::fromLatin1(t);
            EXPECT_NE(bs.find<data::QueryDataSet>(QStringLiteral("sql") + nome), nullptr) << t;
            auto *dsp = bs.find<data::Provider>(QStringLiteral("dsp") + nome);
            ASSERT_NE(dsp, nullptr) << t;
            EXPECT_TRUE(bool(dsp->events().onUpdateError)) << t;
            auto *cds = bs.find<data::ClientDataSet>(QStringLiteral("cds") + nome);
            if (nome.startsWith(QStringLiteral("ReqC")) || nome.startsWith(QStringLiteral("ReqB"))) {
                EXPECT_EQ(cds, nullptr) << t;
                continue;
            }
            ASSERT_NE(cds, nullptr) << t;
            EXPECT_EQ(cds->providerName(), QStringLiteral("dsp") + nome) << t;
            EXPECT_TRUE(bool(cds->events().onPostError)) << t;
        }
    });
}

// A new row of each client dataset, as its register starts it ("<null>" for null).
TEST_F(DataModule, NewRowsTakeTheirDefaults)
{
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    struct Caso {
        Conjunto cds;
        const TClasse_Base *classe;
        QMap<QString, QString> esperado;
    };
    const Caso casos[] = {
        {&TdmBS::cdsBolsa, &TBs_bolsa::Class(), {{"FLG_STATUS", "E"}, {"CD_BOLSA", "<null>"}}},
        {&TdmBS::cdsDoacao,
         &TBs_doacao::Class(),
         {{"CD_UNIDADE", "1"}, {"CD_DOACAO", "0"}, {"DT_DOACAO", hoje}, {"FLG_SITUACAO", "I"}}},
        {&TdmBS::cdsDoador, &TBs_doador::Class(), {{"CD_DOADOR", "0"}, {"DATAMATRICULA", hoje}}},
        {&TdmBS::cdsFunc, &TCadfunc::Class(), {{"CD_FUNC", "0"}, {"FLG_ATIVO", "S"}}},
        {&TdmBS::cdsMotivo, &TBs_motivo_exclusao::Class(), {{"CD_MOTIVO_EXCLUSAO", "0"}}},
        {&TdmBS::cdsOrigem, &TBs_origem::Class(), {{"CD_ORIGEM", "0"}}},
        {&TdmBS::cdsTpAte, &TBs_tipo_atendimento::Class(), {{"CD_TIPO_ATENDIMENTO", "0"}}},
        {&TdmBS::cdsTpCiru, &TBs_tipo_cirurgia::Class(), {{"CD_TIPO_CIRURGIA", "0"}}},
        {&TdmBS::cdsTpExc, &TBs_tipo_exclusao::Class(), {{"CD_TIPO_EXCLUSAO", "0"}}},
        {&TdmBS::cdsTpReq, &TBs_tipo_requisicao::Class(), {{"CD_TIPO_REQUISICAO", "0"}}},
        {&TdmBS::cdsTpCompo, &TBs_tipo_componente::Class(), {{"CD_TIPO_COMPONENTE", "0"}}},
        {&TdmBS::cdsAborh, &TBs_aborh::Class(), {{"CD_ABORH", "<null>"}}},
        {&TdmBS::cdsReq,
         &TBs_requisicao::Class(),
         {{"CD_UNIDADE", "1"},
          {"CD_REQUISICAO", "0"},
          {"FLG_PEDIDO_AMOSTRA", "P"},
          {"FLG_STATUS_REQ", "A"},
          {"FLG_REC_TRANSFUSAO_ANT", "N"},
          {"FLG_NESTE_HOSPITAL", "N"},
          {"FLG_NESTA_INTERNACAO", "N"},
          {"DATA_PEDIDO", hoje}}},
    };
    for (const Caso &c : casos) {
        QMap<QString, QString> linha;
        bool temHora = false;
        NaSessao([&] {
            data::ClientDataSet &ds = *(dmBS()->*c.cds);
            Carrega(ds, *c.classe, TipoSQL::Vazio);
            ds.append();
            for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it) {
                const data::Field &f = *ds.fieldByName(it.key());
                linha.insert(it.key(),
                             f.isNull() ? QStringLiteral("<null>")
                                 : f.dataType() == data::FieldType::Date || f.dataType() == data::FieldType::DateTime
                                 ? f.asDateTime().date().toString(Qt::ISODate)
                                 : f.asString());
            }
            if (const data::Field *hora = ds.findField(QStringLiteral("HORA_PEDIDO")))
                temHora = !hora->isNull();
            ds.cancel();
        });
        EXPECT_EQ(linha, c.esperado) << c.classe->ClassName().toStdString();
        if (c.cds == &TdmBS::cdsReq) {
            EXPECT_TRUE(temHora);
        }
    }
}

// The phonetic key in its stored form (a final S stays, unlike a search's key) on every
// post of a donor, new or changed.
TEST_F(DataModule, TheDonorsPhoneticKeyFollowsTheNameOnEveryPost)
{
    ASSERT_EQ(Insere(&TdmBS::cdsDoador, TBs_doador::Class(), QStringLiteral("CD_DOADOR"),
                     {{QStringLiteral("NOME"), QStringLiteral("PEDRO HENRIQUE SANTOS")}})
                  .erros,
              0);
    int erros = -1;
    NaSessao([&] {
        data::ClientDataSet &ds = *dmBS()->cdsDoador;
        Carrega(ds, TBs_doador::Class(), TipoSQL::PorChave, {{QStringLiteral("CD_DOADOR"), 1}});
        ds.edit();
        ds.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("CARLOS HENRIQUE"));
        ds.post();
        erros = AplicaAtualizacoes({&ds});
    });
    ASSERT_EQ(erros, 0) << NovasMensagens().join(u'\n').toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_DOADOR, NOME_FONETICO FROM BS_DOADOR ORDER BY 1")),
              (QStringList{"1|KARLOSENRIKUE", "2|PEDROENRIKUESANTOS"}));
}

// Staff rows: every column a field whatever the load, the municipality looked up as the
// general registers do, and saved with the staff's new key.
TEST_F(DataModule, StaffRowsLookUpTheirMunicipality)
{
    QMap<QString, QString> linha;
    int erros = -1;
    NaSessao([&] {
        data::ClientDataSet &ds = *dmBS()->cdsFunc;
        Carrega(ds, TCadfunc::Class(), TipoSQL::Vazio);
        ds.append();
        ds.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("MOTORISTA NOVO"));
        ds.fieldByName(QStringLiteral("CD_MUNICIPIO"))->setValue(QStringLiteral("3543402"));
        for (const char *campo : {"MUNICIPIO", "UF"})
            linha.insert(QString::fromLatin1(campo), ds.fieldByName(QString::fromLatin1(campo))->asString());
        ds.post();
        erros = AplicaAtualizacoes({&ds});
    });
    EXPECT_EQ(linha, (QMap<QString, QString>{{"MUNICIPIO", "RIBEIRAO PRETO"}, {"UF", "SP"}}));
    ASSERT_EQ(erros, 0) << NovasMensagens().join(u'\n').toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_FUNC, CD_MUNICIPIO FROM CADFUNC WHERE NOME = 'MOTORISTA NOVO'")),
              QStringList{"3|3543402"});
}

} // namespace
} // namespace bstest
