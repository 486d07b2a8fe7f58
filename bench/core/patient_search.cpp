// patient_search: the patient search dialog's name searches on 200,000 patients, against
// the same statement through the Firebird layer into a dataset, in the same run.
//
// The patients are generated in the database by one EXECUTE BLOCK: names of three parts
// (first name, middle name, surname; 60 of each), their stored phonetic keys made of the
// parts' keys (checked against Fonetica for every name before anything runs), so a search
// finds what it would find in a real register: a first and a middle name ("Começando") or
// a middle name and a surname ("Contendo") each match about fifty patients.
//
// Dialog: the receptionist chooses the option and types the text; the time is the dialog's
// search in the session (the statement through the shared reader, the copy into the list,
// its indexes, the rows drawn for the page). Reference: the dialog's statement with the
// same parameters opened as a data::QueryDataSet on a connection of its own. The two take
// turns, search by search. Prints, for each kind, the time per search and the p99 of both
// and their ratio; last `ratio: X`, the larger of the two ratios divided by the goal 1.5
// (<= 1: the goal is met for both).

#include "bench/bancada.h"
#include "bench/pacientes_gerados.h"

#include "core/search/f_pesquisa_paciente.h"
#include "core/search/u_filtro_paciente.h"
#include "core/routines/u_fonetica.h"
#include "platform/data/database.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/script.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tables/u_classe_cadsocial.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr int Pacientes = 200000;
constexpr int Rodadas = 4;

void Gera(shelltest::BancosDeTeste &bancos)
{
    bancada::ConfereChaves(Pacientes);
    const bancada::TExpressoesNome expressoes = bancada::ExpressoesNome();
    fb::executeScript(
        bancos.saude.connection(),
        QStringLiteral(
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
            "  WHILE (I < %1) DO BEGIN\n"
            "    INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, MAE, ATIVO,\n"
            "      FLG_FLUTUANTE, ENDERECO, NUMERO, CD_BAIRRO, CD_MUNICIPIO, CD_UNIDADE_ORIGEM, NCARTAO,\n"
            "      OBITO, GESTANTE, ESUS_SITUACAO)\n"
            "    VALUES (:I + 1000, %2, %3, IIF(MOD(:I, 2) = 0, 'F', 'M'),\n"
            "      DATEADD(MOD(:I, 30000) DAY TO DATE '1930-01-01'), 'MAE DO PACIENTE ' || :I,\n"
            "      IIF(MOD(:I, 53) = 0, 'F', 'T'), IIF(MOD(:I, 23) = 0, 'T', 'F'), 'RUA ' || MOD(:I, 997),\n"
            "      MOD(:I, 2000), '00002', '3509502', 1, 700000000000000 + :I, IIF(MOD(:I, 97) = 0, 'T', 'F'),\n"
            "      IIF(MOD(:I, 31) = 0, 'T', 'F'), IIF(MOD(:I, 43) = 0, 'M', 'S'));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n")
            .arg(Pacientes)
            .arg(expressoes.Nome, expressoes.Chave));
}

struct Busca {
    bool contendo;
    QString texto;
};

// Twenty searches of each kind, spread over the names given (200,000 names reach the 55th
// surname).
std::vector<Busca> Buscas()
{
    std::vector<Busca> buscas;
    for (int k = 0; k < 20; ++k) {
        buscas.push_back({false, bancada::Primeiros[(k * 7) % 60] + QLatin1Char(' ') + bancada::Meios[(k * 11) % 60]});
        buscas.push_back({true, bancada::Meios[(k * 13) % 60] + QLatin1Char(' ') + bancada::Sobrenomes[(k * 17) % 55]});
    }
    return buscas;
}

} // namespace

int main(int argc, char **argv)
{
    bancada::Bancada bancada(argc, argv);
    shelltest::BancosDeTeste &bancos = bancada.bancos;
    const TConfigModulo &config = bancada.config;
    const double geracao = bancada::Segundos([&] { Gera(bancos); });
    std::printf("%d patients generated in %.1f s\n", Pacientes, geracao);
    std::fflush(stdout);

    const std::unique_ptr<web::TestDriver> sessao = shelltest::SessaoDeBancada(config);
    web::TestDriver &user = *sessao;
    user.run([] { frmPesq_Paciente()->showModal(); });
    if (user.topForm() != u"frmPesq_Paciente")
        qFatal("the patient search did not open");
    user.select(QStringLiteral("cmbCampo"), int(TCampoPaciente::Nome));

    data::Database referencia(bancos.saude.params());
    referencia.connect();

    struct Tempos {
        std::vector<double> dialogo, direto;
        int linhas = 0;
    } tempos[2]; // by kind: "Começando", "Contendo"
    const std::vector<Busca> buscas = Buscas();
    for (int rodada = 0; rodada <= Rodadas; ++rodada) {
        for (size_t i = 0; i < buscas.size(); ++i) {
            const Busca &b = buscas[i];
            user.select(QStringLiteral("cmbOpcao"), b.contendo ? 1 : 0);
            user.type(QStringLiteral("edConteudo"), b.texto);
            double msDialogo = 0, msDireto = 0;
            int listadas = 0, lidas = 0;
            auto peloDialogo = [&] {
                user.run([&] {
                    TfrmPesq_Paciente *dialogo = frmPesq_Paciente();
                    QElapsedTimer t;
                    t.start();
                    dialogo->btnPesquisaClick();
                    msDialogo = Ms(t);
                    listadas = dialogo->cdsLista->recordCount();
                });
                if (!user.messages().isEmpty())
                    qFatal("the search for %s showed: %s", qPrintable(b.texto),
                           qPrintable(user.messages().join(QLatin1Char('\n'))));
            };
            auto peloComando = [&] {
                const TFiltroPaciente filtro = FiltroPaciente(TCampoPaciente::Nome, b.contendo, b.texto);
                data::QueryDataSet q(&referencia);
                q.setSQL(TCadsocial::Class().Get_SQL(9) + QStringLiteral(" WHERE (") + filtro.Condicao +
                         QStringLiteral(") AND (COALESCE(C.ATIVO, 'T') = 'T') ORDER BY C.NOME"));
                QElapsedTimer t;
                t.start();
                for (auto it = filtro.Parametros.begin(); it != filtro.Parametros.end(); ++it)
                    q.paramByName(it.key()).setValue(it.value());
                q.paramByName(QStringLiteral("CD_UNIDADE_CADASTRO")).setValue(1);
                q.open();
                msDireto = Ms(t);
                lidas = q.recordCount();
            };
            // The second of the two finds the rows' pages in the cache: each goes first in turn.
            if ((rodada + i) % 2 == 0) {
                peloDialogo();
                peloComando();
            } else {
                peloComando();
                peloDialogo();
            }
            if (lidas != listadas)
                qFatal("the dialog listed %d rows, the statement %d", listadas, lidas);
            if (rodada == 0)
                continue; // warm-up: caches, prepared metadata
            Tempos &k = tempos[b.contendo];
            k.dialogo.push_back(msDialogo);
            k.direto.push_back(msDireto);
            k.linhas += listadas;
        }
    }

    double pior = 0;
    for (int contendo = 0; contendo < 2; ++contendo) {
        const Tempos &k = tempos[contendo];
        const double dialogo = std::accumulate(k.dialogo.begin(), k.dialogo.end(), 0.0);
        const double direto = std::accumulate(k.direto.begin(), k.direto.end(), 0.0);
        const double n = double(k.dialogo.size());
        std::printf("\"%s\": %zu searches, %.1f rows each\n", contendo ? "Contendo" : "Começando", k.dialogo.size(),
                    k.linhas / n);
        std::printf("  dialog: %.2f ms per search, p99 %.2f ms\n", dialogo / n, percentile(k.dialogo, 0.99));
        std::printf("  statement into a dataset: %.2f ms per search, p99 %.2f ms\n", direto / n,
                    percentile(k.direto, 0.99));
        std::printf("  ratio dialog/statement: %.3f (goal <= 1.5)\n", dialogo / direto);
        pior = std::max(pior, dialogo / direto);
    }
    std::printf("ratio: %.3f\n", pior / 1.5);
    return 0;
}
