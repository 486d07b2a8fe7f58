// save_path: the save path against hand-written code, on embedded databases.
//
// 1. 500 saves of a new user (key from PK) with five new rights (the user's key), each row
//    with its audit row, through AplicaAtualizacoes; the reference, in the same run, runs
//    the same statements by hand (key read and conditional update, inserts, the rights
//    clean-up, audit inserts, commit). Goal: save / hand <= 1.5.
// 2. A one-row change saved from a 50,000-row dataset against the same from a 10-row one
//    (the save must not copy every row). Goal: big / small <= 2.
// Prints both figures and ratios; the last line is `ratio: X`, the larger of the two
// ratios each divided by its goal (<= 1: both goals met).

#include "bench/bancada.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/test_driver.h"
#include "tables/u_classe_cadest_outros.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_usuarios.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int Saves = 500;
constexpr int Detalhes = 5;
constexpr int SavesDeUmaLinha = 300;

void Executa(fb::Connection &c, fb::Transaction &t, const QString &sql, const QVariantList &valores = {})
{
    fb::Statement st(c, &t);
    st.prepare(sql);
    const QStringList nomes = st.paramNames();
    for (int i = 0; i < nomes.size(); ++i)
        st.setParam(nomes.at(i), valores.value(i));
    st.execute();
}

// The statements of one user save written by hand: prepared once per save, the detail
// statements reused for the five rows, as the provider does.
void SalvaAMao(fb::Connection &saude, fb::Connection &log, int n)
{
    fb::Transaction t(saude);
    t.begin();
    fb::Statement le(saude, &t);
    le.prepare(QStringLiteral("SELECT ID FROM PK WHERE TABELA = :TABELA"));
    le.setParam(QStringLiteral("TABELA"), QStringLiteral("USUARIOS"));
    le.execute();
    le.next();
    const int id = le.value(0).toInt() + 1;
    le.close();
    Executa(saude, t, QStringLiteral("UPDATE PK SET ID = :NOVO WHERE TABELA = :TABELA AND ID = :ATUAL"),
            {id, QStringLiteral("USUARIOS"), id - 1});
    Executa(saude, t, QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME) VALUES (:CODIGO, :NOME)"),
            {id, QStringLiteral("M%1").arg(n)});
    const QString limpa = TPermissao::Class().Get_SQL(9);
    Executa(saude, t, limpa);
    fb::Transaction tl(log);
    auto audita = [&](const QString &tabela, const QString &texto) {
        tl.begin();
        Executa(log, tl, QStringLiteral("INSERT INTO LOG (USUARIO, ACAO, TABELA, LOG) VALUES (:U, :A, :T, :L)"),
                {QStringLiteral("recepcao"), QStringLiteral("INCLUIU"), tabela, texto});
        tl.commit();
    };
    audita(QStringLiteral("USUARIOS"),
           QStringLiteral(" -> New PK: CODIGO=%1\r\n\r\nCODIGO=%1\r\nNOME=M%2\r\n").arg(id).arg(n));
    fb::Statement insere(saude, &t);
    insere.prepare(
        QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC) VALUES (:CODIGO, :OPCAO, :MODULO, :INC)"));
    fb::Statement limpeza(saude, &t);
    limpeza.prepare(limpa);
    for (int i = 0; i < Detalhes; ++i) {
        insere.setParam(QStringLiteral("CODIGO"), id);
        insere.setParam(QStringLiteral("OPCAO"), QStringLiteral("OPCAO%1").arg(i));
        insere.setParam(QStringLiteral("MODULO"), QStringLiteral("BS"));
        insere.setParam(QStringLiteral("INC"), QStringLiteral("S"));
        insere.execute();
        limpeza.execute();
        audita(QStringLiteral("PERMISSAO"),
               QStringLiteral(
                   " -> New PK: CODIGO=%1 OPCAO=OPCAO%2\r\n\r\nCODIGO=%1\r\nOPCAO=OPCAO%2\r\nMODULO=BS\r\nINC=S\r\n")
                   .arg(id)
                   .arg(i));
    }
    t.commit();
}

// The screen's datasets stay open between saves and are emptied after each one.
void SalvaPelaRotina(Tdm &d, int n)
{
    d.cdsUsuario->append();
    d.cdsUsuario->fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("R%1").arg(n));
    d.cdsUsuario->post();
    for (int i = 0; i < Detalhes; ++i) {
        d.cdsUsuPerm->append();
        d.cdsUsuPerm->fieldByName(QStringLiteral("CODIGO"))->setValue(0);
        d.cdsUsuPerm->fieldByName(QStringLiteral("OPCAO"))->setValue(QStringLiteral("OPCAO%1").arg(i));
        d.cdsUsuPerm->fieldByName(QStringLiteral("MODULO"))->setValue(QStringLiteral("BS"));
        d.cdsUsuPerm->fieldByName(QStringLiteral("INC"))->setValue(QStringLiteral("S"));
        d.cdsUsuPerm->post();
    }
    if (AplicaAtualizacoes({d.cdsUsuario, d.cdsUsuPerm}) != 0)
        qFatal("save failed");
    d.cdsUsuario->emptyDataSet();
    d.cdsUsuPerm->emptyDataSet();
}

// Milliseconds that `saves` saves of one changed row of `ds` take (rows 1-10 in turn).
double UmaLinha(data::ClientDataSet &ds, int primeiro, int saves)
{
    QElapsedTimer relogio;
    relogio.start();
    for (int i = primeiro; i < primeiro + saves; ++i) {
        ds.setRecNo(1 + (i % 10));
        ds.edit();
        ds.fieldByName(QStringLiteral("DISC1"))->setValue(QStringLiteral("ALTERADO %1").arg(i));
        ds.post();
        if (AplicaAtualizacoes({&ds}) != 0)
            qFatal("one-row save failed");
    }
    return double(relogio.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bancada::Bancada bancada(argc, argv);
    shelltest::BancosDeTeste &bancos = bancada.bancos;
    const TConfigModulo &config = bancada.config;
    const std::unique_ptr<web::TestDriver> sessao = shelltest::SessaoDeBancada(config);
    web::TestDriver &user = *sessao;

    // 50,000 other medicines; the small dataset reads ten of them.
    {
        fb::Transaction t(bancos.saude.connection());
        t.begin();
        fb::Statement insere(bancos.saude.connection(), &t);
        insere.prepare(QStringLiteral("INSERT INTO CADEST_OUTROS (CD_MEDICAMENTO, DISC1, UNID1, FLG_ATIVO) "
                                      "VALUES (:CD, :DISC1, 'CX', 'S')"));
        for (int i = 1; i <= 50000; ++i) {
            insere.setParam(QStringLiteral("CD"), i);
            insere.setParam(QStringLiteral("DISC1"), QStringLiteral("MEDICAMENTO %1").arg(i));
            insere.execute();
        }
        t.commit();
    }

    // Each step runs as one event of the session, in batches that keep an event short.
    constexpr int Lote = 50;
    double rotinaMs = 0, maoMs = 0, grandeMs = 0, pequenoMs = 0;
    data::ClientDataSet *grande = nullptr, *pequeno = nullptr;
    user.run([&] {
        Tdm &d = *dm();
        d.Carrega(*d.cdsUsuario, TUsuarios::Class().Get_SQL(1));
        d.Carrega(*d.cdsUsuPerm, TPermissao::Class().Get_SQL(1));
        SalvaPelaRotina(d, -1); // warm up: connections, metadata, the log's key cache
    });
    // The two take turns by batches, so that neither meets bigger tables than the other.
    fb::Connection saude(bancos.saude.params()), log(bancos.log.params());
    SalvaAMao(saude, log, -1);
    for (int lote = 0; lote < Saves / Lote; ++lote) {
        user.run([&] {
            QElapsedTimer relogio;
            relogio.start();
            for (int n = lote * Lote; n < (lote + 1) * Lote; ++n)
                SalvaPelaRotina(*dm(), n);
            rotinaMs += double(relogio.nsecsElapsed()) / 1e6;
        });
        QElapsedTimer relogio;
        relogio.start();
        for (int n = lote * Lote; n < (lote + 1) * Lote; ++n)
            SalvaAMao(saude, log, n);
        maoMs += double(relogio.nsecsElapsed()) / 1e6;
    }
    user.run([&] {
        Tdm &d = *dm();
        grande = d.cdsOutMed;
        const QString base = TCadest_outros::Class().Get_SQL(TipoSQL::Base);
        d.Carrega(*grande, base + QStringLiteral("ORDER BY OP.CD_MEDICAMENTO"));
        pequeno = d.create<data::ClientDataSet>(QStringLiteral("cdsOutMedPequeno"));
        pequeno->setProvider(d.OutMed.dsp);
        d.Carrega(*pequeno, base + QStringLiteral("WHERE OP.CD_MEDICAMENTO > 49990 ORDER BY OP.CD_MEDICAMENTO"));
        UmaLinha(*pequeno, 0, Lote); // warm up
    });
    for (int lote = 0; lote < SavesDeUmaLinha / Lote; ++lote) {
        user.run([&] { pequenoMs += UmaLinha(*pequeno, lote * Lote, Lote); });
        user.run([&] { grandeMs += UmaLinha(*grande, lote * Lote, Lote); });
    }
    pequenoMs /= SavesDeUmaLinha;
    grandeMs /= SavesDeUmaLinha;

    if (!user.messages().isEmpty())
        qFatal("the session showed: %s", qPrintable(user.messages().join(QLatin1Char('\n'))));
    const double r1 = rotinaMs / maoMs, r2 = grandeMs / pequenoMs;
    std::printf("saves of a user with %d rights: %d\n", Detalhes, Saves);
    std::printf("AplicaAtualizacoes: %.1f ms (%.3f ms per save)\n", rotinaMs, rotinaMs / Saves);
    std::printf("hand-written: %.1f ms (%.3f ms per save)\n", maoMs, maoMs / Saves);
    std::printf("ratio save/hand: %.3f (goal <= 1.5)\n", r1);
    std::printf("one-row save, 50000 rows: %.3f ms; 10 rows: %.3f ms\n", grandeMs, pequenoMs);
    std::printf("ratio 50000/10 rows: %.3f (goal <= 2)\n", r2);
    std::printf("ratio: %.3f\n", std::max(r1 / 1.5, r2 / 2.0));
    return 0;
}
