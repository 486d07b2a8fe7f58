// bs_stock_search: the bag stock screen's "Em Estoque" search returning 50,000 bags into
// its paged grid, against the bare fetch of the same statement, in the same run.
//
// Stock: 50,000 bags in stock and 10,000 discarded ones (which the search leaves out).
// Screen: the administrator's session opens the stock screen by class name; each round
// presses "Pesquisa" with "[E] - Em Estoque" through the test driver, and the time runs
// until the session waits for the user again with the grid's first page sent (the rows
// copied into the list, sorted by code, the current bag loaded on the record page).
// Reference: the screen's statement with the same parameter run through the Firebird layer
// on a connection of its own, every row fetched and every value read. The two take turns. Prints the time per
// search and the p99 of both; last `ratio: X`, the screen's total time over the fetch's
// (goal <= 1.5).

#include "bench/bancada.h"

#include "bloodbank/f_cad_bolsa.h"
#include "core/shell/u_registro_telas.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/test_driver.h"
#include "tables/u_classe_Bs_bolsa.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <numeric>

namespace {

constexpr int EmEstoque = 50000;
constexpr int Desprezadas = 10000;
constexpr int Rodadas = 20;
constexpr int Aquecimento = 3;

void Gera(shelltest::BancosDeTeste &bancos)
{
    fb::executeScript(
        bancos.saude.connection(),
        QStringLiteral(
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
            "  WHILE (I < %1 + %2) DO BEGIN\n"
            "    INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, INICIAIS_DOADOR, DT_COLETA, DT_VALIDADE, DT_ENTRADA,\n"
            "      VOLUME, CD_ABORH, CD_TIPO_COMPONENTE, FLG_STATUS)\n"
            "    VALUES ('BENCH' || LPAD(:I, 9, '0'), 1 + MOD(:I, 2), 'X.Y.', DATE '2026-01-01',\n"
            "      DATE '2027-01-01', DATE '2026-01-02', 250 + MOD(:I, 100),\n"
            "      DECODE(MOD(:I, 4), 0, 'O+', 1, 'A+', 2, 'B-', 'AB+'), IIF(MOD(:I, 3) = 0, 'PFC', 'CH'), 'E');\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n"
            "UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = DATE '2026-02-01' WHERE CD_BOLSA >= 'BENCH' || "
            "LPAD(%1, 9, '0');\n")
            .arg(EmEstoque)
            .arg(Desprezadas));
}

} // namespace

int main(int argc, char **argv)
{
    bancada::Bancada bancada(argc, argv, [](TConfigModulo &config) { config.ModoDesign = true; });
    shelltest::BancosDeTeste &bancos = bancada.bancos;
    const double geracao = bancada::Segundos([&] { Gera(bancos); });
    std::printf("%d bags in stock and %d discarded generated in %.1f s\n", EmEstoque, Desprezadas, geracao);
    std::fflush(stdout);

    // The development run's administrator, in the first unit.
    web::TestDriver user(shelltest::Registro(), QUrlQuery(), shelltest::Servidor());
    user.click(QStringLiteral("btnok"));
    user.run([] { MostraTelaModal(QStringLiteral("TfrmBolsas"), 0, QString()); });
    if (user.topForm() != u"frmBolsas")
        qFatal("the stock screen did not show (top: %s)", qPrintable(user.topForm()));
    user.select(QStringLiteral("pgcPrincipal"), 1);

    fb::Connection referencia(bancos.saude.params());
    const QString sql = TBs_bolsa::Class().Get_SQL(0) + QStringLiteral(" WHERE (B.FLG_STATUS = :FILTRO_1)");

    std::vector<double> tela, direto;
    int lista = 0;
    for (int n = 0; n < Aquecimento + Rodadas; ++n) {
        double msTela = 0, msDireto = 0;
        int lidas = 0;
        QString posicao;
        auto pelaTela = [&] {
            QElapsedTimer t;
            t.start();
            if (!user.click(QStringLiteral("btnPesquisa")))
                qFatal("\"Pesquisa\" was refused");
            msTela = Ms(t);
            posicao = user.text(QStringLiteral("lblRegistro"));
        };
        auto pelaBusca = [&] {
            QElapsedTimer t;
            t.start();
            fb::Transaction leitura(referencia);
            leitura.begin(fb::Transaction::Access::ReadOnly);
            fb::Statement st(referencia);
            st.setTransaction(&leitura);
            st.prepare(sql);
            st.setParam(QStringLiteral("FILTRO_1"), QStringLiteral("E"));
            st.execute();
            int linhas = 0;
            const int colunas = st.columnCount();
            while (st.next()) {
                // Every value read, as the screen's copy reads them.
                for (int c = 0; c < colunas; ++c)
                    (void)st.value(c);
                ++linhas;
            }
            leitura.commit();
            msDireto = Ms(t);
            lidas = linhas;
        };
        if (n % 2 == 0) {
            pelaTela();
            pelaBusca();
        } else {
            pelaBusca();
            pelaTela();
        }
        // The demo's few bags in stock come with the generated ones.
        if (lidas < EmEstoque || !posicao.endsWith(QStringLiteral("/%1").arg(lidas)))
            qFatal("the screen shows %s, the fetch read %d bags", qPrintable(posicao), lidas);
        if (n < Aquecimento)
            continue;
        tela.push_back(msTela);
        direto.push_back(msDireto);
        lista = lidas;
    }

    const double somaTela = std::accumulate(tela.begin(), tela.end(), 0.0);
    const double somaDireto = std::accumulate(direto.begin(), direto.end(), 0.0);
    const double n = double(tela.size());
    std::printf("%zu searches of %d bags in stock\n", tela.size(), lista);
    std::printf("  screen: %.1f ms per search, p99 %.1f ms\n", somaTela / n, percentile(tela, 0.99));
    std::printf("  bare fetch: %.1f ms per search, p99 %.1f ms\n", somaDireto / n, percentile(direto, 0.99));
    std::printf("ratio: %.3f\n", somaTela / somaDireto);
    return 0;
}
