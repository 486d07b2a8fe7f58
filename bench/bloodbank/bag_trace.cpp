// bag_trace: the bag traceability screen opened for 1,000 random bags of a stock of 100,000
// bags whose 300,000 requisition lines spread over 150,000 requisitions of 20 units, against
// its two statements run alone through the Firebird layer, in the same run.
//
// Every bag went through three requisitions (returned to stock from the first two; a third
// of them installed by the last), each requisition of two lines, the requisitions spread
// round the 20 units, so a bag's trace in the session's unit 1 lists none, one or more rows.
//
// Screen: the receptionist's session (unit 1) opens the screen by class name with vBolsa
// set, as the stock screen does; the time runs from the call through the test driver until
// the session waits for the user with the screen shown (the bag and the requisitions loaded
// through the shared reader, the controls built and sent). "OK" closes it, untimed.
// Reference: the bag's statement and the requisitions' statement with the same parameters,
// each opened as a data::QueryDataSet on a connection of its own. The two take turns, bag
// by bag. Prints the time per bag and the p99 of both; last `ratio: X`, the screen's total
// time over the statements' (goal <= 1.5).

#include "bench/bancada.h"

#include "bloodbank/f_rastreabilidade_bolsas.h"
#include "core/shell/u_registro_telas.h"
#include "platform/data/database.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/script.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tables/u_classe_Bs_bolsa.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr int Bolsas = 100000;
constexpr int Linhas = 300000;
constexpr int Unidades = 20;
constexpr int Rastreios = 1000;
constexpr int Aquecimento = 50;

QString Bolsa(int i)
{
    return QStringLiteral("BENCH%1").arg(i, 9, 10, QLatin1Char('0'));
}

// Line k holds bag k mod 100,000 in requisition k / 2; requisition r belongs to unit
// r mod 20 + 1 with number r / 20 + 1 and was requested r minutes after the start.
void Gera(shelltest::BancosDeTeste &bancos)
{
    fb::executeScript(
        bancos.saude.connection(),
        QStringLiteral(
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE T TIMESTAMP; BEGIN\n"
            "  WHILE (I < %1) DO BEGIN\n"
            "    INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, INICIAIS_DOADOR, DT_COLETA, DT_VALIDADE, DT_ENTRADA,\n"
            "      VOLUME, CD_ABORH, CD_TIPO_COMPONENTE, FLG_STATUS)\n"
            "    VALUES ('BENCH' || LPAD(:I, 9, '0'), 1 + MOD(:I, 2), 'X.Y.', DATE '2026-01-01',\n"
            "      DATE '2027-01-01', DATE '2026-01-02', 250 + MOD(:I, 100),\n"
            "      DECODE(MOD(:I, 4), 0, 'O+', 1, 'A+', 2, 'B-', 'AB+'), IIF(MOD(:I, 3) = 0, 'PFC', 'CH'), 'E');\n"
            "    I = I + 1;\n"
            "  END\n"
            "  I = 0;\n"
            "  WHILE (I < %2 / 2) DO BEGIN\n"
            "    T = DATEADD(I MINUTE TO TIMESTAMP '2025-01-01 00:00:00');\n"
            "    INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, DATA_PEDIDO, HORA_PEDIDO, NMATRICULA,\n"
            "      FLG_STATUS_REQ)\n"
            "    VALUES (MOD(:I, %3) + 1, :I / %3 + 1, CAST(:T AS DATE), CAST(:T AS TIME), 1, 'F');\n"
            "    I = I + 1;\n"
            "  END\n"
            "  I = 0;\n"
            "  WHILE (I < %2) DO BEGIN\n"
            "    INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA)\n"
            "    VALUES (MOD(:I / 2, %3) + 1, :I / 2 / %3 + 1, 'BENCH' || LPAD(MOD(:I, %1), 9, '0'),\n"
            "      IIF(:I / %1 = 2 AND MOD(:I, 3) = 0, 'I', 'E'));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n")
            .arg(Bolsas)
            .arg(Linhas)
            .arg(Unidades));
}

} // namespace

int main(int argc, char **argv)
{
    bancada::Bancada bancada(argc, argv);
    shelltest::BancosDeTeste &bancos = bancada.bancos;
    const TConfigModulo &config = bancada.config;
    const double geracao = bancada::Segundos([&] { Gera(bancos); });
    std::printf("%d bags and %d requisition lines over %d units generated in %.1f s\n", Bolsas, Linhas, Unidades,
                geracao);
    std::fflush(stdout);

    const std::unique_ptr<web::TestDriver> sessao = shelltest::SessaoDeBancada(config);
    web::TestDriver &user = *sessao;

    data::Database referencia(bancos.saude.params());
    referencia.connect();

    QRandomGenerator sorteio(20261217);
    std::vector<double> tela, direto;
    int linhasTela = 0, linhasDireto = 0;
    for (int n = 0; n < Aquecimento + Rastreios; ++n) {
        const QString bolsa = Bolsa(int(sorteio.bounded(Bolsas)));
        double msTela = 0, msDireto = 0;
        int listadas = -1, lidas = 0;
        auto pelaTela = [&] {
            QElapsedTimer t;
            t.start();
            user.run([&] {
                MostraTelaModal(QStringLiteral("TfrmRastreabilidade"), 0, QString(),
                                [&](web::Form &f) { dynamic_cast<TfrmRastreabilidade &>(f).vBolsa = bolsa; });
            });
            msTela = Ms(t);
            if (user.topForm() != u"frmRastreabilidade" || !user.messages().isEmpty())
                qFatal("the trace of %s did not show: %s", qPrintable(bolsa),
                       qPrintable(user.messages().join(QLatin1Char('\n'))));
            listadas = int(user.gridRows(QStringLiteral("dbgReq")).size());
            user.click(QStringLiteral("btnOK"));
        };
        auto pelosComandos = [&] {
            data::QueryDataSet b(&referencia);
            b.setSQL(TBs_bolsa::Class().Get_SQL(2));
            data::QueryDataSet r(&referencia);
            r.setSQL(TfrmRastreabilidade::SqlRequisicoes());
            QElapsedTimer t;
            t.start();
            b.paramByName(QStringLiteral("CD_BOLSA")).setValue(bolsa);
            b.open();
            r.paramByName(QStringLiteral("CD_UNIDADE")).setValue(1);
            r.paramByName(QStringLiteral("CD_BOLSA")).setValue(bolsa);
            r.open();
            msDireto = Ms(t);
            if (b.recordCount() != 1)
                qFatal("bag %s not found", qPrintable(bolsa));
            lidas = r.recordCount();
        };
        if (n % 2 == 0) {
            pelaTela();
            pelosComandos();
        } else {
            pelosComandos();
            pelaTela();
        }
        if (listadas != lidas)
            qFatal("the screen listed %d requisitions of %s, the statement %d", listadas, qPrintable(bolsa), lidas);
        if (n < Aquecimento)
            continue; // warm-up: caches, prepared metadata
        tela.push_back(msTela);
        direto.push_back(msDireto);
        linhasTela += listadas;
        linhasDireto += lidas;
    }

    const double somaTela = std::accumulate(tela.begin(), tela.end(), 0.0);
    const double somaDireto = std::accumulate(direto.begin(), direto.end(), 0.0);
    const double n = double(tela.size());
    std::printf("%zu bags traced, %.2f requisitions of unit 1 each\n", tela.size(), linhasTela / n);
    std::printf("  screen: %.2f ms per bag, p99 %.2f ms\n", somaTela / n, percentile(tela, 0.99));
    std::printf("  two statements into datasets: %.2f ms per bag, p99 %.2f ms\n", somaDireto / n,
                percentile(direto, 0.99));
    std::printf("ratio: %.3f\n", somaTela / somaDireto);
    return 0;
}
