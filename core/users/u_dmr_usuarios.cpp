#include "core/users/u_dmr_usuarios.h"

#include "core/shell/MainModule.h"
#include "core/routines/u_mensagens.h"
#include "core/data/u_pipeline_sem_segredos.h"
#include "platform/report/dataset_pipeline.h"
#include "tables/u_classe_dadosmunicipios.h"

#include <QScopeGuard>

#include <mutex>

// The core's built-in templates are resources of a static library, which the linker only
// keeps when something asks for them by name.
static void RegistraModelosDoNucleo()
{
    static std::once_flag feito;
    std::call_once(feito, [] { Q_INIT_RESOURCE(core_relatorios); });
}

namespace {

const QString ModeloUsuarios = QStringLiteral(":/core/relatorios/repUsuarios.xml");

// The register's list query names the user's own columns only. What the listing adds is
// counted on the database around it, so its text and parameters stay as the register ran
// them: ATIVO "S" while a password is kept (a profile has none and is never inactive),
// the units the user may enter, and the rights rows of the module of the rights holder
// (the profile, when the user takes one).
QString ComContagens(const QString &Consulta)
{
    return QStringLiteral("SELECT R.*, "
                          "CASE WHEN R.FLG_PERFIL = 'S' OR TRIM(COALESCE(R.SENHA, '')) <> '' THEN 'S' ELSE 'N' END "
                          "AS ATIVO, "
                          "(SELECT COUNT(*) FROM USUARIO_UNIDADE UU WHERE UU.CODIGO = R.CODIGO) AS QTD_UNIDADES, "
                          "(SELECT COUNT(*) FROM PERMISSAO P WHERE P.MODULO = 'BS' "
                          "AND P.CODIGO = COALESCE(R.CD_PERFIL, R.CODIGO)) AS QTD_ACOES "
                          "FROM (") +
        Consulta + QStringLiteral(") R");
}

} // namespace

const QString Tdmr_usuarios::Origem = QStringLiteral("LIS_USUARIOS");

Tdmr_usuarios::Tdmr_usuarios(const pdmusuarios &vParams) : Params(vParams)
{
    qrCab = create<data::QueryDataSet>(QStringLiteral("qrCab"));
    qrRel = create<data::QueryDataSet>(QStringLiteral("qrRel"));
    for (data::QueryDataSet *q : {qrCab, qrRel}) {
        q->close();
        q->setDatabase(Params.pGeral._ConQVX);
    }
    RegistraModelosDoNucleo();
    repUsuarios.loadLayoutFile(ModeloUsuarios);
}

void Tdmr_usuarios::Imprimir()
{
    const auto fecha = qScopeGuard([this] {
        qrCab->close();
        qrRel->close();
    });
    qrCab->close();
    qrCab->setSQL(TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
    qrCab->open();

    qrRel->close();
    qrRel->setSQL(ComContagens(Params._SQL));
    // Typed texts reach the query only as values of its own parameters.
    for (auto it = Params._Parametros.cbegin(); it != Params._Parametros.cend(); ++it)
        qrRel->paramByName(it.key()).setValue(it.value());
    qrRel->open();

    if (qrRel->isEmpty()) {
        MostraMensagem(QStringLiteral("Não há dados para imprimir."), TipoMensagem::Informacao);
        return;
    }
    // Made over the open queries: the columns kept out are picked from what they returned.
    report::DataSetPipeline cab(*qrCab), rel(*qrRel);
    TPipelineSemSegredos ppCab(cab), ppRel(rel);
    report::PipelineRegistry pipelines;
    pipelines.add(QStringLiteral("Cab"), ppCab);
    pipelines.add(QStringLiteral("Rel"), ppRel);

    TuMM *mm = uMM();
    mm->CarregarLayoutPadrao(repUsuarios, Origem);
    mm->GerarRelatorioImpressao(Params.pGeral._Titulo, repUsuarios, pipelines);
}
