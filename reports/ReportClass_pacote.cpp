// TReportClassLocal: layout packages. A package carries one layout out of the system and
// back in: the template, a header naming the report and the screen it belongs to, the list
// of the report's pipelines and one data file per dataset behind them, so the layout can be
// previewed with real rows elsewhere. Data files never carry a password, the national
// register's login or the client certificate (the columns u_pipeline_sem_segredos.h keeps
// out of every print), and at most the configured number of rows.
#include "reports/ReportClass.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/data/u_pipeline_sem_segredos.h"
#include "platform/data/clientdataset.h"
#include "platform/data/xmlpacket.h"
#include "platform/web/dbcontrols/url_frame.h"
#include "platform/web/session.h"
#include "reports/u_compactacao.h"
#include "reports/u_config_layout.h"
#include "reports/u_dados_pacote.h"
#include "reports/u_pacote_layout.h"
#include "reports/u_relatorio_emprestado.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>

namespace {

// The parts of one package, written into a folder of their own.
class TEscritaPacote {
public:
    TEscritaPacote(const QString &pasta, const QString &formulario, int maxLinhas)
        : m_pasta(pasta), m_formulario(formulario), m_maxLinhas(maxLinhas)
    {
        for (const char *campo : {"NAMEPIPELINE", "USERPIPELINE", "DATASET", "NAMEFORM", "TYPEFORM"})
            m_lista.fieldDefs().add(QLatin1String(campo), data::FieldType::String, 50);
        m_lista.createDataSet();
    }

    // One pipeline of the report: a list row unless the list has its name and dataset, and
    // its dataset's file unless written already. `dono`: the owner of a pipeline that is not
    // the screen's own; `comLinhas`: rows always, whatever its fields.
    void Adiciona(const QString &pipeline, data::DataSet &dados, const base::Component *dono, bool comLinhas)
    {
        const QString nomeDados = NomeDosDados(pipeline, dados);
        if (!NomeDeComponenteValido(pipeline) || nomeDados.isEmpty() ||
            m_lista.locate(QStringLiteral("NAMEPIPELINE;DATASET"), QVariantList{pipeline.toUpper(), nomeDados}))
            return;
        QString nomeDono, tipoDono;
        if (dono && dono->name().compare(m_formulario, Qt::CaseInsensitive) != 0) {
            nomeDono = dono->name();
            tipoDono = TipoDoDono(dono);
        }
        m_lista.appendRecord({pipeline.toUpper(), pipeline, nomeDados, nomeDono, tipoDono});
        if (m_escritos.contains(nomeDados))
            return;
        EscreveDados(dados, nomeDados, comLinhas);
        m_escritos.insert(nomeDados);
    }

    QStringList Grava(const TRelatorioEmprestado &relatorio, const QString &titulo)
    {
        const QString nome = relatorio.Nome.toUpper();
        Escreve(m_lista, nome + QStringLiteral("PIPE.XML"));
        data::ClientDataSet cabecalho;
        for (const char *campo : {"FORMNAME", "REPORTNAME", "REPORTTITLE"})
            cabecalho.fieldDefs().add(QLatin1String(campo), data::FieldType::String, 100);
        cabecalho.createDataSet();
        cabecalho.appendRecord({m_formulario.left(100), relatorio.Nome.left(100), titulo.left(100)});
        Escreve(cabecalho, ArquivoCabecalhoPacote);
        // Our templates hold no handlers: the screen's hooks stay on its report.
        const QString modelo = QDir(m_pasta).filePath(nome + QStringLiteral(".RTM"));
        relatorio.Relatorio->saveLayoutFile(modelo);
        m_arquivos << modelo;
        return m_arquivos;
    }

private:
    // The dataset's name in upper case, or the pipeline's when the dataset has none a file
    // may take; empty when neither can.
    static QString NomeDosDados(const QString &pipeline, const data::DataSet &dados)
    {
        if (NomeDeComponenteValido(dados.name()))
            return dados.name().toUpper();
        return NomeDeComponenteValido(pipeline) ? QStringLiteral("DS_") + pipeline.toUpper().left(47) : QString();
    }

    void EscreveDados(data::DataSet &dados, const QString &nome, bool comLinhas)
    {
        data::XmlPacketOptions opcoes;
        opcoes.maxRows = m_maxLinhas;
        const QList<data::Field *> campos = dados.fields();
        // Fields made by code carry their dataset's name before their own: such a dataset
        // goes with its definitions only.
        opcoes.definitionsOnly = !comLinhas && !campos.isEmpty() && campos.first()->name().size() > dados.name().size();
        for (const data::Field *f : campos)
            if (TPipelineSemSegredos::Secreta(f->fieldName()))
                opcoes.omittedFields << f->fieldName();
        const QString arquivo = QDir(m_pasta).filePath(nome + QStringLiteral(".XML"));
        data::saveXmlPacket(dados, arquivo, opcoes);
        m_arquivos << arquivo;
    }

    void Escreve(const data::DataSet &dados, const QString &nome)
    {
        const QString arquivo = QDir(m_pasta).filePath(nome);
        data::saveXmlPacket(dados, arquivo);
        m_arquivos << arquivo;
    }

    QString m_pasta;
    QString m_formulario;
    int m_maxLinhas;
    data::ClientDataSet m_lista;
    QSet<QString> m_escritos;
    QStringList m_arquivos;
};

} // namespace

QString TReportClassLocal::Rel_SalvarLayoutArquivo(const TRelatorioEmprestado &RELATORIO, const QString &TITULO,
                                                   const QString &FORMULARIONOME)
{
    const TConfigLayout config = ConfigLayout();
    // The parts go into a folder of this package only, removed once the archive is written.
    QTemporaryDir partes(Path + QStringLiteral("pacote-XXXXXX"));
    if (!partes.isValid())
        throw std::runtime_error("A pasta do pacote não pôde ser criada.");
    TEscritaPacote escrita(partes.path(), FORMULARIONOME, config.MaxLinhasDados);

    // The screen's own pipelines first, then those the template reads from the session.
    for (const TRelatorioTela::TPipelineDaTela &p : RELATORIO.Pipelines)
        escrita.Adiciona(p.Nome, p.Pipeline->dataSet(), nullptr, false);
    Tdm *d = dm();
    for (const QString &nome : RELATORIO.Relatorio->layout().pipelineNames()) {
        if (RELATORIO.Tela && RELATORIO.Tela->Pipelines.find(nome))
            continue;
        auto *daSessao = d ? dynamic_cast<report::DataSetPipeline *>(d->PipelinesDaSessao().find(nome)) : nullptr;
        if (!daSessao)
            continue; // a pipeline the print makes for itself: nothing to carry
        data::DataSet &dados = daSessao->dataSet();
        escrita.Adiciona(nome, dados, d, dados.name().compare(QStringLiteral("cdsLogo"), Qt::CaseInsensitive) == 0);
    }
    const QStringList arquivos = escrita.Grava(RELATORIO, TITULO);

    const QString pacote = Path + QStringLiteral("Report-") +
        QTime::currentTime().toString(QStringLiteral("hhmmss.zzz")) + QStringLiteral(".7z");
    if (!Compactar7z(arquivos, pacote, true, config)) {
        MostraMensagem(QStringLiteral("Não foi possível gerar o pacote do layout. Procure o administrador do sistema."),
                       TipoMensagem::Erro);
        return {};
    }
    if (web::Session *s = web::Session::current())
        s->download(web::sessionFileUrl(pacote), QFileInfo(pacote).fileName());
    return pacote;
}

QString TReportClassLocal::Rel_CarregarLayoutArquivo(base::Component &FORMULARIO, const QString &ARQUIVO,
                                                     const QString &TIPO)
{
    const QString pasta = Path + QStringLiteral("TEMPREL/");
    if (TIPO == u"N") {
        // The previous package's files go: the extraction makes the folder anew and refuses
        // one that exists.
        QDir(pasta).removeRecursively();
        if (!Descompactar7z(ARQUIVO, pasta, true, ConfigLayout()))
            return {};
    }
    const std::optional<TCabecalhoPacote> cabecalho = LeCabecalhoPacote(pasta);
    if (!cabecalho)
        return {};
    const QList<TLinhaPipelinePacote> linhas = LeListaPipelinesPacote(pasta, *cabecalho);
    if (auto *anterior = FORMULARIO.find<TDadosPacote>(TDadosPacote::Nome))
        FORMULARIO.destroy(anterior);
    auto *dados = FORMULARIO.create<TDadosPacote>(TDadosPacote::Nome);
    try {
        for (const TLinhaPipelinePacote &linha : linhas)
            dados->Adiciona(linha, pasta);
    } catch (...) {
        FORMULARIO.destroy(dados);
        throw;
    }
    return ArquivoModeloPacote(pasta, *cabecalho);
}
