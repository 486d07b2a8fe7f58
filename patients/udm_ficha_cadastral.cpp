/*
 * Prints patient sheets for a range of patient numbers from three queries: the header, the
 * patients and the photo. The photo has its own connection, so it is not joined to the patients
 * but read apart, one number at a time: when qrRel opens and whenever the photo pipeline calls
 * back. Imprimir opens the queries, wraps them in pipelines that a layout finds by name, and hands
 * them to the report generator.
 */
#include "patients/udm_ficha_cadastral.h"

#include "core/data/u_pipeline_sem_segredos.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/MainModule.h"
#include "patients/u_modelos_pacientes.h"
#include "patients/u_pipeline_foto.h"
#include "platform/report/dataset_pipeline.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_fotos.h"

#include <QScopeGuard>

const QString Tdmr_ficha_cadastral::Origem = QStringLiteral("FICPAC");
const QString Tdmr_ficha_cadastral::Chave = QStringLiteral("dmr_ficha_cadastral");

Tdmr_ficha_cadastral::Tdmr_ficha_cadastral(const pdmFichaCadastral &vParams) : Params(vParams)
{
    qrCab = create<data::QueryDataSet>(QStringLiteral("qrCab"));
    qrRel = create<data::QueryDataSet>(QStringLiteral("qrRel"));
    qrFotos = create<data::QueryDataSet>(QStringLiteral("qrFotos"));
    qrCab->setDatabase(Params.pGeral._ConQVX);
    qrRel->setDatabase(Params.pGeral._ConQVX);
    qrFotos->setDatabase(Params.pGeral._ConFoto);
    qrRel->events().afterOpen.connect([this](data::DataSet &) { qrRelAfterOpen(); });
    RegistraModelosPacientes();
    // The starting layout; Imprimir later has CarregarLayoutPadrao act on this same report under
    // Origem.
    repRel.loadLayoutFile(ModeloPaciente(QStringLiteral("rpt_ficha_cadastral.xml")));
}

void Tdmr_ficha_cadastral::LeFoto(const QVariant &Numero)
{
    qrFotos->close();
    qrFotos->setSQL(TFotos::Class().Get_SQL(TipoSQL::PorChave));
    qrFotos->paramByName(QStringLiteral("NMATRICULA")).setValue(Numero);
    qrFotos->open();
}

void Tdmr_ficha_cadastral::qrRelAfterOpen()
{
    // An empty result or a missing column gives a null number, and qrFotos is still left open.
    const data::Field *numero = qrRel->isEmpty() ? nullptr : qrRel->findField(QStringLiteral("NMATRICULA"));
    LeFoto(numero ? numero->value() : QVariant());
}

void Tdmr_ficha_cadastral::Imprimir()
{
    // Declared first, so it runs last on every way out, after the pipelines built over these
    // queries are gone.
    const auto fecha = qScopeGuard([this] {
        qrCab->close();
        qrRel->close();
        qrFotos->close();
    });
    qrCab->close();
    qrCab->setSQL(TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
    qrCab->open();

    qrRel->close();
    qrRel->setSQL(TCadsocial::Class().Get_SQL(10));
    qrRel->paramByName(QStringLiteral("CD_UNIDADE")).setValue(Params.pGeral._Unidade);
    qrRel->paramByName(QStringLiteral("NMATRICULA1")).setValue(Params._PacienteDe.toLongLong());
    qrRel->paramByName(QStringLiteral("NMATRICULA2")).setValue(Params._PacienteAte.toLongLong());
    // Opening fires qrRelAfterOpen, so the first patient's photo is already read when the
    // pipelines are made.
    qrRel->open();
    if (qrRel->isEmpty()) {
        MostraMensagem(QStringLiteral("Não há dados para imprimir."), TipoMensagem::Informacao);
        return;
    }
    // Made over the open queries: the columns kept out are picked from what they returned.
    report::DataSetPipeline cab(*qrCab), rel(*qrRel);
    TPipelineSemSegredos ppCab(cab);
    // The read after opening covers only the first patient; these two callbacks give the number on
    // qrRel's current row and load that patient's photo, so the photo can follow as the report
    // advances.
    TPipelineFotoPaciente ppFoto(
        *qrFotos,
        [this] {
            const data::Field *numero = qrRel->findField(QStringLiteral("NMATRICULA"));
            return numero ? numero->value() : QVariant();
        },
        [this](const QVariant &numero) { LeFoto(numero); });
    report::PipelineRegistry pipelines;
    // A layout names a pipeline by its user name ("Cab") or its component's ("ppCab").
    pipelines.add(QStringLiteral("Cab"), ppCab);
    pipelines.add(QStringLiteral("ppCab"), ppCab);
    pipelines.add(QStringLiteral("Rel"), rel);
    pipelines.add(QStringLiteral("ppRel"), rel);
    pipelines.add(QStringLiteral("Foto"), ppFoto);
    pipelines.add(QStringLiteral("ppFoto"), ppFoto);

    TuMM *mm = uMM();
    mm->CarregarLayoutPadrao(repRel, Origem);
    mm->GerarRelatorioImpressao(Params.pGeral._Titulo, repRel, pipelines);
}
