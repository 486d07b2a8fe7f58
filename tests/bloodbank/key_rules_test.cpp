// The keys the blood-bank providers give new rows, on the demo's data (the key table PK
// ends at 2 origins, 3 requisition types, 2 attendance, surgery and discard types, 3
// discard reasons, 1 donor, 2 staff; the component and blood types hold only letter codes
// and have no PK row), and the audit row of every applied row.

#include "banco_sangue_fixture.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "tables/u_classe_Bs_aborh.h"
#include "tables/u_classe_Bs_origem.h"
#include "tables/u_classe_Bs_req_bolsa.h"
#include "tables/u_classe_Bs_req_componente.h"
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

namespace bstest {
namespace {

using KeyRules = BancoSangueTest;

struct Registro {
    Conjunto cds;
    const TClasse_Base *classe;
    const char *tabela;
    const char *chave;
    const char *descricao;
};

// The six registers with an integer key and where the demo's counter stands.
struct RegistroInteiro {
    Registro r;
    int contador;
};

const std::vector<RegistroInteiro> &RegistrosInteiros()
{
    static const std::vector<RegistroInteiro> registros = {
        {{&TdmBS::cdsMotivo, &TBs_motivo_exclusao::Class(), "BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO",
          "DE_MOTIVO_EXCLUSAO"},
         3},
        {{&TdmBS::cdsOrigem, &TBs_origem::Class(), "BS_ORIGEM", "CD_ORIGEM", "DE_ORIGEM"}, 2},
        {{&TdmBS::cdsTpAte, &TBs_tipo_atendimento::Class(), "BS_TIPO_ATENDIMENTO", "CD_TIPO_ATENDIMENTO",
          "DE_TIPO_ATENDIMENTO"},
         2},
        {{&TdmBS::cdsTpCiru, &TBs_tipo_cirurgia::Class(), "BS_TIPO_CIRURGIA", "CD_TIPO_CIRURGIA", "DE_TIPO_CIRURGIA"},
         2},
        {{&TdmBS::cdsTpExc, &TBs_tipo_exclusao::Class(), "BS_TIPO_EXCLUSAO", "CD_TIPO_EXCLUSAO", "DE_TIPO_EXCLUSAO"},
         2},
        {{&TdmBS::cdsTpReq, &TBs_tipo_requisicao::Class(), "BS_TIPO_REQUISICAO", "CD_TIPO_REQUISICAO",
          "DE_TIPO_REQUISICAO"},
         3},
    };
    return registros;
}

const Registro Componente = {&TdmBS::cdsTpCompo, &TBs_tipo_componente::Class(), "BS_TIPO_COMPONENTE",
                             "CD_TIPO_COMPONENTE", "DE_TIPO_COMPONENTE"};
const Registro TipoSanguineo = {&TdmBS::cdsAborh, &TBs_aborh::Class(), "BS_ABORH", "CD_ABORH", "DE_ABORH"};

QString L(const char *texto)
{
    return QString::fromLatin1(texto);
}

// One insert into a register: the key typed (nothing: the new-record default stays) and the
// key the saved row must have.
struct Passo {
    std::optional<QVariant> digitado;
    QString esperado;
};

class Registros : public KeyRules {
protected:
    void Insere(const Registro &r, const std::vector<Passo> &passos)
    {
        int n = 0;
        for (const Passo &p : passos) {
            const QString descricao = QStringLiteral("TESTE %1").arg(++n);
            QVariantMap valores{{L(r.descricao), descricao}};
            if (p.digitado)
                valores.insert(L(r.chave), *p.digitado);
            const Gravado g = BancoSangueTest::Insere(r.cds, *r.classe, L(r.chave), valores);
            const QString caso = QStringLiteral("%1 %2").arg(L(r.tabela), descricao);
            ASSERT_EQ(g.erros, 0) << caso.toStdString() << "\n" << NovasMensagens().join(u'\n').toStdString();
            EXPECT_EQ(g.chave, p.esperado) << caso.toStdString();
            EXPECT_EQ(Consulta(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                   .arg(L(r.chave), L(r.tabela), L(r.descricao), descricao)),
                      QStringList{p.esperado})
                << caso.toStdString();
        }
    }
};

// 0 draws the next key of the table; a typed code stays, and once the counter reaches a
// typed code, the draw steps over it instead of failing on the primary key for good.
TEST_F(Registros, AnIntegerCodeLeftAtZeroIsDrawnATypedOneStays)
{
    for (const RegistroInteiro &ri : RegistrosInteiros()) {
        const int c = ri.contador;
        Insere(ri.r,
               {
                   {std::nullopt, QString::number(c + 1)},
                   {50, QStringLiteral("50")},
                   {c + 2, QString::number(c + 2)}, // ahead of the counter
                   {std::nullopt, QString::number(c + 3)},
                   {0, QString::number(c + 4)},
               });
    }
}

// The text keys: component types draw on "0" (as text), blood types on an empty code; over
// the demo's letter codes the first number is 1. Letters, and a blood type typed "0", stay.
TEST_F(Registros, TextCodesAreDrawnOnlyWhenLeftAtTheirDefault)
{
    Insere(Componente,
           {
               {std::nullopt, QStringLiteral("1")},
               {QStringLiteral("HEMO"), QStringLiteral("HEMO")},
               {QStringLiteral("0"), QStringLiteral("2")},
               {QStringLiteral("3"), QStringLiteral("3")},
               {std::nullopt, QStringLiteral("4")},
           });
    Insere(TipoSanguineo,
           {
               {QString(), QStringLiteral("1")},
               {QStringLiteral("0"), QStringLiteral("0")},
               {QStringLiteral("A2"), QStringLiteral("A2")},
               {QVariant(), QStringLiteral("2")},
               {QStringLiteral("  "), QStringLiteral("3")},
           });
}

// A text key's first number follows the highest code made only of digits, as a number
// ("10" after "9"), whatever letter codes sort after it.
TEST_F(Registros, ATextKeyStartsAfterItsHighestNumericCode)
{
    for (const char *codigo : {"9", "10", "Z1"})
        Executa(QStringLiteral("INSERT INTO BS_TIPO_COMPONENTE (CD_TIPO_COMPONENTE, DE_TIPO_COMPONENTE) "
                               "VALUES (:C, 'DIGITADO')"),
                {{QStringLiteral("C"), L(codigo)}});
    Executa(QStringLiteral("INSERT INTO BS_ABORH (CD_ABORH, DE_ABORH) VALUES ('7', 'DIGITADO')"));
    Insere(Componente, {{std::nullopt, QStringLiteral("11")}});
    Insere(TipoSanguineo, {{QString(), QStringLiteral("8")}});
}

// Codes typed that far ahead of the counter are a mistake to report: the draw gives up after
// a thousand taken numbers with the key error, and nothing is saved.
TEST_F(Registros, ARegisterFilledFarAheadOfItsCounterIsRefused)
{
    Executa(QStringLiteral("INSERT INTO BS_ORIGEM (CD_ORIGEM, DE_ORIGEM) WITH RECURSIVE N (I) AS "
                           "(SELECT 3 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 1002) "
                           "SELECT I, 'DIGITADA' FROM N"));
    const Gravado g = BancoSangueTest::Insere(&TdmBS::cdsOrigem, TBs_origem::Class(), QStringLiteral("CD_ORIGEM"),
                                              {{QStringLiteral("DE_ORIGEM"), QStringLiteral("NOVA")}});
    EXPECT_EQ(g.erros, 1);
    EXPECT_TRUE(NovasMensagens().join(u'\n').contains(QStringLiteral("Erro ao gerar identificador de registro!")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM BS_ORIGEM WHERE DE_ORIGEM = 'NOVA'")), QStringList{"0"});
    // One free number after them is found.
    Executa(QStringLiteral("DELETE FROM BS_ORIGEM WHERE CD_ORIGEM = 1002"));
    Insere(RegistrosInteiros()[1].r, {{std::nullopt, QStringLiteral("1002")}});
}

// Donors and staff always get a drawn key, whatever was typed.
TEST_F(KeyRules, DonorsAndStaffAreAlwaysDrawn)
{
    struct Caso {
        Conjunto cds;
        const TClasse_Base *classe;
        const char *chave;
        QVariantMap valores;
        const char *esperado;
    };
    const Caso casos[] = {
        {&TdmBS::cdsDoador, &TBs_doador::Class(), "CD_DOADOR", {{"NOME", "ANA DOADORA"}}, "2"},
        {&TdmBS::cdsDoador, &TBs_doador::Class(), "CD_DOADOR", {{"NOME", "BIA"}, {"CD_DOADOR", 77}}, "3"},
        {&TdmBS::cdsFunc, &TCadfunc::Class(), "CD_FUNC", {{"NOME", "CARLA"}, {"CD_FUNC", 9}}, "3"},
        {&TdmBS::cdsFunc, &TCadfunc::Class(), "CD_FUNC", {{"NOME", "DANI"}}, "4"},
    };
    for (const Caso &c : casos) {
        const Gravado g = Insere(c.cds, *c.classe, L(c.chave), c.valores);
        ASSERT_EQ(g.erros, 0) << NovasMensagens().join(u'\n').toStdString();
        EXPECT_EQ(g.chave, L(c.esperado)) << c.valores.value("NOME").toString().toStdString();
    }
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_DOADOR, NOME FROM BS_DOADOR WHERE CD_DOADOR > 1 ORDER BY 1")),
              (QStringList{"2|ANA DOADORA", "3|BIA"}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_FUNC, NOME, FLG_ATIVO FROM CADFUNC WHERE CD_FUNC > 2 ORDER BY 1")),
              (QStringList{"3|CARLA|S", "4|DANI|S"}));
}

// Donations count in every unit on their own, by the row's own unit, on from the last
// number the unit used (the demo's unit 1 has donations, unit 2 none).
TEST_F(KeyRules, DonationsAreNumberedPerUnit)
{
    const QStringList usados = Consulta(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'BS_DOACAO-1'"));
    ASSERT_EQ(usados.size(), 1);
    const int ultimo = usados.first().toInt();
    struct Caso {
        std::optional<int> unidade; // nothing: the session's unit (1)
        int esperado;
    };
    const Caso casos[] = {{std::nullopt, ultimo + 1}, {std::nullopt, ultimo + 2}, {2, 1}, {1, ultimo + 3}, {2, 2}};
    for (const Caso &c : casos) {
        QVariantMap valores{{QStringLiteral("CD_DOADOR"), 1}};
        if (c.unidade)
            valores.insert(QStringLiteral("CD_UNIDADE"), *c.unidade);
        const Gravado g = Insere(&TdmBS::cdsDoacao, TBs_doacao::Class(), QStringLiteral("CD_DOACAO"), valores);
        ASSERT_EQ(g.erros, 0) << NovasMensagens().join(u'\n').toStdString();
        EXPECT_EQ(g.chave, QString::number(c.esperado));
    }
    EXPECT_EQ(
        Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_DOACAO FROM BS_DOACAO WHERE CD_UNIDADE = 2 OR CD_DOACAO > %1 "
                                "ORDER BY 1, 2")
                     .arg(ultimo)),
        (QStringList{QStringLiteral("1|%1").arg(ultimo + 1), QStringLiteral("1|%1").arg(ultimo + 2),
                     QStringLiteral("1|%1").arg(ultimo + 3), "2|1", "2|2"}));
}

class Requisitions : public KeyRules {
protected:
    // A new requisition of the unit with component lines and bag lines, saved in one call
    // as the requisition screen saves it; the numbers the header and lines show after it.
    struct Resultado {
        int erros = -1;
        QStringList numeros; // header, then each line, as the datasets show them
    };
    Resultado NovaRequisicao(int unidade, const QStringList &componentes, const QStringList &bolsas)
    {
        Resultado r;
        NaSessao([&] {
            TdmBS &bs = *dmBS();
            data::ClientDataSet &comp = LinhasDaRequisicao(QStringLiteral("cdsReqC"));
            data::ClientDataSet &bol = LinhasDaRequisicao(QStringLiteral("cdsReqB"));
            Carrega(*bs.cdsReq, TBs_requisicao::Class(), TipoSQL::Vazio);
            Carrega(comp, TBs_req_componente::Class(), TipoSQL::Vazio);
            Carrega(bol, TBs_req_bolsa::Class(), TipoSQL::Vazio);
            bs.cdsReq->append();
            bs.cdsReq->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(unidade);
            bs.cdsReq->post();
            const auto linha = [&](data::ClientDataSet &ds, const char *campo, const QString &valor) {
                ds.append();
                ds.fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(unidade);
                ds.fieldByName(QStringLiteral("CD_REQUISICAO"))->setValue(0);
                ds.fieldByName(L(campo))->setValue(valor);
                ds.post();
            };
            for (const QString &c : componentes)
                linha(comp, "CD_TIPO_COMPONENTE", c);
            for (const QString &b : bolsas)
                linha(bol, "CD_BOLSA", b);
            r.erros = AplicaAtualizacoes({bs.cdsReq, &comp, &bol});
            r.numeros << bs.cdsReq->fieldByName(QStringLiteral("CD_REQUISICAO"))->asString();
            for (data::ClientDataSet *ds : {&comp, &bol})
                for (ds->first(); !ds->eof(); ds->next())
                    r.numeros << ds->fieldByName(QStringLiteral("CD_REQUISICAO"))->asString();
        });
        return r;
    }
};

// The header takes the unit's next number and its new lines take that number in the same
// save; another unit starts at 1.
TEST_F(Requisitions, NewLinesTakeTheNumberTheirNewRequisitionGot)
{
    struct Caso {
        int unidade;
        QStringList componentes, bolsas;
        QStringList numeros;
    };
    const Caso casos[] = {
        // the demo's requisition 1 of unit 1 is there already
        {1, {"CH", "PFC"}, {"B0000000002"}, {"2", "2", "2", "2"}},
        {1, {"CH"}, {}, {"3", "3"}},
        {2, {"CP"}, {"B0000000003"}, {"1", "1", "1"}},
    };
    for (const Caso &c : casos) {
        const Resultado r = NovaRequisicao(c.unidade, c.componentes, c.bolsas);
        ASSERT_EQ(r.erros, 0) << NovasMensagens().join(u'\n').toStdString();
        EXPECT_EQ(r.numeros, c.numeros);
    }
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_REQUISICAO, FLG_STATUS_REQ, FLG_PEDIDO_AMOSTRA "
                                      "FROM BS_REQUISICAO ORDER BY 1, 2")),
              (QStringList{"1|1|F|P", "1|2|A|P", "1|3|A|P", "2|1|A|P"}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_REQUISICAO, CD_TIPO_COMPONENTE FROM BS_REQ_COMPONENTE "
                                      "ORDER BY 1, 2, 3")),
              (QStringList{"1|1|CH", "1|2|CH", "1|2|PFC", "1|3|CH", "2|1|CP"}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_REQUISICAO, CD_BOLSA FROM BS_REQ_BOLSA "
                                      "WHERE CD_REQUISICAO > 1 OR CD_UNIDADE > 1 ORDER BY 1, 2")),
              (QStringList{"1|2|B0000000002", "2|1|B0000000003"}));
}

// A line with number 0 saved without a new requisition takes no number left over from an
// earlier save: it is refused, and nothing is written.
TEST_F(Requisitions, ALineWithoutItsRequisitionInTheSameSaveIsRefused)
{
    ASSERT_EQ(NovaRequisicao(1, {"CH"}, {}).erros, 0);
    int erros = -1;
    NaSessao([&] {
        data::ClientDataSet &comp = LinhasDaRequisicao(QStringLiteral("cdsReqC"));
        Carrega(comp, TBs_req_componente::Class(), TipoSQL::Vazio);
        comp.append();
        comp.fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(1);
        comp.fieldByName(QStringLiteral("CD_REQUISICAO"))->setValue(0);
        comp.fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->setValue(QStringLiteral("PFC"));
        comp.post();
        erros = AplicaAtualizacoes({&comp});
    });
    EXPECT_EQ(erros, 1);
    EXPECT_TRUE(NovasMensagens().join(u'\n').contains(QStringLiteral("não foi gravado nesta operação")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_REQUISICAO, CD_TIPO_COMPONENTE FROM BS_REQ_COMPONENTE ORDER BY 1")),
              (QStringList{"1|CH", "2|CH"}));
}

// Every applied row leaves one audit row naming its table, with the session's login, also
// when the save fails afterwards and is rolled back; the rolled-back number is handed out
// again.
TEST_F(Requisitions, EveryAppliedRowLeavesOneAuditRowThatOutlivesARollback)
{
    const Resultado falha = NovaRequisicao(1, {"CH"}, {"NAO-EXISTE"});
    EXPECT_EQ(falha.erros, 1);
    NovasMensagens();
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT * FROM BS_REQUISICAO WHERE CD_REQUISICAO > 1")).isEmpty());
    const QStringList cabecalho = Auditoria(QStringLiteral("BS_REQUISICAO"));
    ASSERT_EQ(cabecalho.size(), 1);
    EXPECT_TRUE(cabecalho[0].startsWith(QStringLiteral("recepcao|"))) << cabecalho[0].toStdString();
    EXPECT_EQ(Auditoria(QStringLiteral("BS_REQ_COMPONENTE")).size(), 1);

    const Resultado r = NovaRequisicao(1, {"CH", "PFC"}, {"B0000000002"});
    ASSERT_EQ(r.erros, 0) << NovasMensagens().join(u'\n').toStdString();
    EXPECT_EQ(r.numeros.value(0), QStringLiteral("2"));
    EXPECT_EQ(Auditoria(QStringLiteral("BS_REQUISICAO")).size(), 2);
    EXPECT_EQ(Auditoria(QStringLiteral("BS_REQ_COMPONENTE")).size(), 3);
    EXPECT_EQ(Auditoria(QStringLiteral("BS_REQ_BOLSA")).size(), 1);
}

// Changes and deletes are audited too, one row each, under the table's name.
TEST_F(KeyRules, ChangesAndDeletesLeaveOneAuditRowEach)
{
    ASSERT_EQ(Insere(&TdmBS::cdsOrigem, TBs_origem::Class(), QStringLiteral("CD_ORIGEM"),
                     {{QStringLiteral("DE_ORIGEM"), QStringLiteral("BANCO VIZINHO")}})
                  .erros,
              0);
    int erros = -1;
    NaSessao([&] {
        data::ClientDataSet &ds = *dmBS()->cdsOrigem;
        Carrega(ds, TBs_origem::Class(), TipoSQL::PorChave, {{QStringLiteral("CD_ORIGEM"), 3}});
        ds.edit();
        ds.fieldByName(QStringLiteral("DE_ORIGEM"))->setValue(QStringLiteral("BANCO DA REGIAO"));
        ds.post();
        erros = AplicaAtualizacoes({&ds});
    });
    ASSERT_EQ(erros, 0);
    ASSERT_EQ(Exclui(&TdmBS::cdsOrigem, TBs_origem::Class(), {{QStringLiteral("CD_ORIGEM"), 3}}), 0);
    const QStringList linhas = Auditoria(QStringLiteral("BS_ORIGEM"));
    ASSERT_EQ(linhas.size(), 3);
    QStringList acoes;
    for (const QString &l : linhas)
        acoes << l.section(u'|', 0, 1);
    EXPECT_EQ(acoes, (QStringList{"recepcao|INCLUIU", "recepcao|ALTEROU", "recepcao|EXCLUIU"}));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("BANCO DA REGIAO")));
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT * FROM BS_ORIGEM WHERE CD_ORIGEM = 3")).isEmpty());
}

} // namespace
} // namespace bstest
