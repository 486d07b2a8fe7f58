#include "patients/u_gravacao_paciente.h"

#include "core/data/u_escopo_transacao.h"
#include "core/routines/u_trata_erros.h"
#include "patients/u_referencias_paciente.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/web/session.h"

#include <algorithm>

namespace {

const QString Matricula = QStringLiteral("NMATRICULA");

// The old number of a row whose number changed; 0 when it did not (or it is new).
qint64 NumeroAnterior(const data::Field &Campo)
{
    const QVariant antigo = Campo.oldValue();
    if (antigo.isNull() || antigo.toLongLong() <= 0 || antigo.toLongLong() == Campo.value().toLongLong())
        return 0;
    return antigo.toLongLong();
}

} // namespace

void GuardaNumeroAnterior(data::DataSet &Paciente)
{
    if (const qint64 antigo = NumeroAnterior(*Paciente.fieldByName(Matricula)))
        Paciente.fieldByName(QStringLiteral("NMATRICULA_ANT"))->setValue(antigo);
}

int GravaPaciente(const TListaDataSets &Datasets, const data::Field &Campo)
{
    const qint64 antigo = NumeroAnterior(Campo);
    const qint64 novo = Campo.value().toLongLong();
    try {
        // The patient first (its number is drawn for the companions), then the companions,
        // then the rows of a renumbered patient.
        TEscopoTransacao escopo;
        if (std::any_of(Datasets.begin(), Datasets.end(),
                        [](const data::ClientDataSet *ds) { return ds->isActive() && ds->changeCount() > 0; }))
            if (const int erros = AplicaAtualizacoes(Datasets); erros != 0)
                return erros;
        if (antigo)
            MoveReferencias(antigo, novo);
        escopo.Confirma();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
        return 1;
    }
    return 0;
}

int ExcluiPaciente(const TListaDataSets &Datasets, qint64 Numero, const std::function<void(const QString &)> &Recusa)
{
    TEscopoTransacao escopo;
    if (const int erros = AplicaAtualizacoes(Datasets); erros != 0)
        return erros;
    // Asked again inside the delete's transaction: a record written meanwhile counts.
    if (const QStringList registros = RegistrosQueImpedemExclusao(Numero); !registros.isEmpty()) {
        Recusa(MensagemPacienteVinculado(registros));
        return 1;
    }
    // Its charts in every unit, its medicines, address and chart histories.
    ExcluiDependentes(Numero);
    escopo.Confirma();
    return 0;
}
