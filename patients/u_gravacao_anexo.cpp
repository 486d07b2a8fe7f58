#include "patients/u_gravacao_anexo.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_trata_erros.h"
#include "core/shell/MainModule.h"
#include "platform/data/savepoint.h"
#include "platform/web/session.h"

#include <optional>

namespace {

const QString Chave = QStringLiteral("ID_ANEXO");

// What the screen may change of a saved row: put back as loaded when the content failed.
const QString LeAnterior =
    QStringLiteral("SELECT ID_TIPO_ANEXO, OBSERVACAO, FLAG_DIGITAL FROM DOCUMENTO_ANEXO WHERE ID_ANEXO = :ID_ANEXO");
const QString RepoeAnterior =
    QStringLiteral("UPDATE DOCUMENTO_ANEXO SET ID_TIPO_ANEXO = :ID_TIPO_ANEXO, OBSERVACAO = :OBSERVACAO, "
                   "FLAG_DIGITAL = :FLAG_DIGITAL WHERE ID_ANEXO = :ID_ANEXO");
const QString ApagaNovo = QStringLiteral("DELETE FROM DOCUMENTO_ANEXO WHERE ID_ANEXO = :ID_ANEXO");

// The committed metadata undone; the audit says why the row changed again.
void DesfazMetadados(const QVariant &Id, const std::optional<QVariantMap> &Anterior)
{
    QVariantMap parametros = Anterior.value_or(QVariantMap());
    parametros.insert(Chave, Id);
    ExecutaSQLErro(Anterior ? RepoeAnterior : ApagaNovo, parametros);
    dm()->Log_SQL(
        uMM()->US_LOGIN,
        QStringLiteral("DOCUMENTO_ANEXO %1: gravação desfeita, o conteúdo do anexo não foi gravado").arg(Id.toString()),
        Anterior ? TAcao::acAlterou : TAcao::acExcluiu);
}

} // namespace

int GravaAnexo(data::ClientDataSet &Metadados, data::ClientDataSet &Conteudo)
{
    const bool metadadosMudaram = Metadados.isActive() && Metadados.changeCount() > 0;
    std::optional<QVariantMap> anterior; // none: the row is new (or being deleted)
    if (metadadosMudaram && !Metadados.isEmpty() && Metadados.updateStatus() == data::UpdateStatus::Modified)
        anterior = dm()->LeValores(LeAnterior, {{Chave, Metadados.fieldByName(Chave)->value()}});
    const bool excluindo = metadadosMudaram && Metadados.isEmpty();
    std::optional<data::Savepoint> marcaMetadados, marcaConteudo;
    if (Metadados.isActive())
        marcaMetadados.emplace(Metadados);
    if (Conteudo.isActive())
        marcaConteudo.emplace(Conteudo);
    try {
        return AplicaAtualizacoes({&Metadados, &Conteudo});
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        // The datasets come back as before the save when the main commit failed; left as
        // saved, the metadata went in and only the content is missing.
        const bool metadadosGravados = metadadosMudaram && Metadados.changeCount() == 0 && !excluindo;
        const QVariant id =
            Metadados.isActive() && !Metadados.isEmpty() ? Metadados.fieldByName(Chave)->value() : QVariant();
        MostraExcecao(e);
        if (metadadosGravados) {
            try {
                DesfazMetadados(id, anterior);
            } catch (const std::exception &d) {
                MostraExcecao(d);
            }
        }
        if (marcaMetadados)
            marcaMetadados->rollback();
        if (marcaConteudo)
            marcaConteudo->rollback();
        return 1;
    }
}
