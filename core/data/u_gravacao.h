#pragma once
// The save routines every screen saves through, and the small SQL runners of the data
// modules. All run on the session's thread, on the session's connections (Tdm).
//
// AplicaAtualizacoes(datasets): the screen has posted its client datasets; their change
// logs go to their providers in list order in ONE transaction on the main connection
// (the transaction already open on it, when there is one, is used and committed too:
// callers rely on that). Inside a transaction scope (u_escopo_transacao.h) the save joins
// the scope's transaction and commits nothing; its errors undo the whole scope. Each dataset stops at its first failed row and the routine at
// the first dataset with errors. Result: the number of errors, 0 when everything was
// saved and committed. On errors, and on ANY exception on the way (a handler's, a missing
// provider, a lost connection), every dataset is put back exactly as it was before the
// call (rows, pending changes, position, and an edit under way with what was typed: the
// save posts it), the transaction is rolled back and TuMM::TD is cleared; an exception
// then goes on to the caller. Marking the datasets before the save costs what the save
// changes, not the size of the datasets. List masters before their details:
// the keys of new masters reach the details through the save's key map (Tdm::Chaves).
// A dataset whose provider writes to another database (the photo database: attachment
// images) is applied in a transaction of its own there, committed right after the main
// one and rolled back with it on any failure. Between the two commits there is a short
// window in which a crash would leave the main rows without their images; the images
// can be saved again, the main rows are never half saved.
//
// AplicaAtualizacoesRetorno: every row of every dataset is tried (failed rows stay
// pending), errors are counted; no error commits, any error restores and rolls back as
// above. With RetornaDados, Dados receives the first dataset's packet after the call.
// AplicaAtualizacoesFotos: the same on the photo connection.
//
// Closed datasets are skipped and stay closed; datasets without changes send nothing.
//
// A row the database refuses is told to the user, translated (u_trata_erros), once the
// save is over, unless the caller asks for the failed rows (the overload with Falhas):
// then they come back to it, each with its translated message, and nothing is shown.
// Rows reach this handling from the providers of the session's data modules
// (TModuloDados).
#include "core/routines/u_trata_erros.h"
#include "platform/data/types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace data {
class ClientDataSet;
class DataPacket;
class DataSet;
class DeltaDataSet;
class Provider;
} // namespace data

using TListaDataSets = QList<data::ClientDataSet *>;

// A row a save could not write.
struct TFalhaGravacao {
    data::ClientDataSet *DataSet = nullptr;
    data::UpdateKind Tipo = data::UpdateKind::Modify;
    TMensagemErro Mensagem; // the user's message
    // Another session changed or still holds the row: not found under the values loaded,
    // an update conflict, a lock that timed out, a deadlock.
    bool AlteradaPorOutraSessao = false;
    // The row's values by field name, as loaded (as typed for a new row).
    QVariantMap Valores;
};
using TFalhasGravacao = QList<TFalhaGravacao>;

int AplicaAtualizacoes(const TListaDataSets &Datasets);
int AplicaAtualizacoes(const TListaDataSets &Datasets, TFalhasGravacao &Falhas);
// Shows each failure's message, as a save that was not asked for them does, and marks the
// fields of the columns at fault (a duplicate key's) on the screen.
void MostraFalhas(const TFalhasGravacao &Falhas);
int AplicaAtualizacoesRetorno(const TListaDataSets &Datasets, bool RetornaDados, data::DataPacket &Dados);
int AplicaAtualizacoesFotos(const TListaDataSets &Datasets);

// A failed row of a provider of a data module (its onUpdateError): kept for the save under
// way, or shown at once outside one.
void RegistraFalhaGravacao(const data::DeltaDataSet &Delta, const std::exception &Erro, data::UpdateKind Tipo);
// What a failed row is (its dataset left empty): the translation, whether another session
// changed or holds the row, its values.
TFalhaGravacao FalhaDaLinha(const data::DeltaDataSet &Delta, const std::exception &Erro, data::UpdateKind Tipo);

// One statement on the main connection, in its open transaction when there is one (a
// transaction scope's too; in a scope already undone nothing runs: ExecutaSQLErro raises
// EEscopoDesfeito, ExecutaSQL and ExecutaScripts answer false).
// ExecutaSQL: false on any error; the error goes to the session's log, masked, and
// nowhere else. ExecutaSQLErro: the error reaches the caller. Values go as named
// parameters (":NOME" in the text), never inside the text.
bool ExecutaSQL(const QString &Texto, const QVariantMap &Parametros = {});
void ExecutaSQLErro(const QString &Texto, const QVariantMap &Parametros = {});
// The texts in order; false at the first error (the rest are not run), true when all ran.
bool ExecutaScripts(const QStringList &Textos, const QVariantMap &Parametros = {});

// Edit state unless the dataset is editing or inserting already.
void EditaRegistro(data::DataSet &DataSet);
// Posts when the dataset is editing or inserting; otherwise nothing.
void GravaRegistro(data::DataSet &DataSet);
