// print_road: the engine benchmark's 10,000-row listing (about 250 pages) as a screen's
// list print in a session of the application: the rows copied into the main data module's
// list, the origin's stored default layout read from the database, the PDF written into
// the session's cache folder and the viewer shown, from the click on "Imprimir" until the
// session waits on the viewer. Against report::Report::printToPdf of the same template on
// the same rows alone. Then 20 sessions print at once: the p99 of their prints beside one
// print alone. The last line is `ratio: X` = road / engine (goal <= 1.1).

#include "bench/bancada.h"
#include "layouts_teste.h"

#include "../report/listing.h"

#include "core/shell/u_ambiente.h"
#include "core/data/u_dm_principal.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/template_xml.h"
#include "platform/web/button.h"
#include "platform/web/form.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "platform/web/test_driver.h"
#include "reports/u_relatorio_tela.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5; // best of: the machine may be busy with other work
constexpr int kSessions = 20;
const QString origem = QStringLiteral("BENCH_LISTAGEM");

void fill(data::ClientDataSet &rows)
{
    for (const QString &name : benchlisting::fieldNames()) {
        const bool number = name == u"NMATRICULA" || name == u"IDADE";
        const bool date = name == u"DATANASCIMENTO";
        rows.fieldDefs().add(name,
                             number     ? data::FieldType::Integer
                                 : date ? data::FieldType::Date
                                        : data::FieldType::String,
                             number || date ? 0 : 60);
    }
    rows.createDataSet();
    for (int i = 0; i < benchlisting::kRows; ++i)
        rows.appendRecord(benchlisting::row(i));
    rows.mergeChangeLog();
}

// The list screen: its rows, and the listing as its built-in template read through ppLista.
class TfrmListagem : public web::Form {
public:
    TfrmListagem()
    {
        setName(QStringLiteral("frmListagem"));
        cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
        fill(*cdsLista);
        repLista = create<TRelatorioTela>(QStringLiteral("repLista"));
        repLista->Relatorio.loadLayoutBlob(benchlisting::templateXml());
        repLista->Relatorio.setMainPipeline(QStringLiteral("ppLista"));
        repLista->GuardaModelo();
        add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"))->clicked().connect([this] {
            dm()->cdsLista->setData(cdsLista->data());
            repLista->Imprime(QStringLiteral("rpt_listagem"), origem);
        });
    }
    data::ClientDataSet *cdsLista;
    TRelatorioTela *repLista;
};

std::unique_ptr<web::TestDriver> session(const TConfigModulo &config)
{
    auto user = shelltest::SessaoDeBancada(config);
    user->run([] { web::Session::current()->form<TfrmListagem>()->showModal(); });
    return user;
}

void check(const web::TestDriver &user)
{
    if (!user.messages().isEmpty())
        qFatal("the session showed: %s", qPrintable(user.messages().join(QLatin1Char('\n'))));
}

// The click as the page sends it, straight to the session, without waiting for the answer.
void sendClick(web::TestDriver &user)
{
    const QJsonObject event{{"seq", user.nextSeq()},
                            {"form", user.properties(QStringLiteral("frmListagem")).value("id")},
                            {"control", user.properties(QStringLiteral("frmListagem.btnImprimir")).value("id")},
                            {"type", "click"}};
    user.manager().receive(user.session()->id(), QJsonDocument(event).toJson(QJsonDocument::Compact));
}

// Prints in every session at once; the time of each until its viewer shows, in ms.
std::vector<double> printAtOnce(const std::vector<web::TestDriver *> &users)
{
    std::vector<double> times(users.size(), -1);
    QElapsedTimer clock;
    clock.start();
    for (web::TestDriver *user : users)
        sendClick(*user);
    for (size_t waiting = users.size(); waiting > 0 && clock.elapsed() < 600000;)
        for (size_t i = 0; i < users.size(); ++i)
            if (times[i] < 0 && users[i]->topForm() == u"frmImpressao") {
                times[i] = double(clock.nsecsElapsed()) / 1e6;
                --waiting;
            }
    for (web::TestDriver *user : users) {
        check(*user);
        if (!user->click(QStringLiteral("frmImpressao.btnSair")))
            qFatal("a print did not show its viewer");
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    bancada::Bancada bancada(argc, argv);
    shelltest::BancosDeTeste &bancos = bancada.bancos;
    const TConfigModulo &config = bancada.config;
    // The user's layout of the listing: the same template under a title of its own.
    QByteArray layout = benchlisting::templateXml();
    layout.replace("RELAÇÃO DE PACIENTES POR BAIRRO", "PACIENTES POR BAIRRO (LAYOUT DO USUÁRIO)");
    GravaLayout(bancos.saude.connection(), QStringLiteral("BENCH_01"), origem, QStringLiteral("S"), layout);

    // The engine alone on the same rows, read through a dataset as the session's are.
    QTemporaryDir dir;
    data::ClientDataSet rows;
    fill(rows);
    report::DataSetPipeline pipeline(rows);
    report::PipelineRegistry pipelines;
    pipelines.add(QStringLiteral("ppRel"), pipeline);
    report::Report engine(report::readTemplateBlob(layout));
    report::PrintOptions options;
    options.title = QStringLiteral("Impressão");
    options.author = QStringLiteral("bench");
    options.layout.formats = Formatos();
    double engineBest = 1e18, roadBest = 1e18;
    int pages = 0;

    auto first = session(config);
    first->click(QStringLiteral("btnImprimir")); // warms the session's attachments and fonts
    first->click(QStringLiteral("frmImpressao.btnSair"));
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        pages = engine.printToPdf(pipelines, dir.filePath(QStringLiteral("engine.pdf")), options).pageCount;
        engineBest = std::min(engineBest, double(clock.nsecsElapsed()) / 1e9);

        clock.restart();
        if (!first->click(QStringLiteral("btnImprimir")) || first->topForm() != u"frmImpressao")
            qFatal("the print did not show its viewer");
        roadBest = std::min(roadBest, double(clock.nsecsElapsed()) / 1e9);
        check(*first);
        first->click(QStringLiteral("frmImpressao.btnSair"));
    }

    // What the road adds before the print: the screen's rows copied into the session's list.
    double copyMs = 0;
    first->run([&] {
        QElapsedTimer clock;
        clock.start();
        dm()->cdsLista->setData(web::Session::current()->form<TfrmListagem>()->cdsLista->data());
        copyMs = double(clock.nsecsElapsed()) / 1e6;
    });

    // One print alone, then every session at once, timed the same way.
    std::vector<double> alone;
    for (int run = 0; run < kRuns; ++run)
        alone.push_back(printAtOnce({first.get()}).front());
    std::vector<std::unique_ptr<web::TestDriver>> others;
    std::vector<web::TestDriver *> all{first.get()};
    for (int i = 1; i < kSessions; ++i) {
        others.push_back(session(config));
        all.push_back(others.back().get());
    }
    const std::vector<double> together = printAtOnce(all);

    const double ratio = roadBest / engineBest;
    std::printf("rows: %d, pages: %d\n", benchlisting::kRows, pages);
    std::printf("engine printToPdf: %.3f s\n", engineBest);
    std::printf("print road (copy, stored layout, PDF, viewer shown): %.3f s, of which the list copy %.0f ms\n",
                roadBest, copyMs);
    std::printf("%d sessions at once: p50 %.0f ms, p99 %.0f ms; one print alone: %.0f ms (p99/alone %.2f)\n", kSessions,
                percentile(together, 0.5), percentile(together, 0.99), *std::min_element(alone.begin(), alone.end()),
                percentile(together, 0.99) / *std::min_element(alone.begin(), alone.end()));
    std::printf("goal: road / engine <= 1.1\n");
    std::printf("ratio: %.3f\n", ratio);
    return 0;
}
