#include "reports/ReportClass.h"

#include "core/shell/u_ambiente.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/data/u_pipeline_sem_segredos.h"
#include "core/routines/u_trata_erros.h"
#include "platform/report/error.h"
#include "platform/web/dbcontrols/filtered_upload.h"
#include "platform/web/session.h"
#include "reports/f_impressao.h"
#include "reports/f_relatorios.h"
#include "reports/u_config_relatorios.h"
#include "reports/u_relatorio_emprestado.h"
#include "reports/u_relatorio_tela.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_relatorio.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRelatorios, "bs.relatorios")

namespace {

// Print names may be captions (".: Emissão de Ficha Cadastral"): the file takes a safe base
// name of it, without runs of points, which the server refuses in a cache file's name.
QString RadicalDoArquivo(const QString &nome, const QDateTime &momento)
{
    QString base = web::FilteredUpload::safeBaseName(nome);
    while (base.contains(QLatin1String("..")))
        base.replace(QLatin1String(".."), QLatin1String("."));
    if (base.isEmpty())
        base = QStringLiteral("impressao");
    return base + QLatin1Char('-') + momento.toString(QStringLiteral("hhmmss.zzz"));
}

} // namespace

bool TReportClassLocal::Rel_CarregarLayoutPadrao(report::Report &RELATORIO, const QString &ORIGEM)
{
    Tdm *d = dm();
    if (!d)
        return false;
    const QString principal = RELATORIO.mainPipeline();
    bool carregou = false;
    QString nome;
    try {
        // Several layouts of one origin may be marked as default: the first by name loads,
        // so a print does not change from one run to the next.
        d->Carrega(*d->cdsLayout,
                   TRelatorio::Class().Get_SQL(TRelatorio::PadraoDaOrigem) + QStringLiteral(" ORDER BY R.NOME"),
                   {{QStringLiteral("ORIGEM"), ORIGEM}});
        if (!d->cdsLayout->isEmpty()) {
            nome = d->cdsLayout->fieldByName(QStringLiteral("NOME"))->asString();
            RELATORIO.loadLayoutBlob(d->cdsLayout->fieldByName(QStringLiteral("LAYOUT"))->asBytes());
            RELATORIO.setMainPipeline(principal);
            carregou = true;
        }
    } catch (const web::Abort &) {
        d->cdsLayout->close();
        throw;
    } catch (const report::TemplateError &) {
        // The reader's message may quote the stored layout: the line names the row only.
        qCWarning(lcRelatorios).noquote() << "layout padrão ilegível: origem" << ORIGEM << "nome" << nome;
    } catch (const std::exception &e) {
        qCWarning(lcRelatorios).noquote() << "layout padrão não lido: origem" << ORIGEM << "nome" << nome << "-"
                                          << OcultaSegredos(QString::fromUtf8(e.what())).simplified();
    }
    d->cdsLayout->close();
    return carregou;
}

void TReportClassLocal::Rel_AbrirGerenciadorLayout(web::Form *FORMULARIO, const QString &ORIGEM,
                                                   report::Report &RELATORIO, report::Report &ORIGINAL,
                                                   const QString &NOME)
{
    TfrmRelatorios *gerenciador = frmRelatorios();
    if (!gerenciador)
        return;
    gerenciador->_Componente = TRelatorioEmprestado::Localiza(FORMULARIO, RELATORIO);
    gerenciador->_Nome = NOME;
    gerenciador->_Origem = ORIGEM;
    gerenciador->_Relatorio = &RELATORIO;
    gerenciador->_Original = &ORIGINAL;
    gerenciador->_DescricaoRelatorio = NOME;
    gerenciador->_REL = this;
    gerenciador->showModal();
}

void TReportClassLocal::Rel_GerarRelatorioImpressao(const QString &ARQUIVONOME, report::Report &RELATORIO,
                                                    const QString &, const QString &,
                                                    const report::PipelineRegistry &Pipelines)
{
    Tdm *d = dm();
    web::Session *s = web::Session::current();
    if (!d || !s)
        throw std::runtime_error("Impressão fora de uma sessão.");
    // Report headers read the municipality from it; a failure here is the main module's to show.
    if (!d->cdsCliente->isActive())
        d->Carrega(*d->cdsCliente, TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));

    const QDateTime agora = QDateTime::currentDateTime();
    const QString arquivo = QDir(s->cacheFolder()).filePath(RadicalDoArquivo(ARQUIVONOME, agora) + ".pdf");
    try {
        report::Template &modelo = RELATORIO.layout();
        // An empty print is a blank report, never a message. A "Custom" paper is read as A4
        // by the engine; named papers stay.
        modelo.noData = report::NoDataBehaviour::BlankReport;

        TPipelineSemSegredos cabecalhoMunicipio(*d->ppCabMun);
        report::PipelineRegistry daSessao;
        daSessao.add(QStringLiteral("ppCabMun"), cabecalhoMunicipio);
        daSessao.add(QStringLiteral("CabMunicipio"), cabecalhoMunicipio);
        daSessao.addShared(d->PipelinesDaSessao());
        report::PipelineRegistry pipelines = Pipelines;
        pipelines.addShared(daSessao);

        report::PrintOptions opcoes;
        opcoes.title = QStringLiteral("Impressão");
        opcoes.author = ConfigRelatorios().AutorPdf;
        opcoes.layout.formats = Formatos();
        opcoes.layout.printTime = agora;
        RELATORIO.printToPdf(pipelines, arquivo, opcoes);
        MostraNoVisualizador(arquivo, RELATORIO);
    } catch (const web::Abort &) {
        throw; // the session is ending: nothing to show
    } catch (const std::exception &e) {
        QFile::remove(arquivo);
        MostraMensagem(QStringLiteral("Não foi possível gerar a impressão do documento!\n\nErro: ") +
                           OcultaSegredos(QString::fromUtf8(e.what())),
                       TipoMensagem::Erro);
    }
}

void TReportClassLocal::MostraNoVisualizador(const QString &arquivo, report::Report &relatorio)
{
    const QString endereco = web::sessionFileUrl(arquivo);
    if (endereco.isEmpty())
        throw std::runtime_error("O arquivo impresso não está na pasta da sessão.");
    TfrmImpressao *visualizador = frmImpressao();
    if (relatorio.layout().deviceType.toUpper() == u"PRINTER") {
        visualizador->setVisible(true);
        visualizador->fmeRelatorio->setUrl(endereco);
        visualizador->Arquivo = arquivo;
        // The caller's report ends with this call while the viewer stays: it keeps no
        // pointer to it.
        visualizador->Relatorio = nullptr;
        visualizador->setTag(1);
        visualizador->MostraSemEsperar();
        return;
    }
    // A viewer kept hidden by a direct print goes; this print gets a fresh one.
    if (visualizador->isOpen()) {
        visualizador->close();
        visualizador = frmImpressao();
    }
    visualizador->fmeRelatorio->setUrl(endereco);
    visualizador->Arquivo = arquivo;
    visualizador->Relatorio = &relatorio;
    visualizador->setTag(0);
    visualizador->showModal();
}

QString TReportClassLocal::Rel_AtribuiMetodosLayout(base::Component &FORMULARIO, TRelatorioTela &,
                                                    TRelatorioTela &ORIGINAL, const QString &ARQUIVO)
{
    TRelatorioTela *relatorio = nullptr;
    for (base::Component *c : FORMULARIO.components()) {
        auto *r = dynamic_cast<TRelatorioTela *>(c);
        if (r && r->name() == ORIGINAL.name()) {
            relatorio = r;
            break;
        }
    }
    if (!relatorio)
        return {};
    return RegravaModelo(relatorio->Relatorio, relatorio->name(), ARQUIVO);
}

QString TReportClassLocal::RegravaModelo(report::Report &RELATORIO, const QString &NOME, const QString &ARQUIVO)
{
    // Templates carry no handlers and the hooks stay on the report: loading and saving
    // keeps the screen's handlers with no record of them.
    RELATORIO.loadLayoutFile(ARQUIVO);
    const QString novo = Path + NOME.toUpper() + QStringLiteral("_NEW.RTM");
    RELATORIO.saveLayoutFile(novo);
    return novo;
}
