// bs_reserve: 50 sessions of the application save a new requisition each at the same moment,
// on a Firebird server: two component lines and three bag lines of bags no other session
// takes. The time of each save runs on its session's thread, from "Salvar" until the screen
// browses the saved requisition again (key generation, the five rows with their bag triggers,
// the audit rows, the list searched again). Reference: the same rows written through the
// Firebird layer by 50 threads at once, each on a connection of its own (the key taken as
// the screen's save takes it, then header, components and bag lines in one transaction).
// Prints the p99 of both and, last, `ratio: X` (the screen's p99 over the reference's; goal
// <= 2).
//
// A second round makes the 50 sessions race for 10 bags (five sessions per bag), every
// line passing the screen's own check first: exactly 10 saves must win, and each bag must be
// held by one line.

#include "bench/medidas.h"
#include "shell_support.h"
#include "tests/firebird/firebird_server.h"
#include "tests/support/test_database.h"

#include "bloodbank/f_requisicao.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"

#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <future>
#include <memory>
#include <vector>

namespace {

constexpr int Sessoes = 50;
constexpr int BolsasDaCorrida = 10;

QString Bolsa(const char *prefixo, int i)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(i, 6, 10, QLatin1Char('0'));
}

void Executa(fb::Connection &c, const QString &sql, fb::Transaction *t = nullptr)
{
    fb::Statement st(c, sql, t);
    st.execute();
}

// Bags in stock: "BS" for the screen's round, "BD" for the reference, "BC" for the race.
void GeraBolsas(fb::Connection &c)
{
    fb::executeScript(c,
                      QStringLiteral("SET TERM ^ ;\n"
                                     "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                                     "  WHILE (I < %1) DO BEGIN\n"
                                     "    INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_VALIDADE, VOLUME, CD_ABORH,\n"
                                     "      CD_TIPO_COMPONENTE, FLG_STATUS)\n"
                                     "    SELECT P || LPAD(:I, 6, '0'), 1, DATE '2099-01-01', 250, 'O+', 'CH', 'E'\n"
                                     "    FROM (SELECT 'BS' AS P FROM RDB$DATABASE UNION ALL SELECT 'BD' FROM "
                                     "RDB$DATABASE UNION ALL SELECT 'BC' FROM RDB$DATABASE);\n"
                                     "    I = I + 1;\n"
                                     "  END\n"
                                     "END^\n"
                                     "SET TERM ; ^\n")
                          .arg(Sessoes * 3));
}

// The session's screen holds a new requisition of patient 1 asking for CH and PFC, with
// one line per bag, each posted through the line's own checks.
void Prepara(web::TestDriver &sessao, const QStringList &bolsas)
{
    if (!sessao.click(QStringLiteral("btnIncluir")))
        qFatal("no insert");
    sessao.run([&] {
        TfrmRequisicoes &t = *frmRequisicoes();
        dmBS()->cdsReq->fieldByName(QStringLiteral("NMATRICULA"))->setValue(1);
        for (const char *componente : {"CH", "PFC"}) {
            t.cdsReqC->append();
            t.cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->setValue(QLatin1String(componente));
            t.cdsReqC->post();
        }
        for (const QString &bolsa : bolsas) {
            t.cdsReqB->append();
            t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(bolsa);
            t.cdsReqB->post();
        }
    });
}

struct Gravacao {
    double ms = 0;
    bool salva = false;
};

// Every session presses "Salvar" at the same moment, each on its own thread; the times and
// outcomes once all are done. The boxes the saves showed are closed afterwards; with
// contaRecusas a refused save's message is printed.
std::vector<Gravacao> SalvaJuntas(std::vector<std::unique_ptr<web::TestDriver>> &sessoes, bool contaRecusas)
{
    std::vector<std::promise<Gravacao>> prometidas(sessoes.size());
    std::vector<std::future<Gravacao>> feitas;
    for (size_t i = 0; i < sessoes.size(); ++i) {
        feitas.push_back(prometidas[i].get_future());
        QMetaObject::invokeMethod(
            sessoes[i]->session(),
            [&p = prometidas[i]] {
                Gravacao g;
                QElapsedTimer t;
                t.start();
                TfrmRequisicoes &tela = *frmRequisicoes();
                tela.btnSalvarClick();
                g.ms = Ms(t);
                g.salva = tela.cdsReqB->isActive() && tela.cdsReqB->changeCount() == 0 && !dmBS()->cdsReq->isEditing();
                p.set_value(g);
            },
            Qt::QueuedConnection);
    }
    // The main thread keeps its events flowing while the sessions work.
    std::vector<Gravacao> resultado;
    for (auto &f : feitas) {
        while (f.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        resultado.push_back(f.get());
    }
    for (size_t i = 0; i < sessoes.size(); ++i) {
        sessoes[i]->run([] {}); // takes in what the session sent
        if (!resultado[i].salva && contaRecusas)
            std::fprintf(stderr, "  a save not written: %s\n", qPrintable(sessoes[i]->lastMessage().simplified()));
        while (sessoes[i]->answer(QStringLiteral("OK"))) {}
    }
    return resultado;
}

// The same rows through the Firebird layer: 50 threads, a connection each.
std::vector<double> Referencia(const fb::ConnectionParams &params)
{
    std::vector<std::future<double>> feitas;
    for (int i = 0; i < Sessoes; ++i)
        feitas.push_back(std::async(std::launch::async, [&params, i] {
            fb::Connection c(params);
            QElapsedTimer t;
            t.start();
            fb::Transaction tr(c);
            tr.begin();
            // The key as the screen's save takes it: a conditional step of the counter in the
            // save's transaction, read again whenever another session moved it first.
            int numero = 0;
            while (numero == 0) {
                try {
                    fb::Statement le(c, QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'BS_REQ-99'"), &tr);
                    le.execute();
                    le.next();
                    const int atual = le.value(0).toInt();
                    le.close();
                    fb::Statement passo(c,
                                        QStringLiteral("UPDATE PK SET ID = %1 WHERE TABELA = 'BS_REQ-99' AND ID = %2")
                                            .arg(atual + 1)
                                            .arg(atual),
                                        &tr);
                    passo.execute();
                    if (passo.rowsAffected() == 1)
                        numero = atual + 1;
                } catch (const fb::Error &e) {
                    if (!e.isUpdateConflict() && !e.isLockTimeout() && !e.isDeadlock())
                        throw;
                }
            }
            Executa(c,
                    QStringLiteral("INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, DATA_PEDIDO, HORA_PEDIDO, "
                                   "NMATRICULA, FLG_STATUS_REQ, FLG_PEDIDO_AMOSTRA) VALUES (99, %1, CURRENT_DATE, "
                                   "CURRENT_TIME, 1, 'A', 'P')")
                        .arg(numero),
                    &tr);
            for (const char *componente : {"CH", "PFC"})
                Executa(c,
                        QStringLiteral("INSERT INTO BS_REQ_COMPONENTE (CD_UNIDADE, CD_REQUISICAO, "
                                       "CD_TIPO_COMPONENTE, QTD) VALUES (99, %1, '%2', 1)")
                            .arg(numero)
                            .arg(QLatin1String(componente)),
                        &tr);
            for (int b = 0; b < 3; ++b)
                Executa(c,
                        QStringLiteral("INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_FILTRO, "
                                       "FLG_STATUS_BOLSA) VALUES (99, %1, '%2', 'N', 'R')")
                            .arg(numero)
                            .arg(Bolsa("BD", i * 3 + b)),
                        &tr);
            tr.commit();
            return Ms(t);
        }));
    std::vector<double> tempos;
    for (auto &f : feitas)
        tempos.push_back(f.get());
    return tempos;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testsupport::FirebirdServer servidor;
    if (!servidor.start()) {
        std::printf("the Firebird server (package firebird3.0-server) is needed\n");
        return 1;
    }
    fb::ConnectionParams params = servidor.serveCopyOf(
        testsupport::TestDatabase::templateFile(QStringLiteral("health"), {QStringLiteral("db/demo")}));
    params.lockTimeoutSeconds = 60;
    {
        fb::Connection c(params);
        GeraBolsas(c);
        Executa(c, QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES ('BS_REQ-99', 0)"));
    }

    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.BancosPadrao.Banco = params.location;
    config.BancosPermitidos = {config.BancosPadrao};
    config.LoginBanco = {QStringLiteral("SYSDBA"), servidor.password()};
    config.ModoDesign = true;
    DefineConfigModulo(config);

    std::vector<std::unique_ptr<web::TestDriver>> sessoes;
    for (int i = 0; i < Sessoes; ++i) {
        sessoes.push_back(std::make_unique<web::TestDriver>(shelltest::Registro(), QUrlQuery(), shelltest::Servidor()));
        web::TestDriver &s = *sessoes.back();
        if (!s.click(QStringLiteral("btnok")) ||
            !s.clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Requisicao")))
            qFatal("session %d did not open the requisitions", i);
    }

    // Round 1: distinct bags; everyone saves.
    for (int i = 0; i < Sessoes; ++i)
        Prepara(*sessoes[size_t(i)], {Bolsa("BS", i * 3), Bolsa("BS", i * 3 + 1), Bolsa("BS", i * 3 + 2)});
    std::vector<double> tela;
    int salvas = 0;
    for (const Gravacao &g : SalvaJuntas(sessoes, true)) {
        tela.push_back(g.ms);
        salvas += g.salva ? 1 : 0;
    }
    if (salvas != Sessoes)
        qFatal("%d of %d saves of distinct bags were written", salvas, Sessoes);
    const std::vector<double> direto = Referencia(params);

    // Round 2: five sessions per bag.
    for (int i = 0; i < Sessoes; ++i)
        Prepara(*sessoes[size_t(i)], {Bolsa("BC", i % BolsasDaCorrida)});
    int vencedoras = 0;
    for (const Gravacao &g : SalvaJuntas(sessoes, false))
        vencedoras += g.salva ? 1 : 0;
    fb::Connection c(params);
    fb::Statement presas(c,
                         QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CD_BOLSA) FROM BS_REQ_BOLSA "
                                        "WHERE CD_BOLSA STARTING WITH 'BC' AND FLG_STATUS_BOLSA = 'R'"));
    presas.execute();
    presas.next();
    const int linhas = presas.value(0).toInt(), bolsas = presas.value(1).toInt();
    presas.close();

    std::printf("%d sessions saved a requisition each (2 components, 3 bags) at once on a Firebird server\n", Sessoes);
    std::printf("  screen's save: p50 %.2f ms, p99 %.2f ms\n", percentile(tela, 0.5), percentile(tela, 0.99));
    std::printf("  the same rows through the Firebird layer, 50 threads: p50 %.2f ms, p99 %.2f ms\n",
                percentile(direto, 0.5), percentile(direto, 0.99));
    std::printf("race for %d bags: %d saves won, %d lines hold %d bags\n", BolsasDaCorrida, vencedoras, linhas, bolsas);
    if (vencedoras != BolsasDaCorrida || linhas != BolsasDaCorrida || bolsas != BolsasDaCorrida)
        qFatal("the race for %d bags did not end with one line per bag", BolsasDaCorrida);
    std::printf("ratio: %.3f\n", percentile(tela, 0.99) / percentile(direto, 0.99));
    return 0;
}
