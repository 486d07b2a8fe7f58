#pragma once
// The provider convention of the session's data modules (Tdm, and the blood-bank module's),
// built on the table-class dataset of CriaDataSetClasse: before a row is written the
// class's update flags are applied (CriaDataSetClasse) and then the member's key step;
// after the row is written, the member's special steps and then one audit row
// (Tdm::Log with the session's login and the table written).
//
// Keys of new rows come from GeraChave inside the save's transaction. A master's key step
// records the temporary key of its row (0, -1 ...) with the key drawn, in the save's key
// map (Tdm::Chaves); a detail's step reads the temporary key from its OWN delta row and
// takes the master's real key from that map, so two new masters keep their own details,
// and a detail whose master was not saved in the same call fails with a clear message.
//
// Order matters: connect the key step right after creating the provider, the special
// after-update steps next, and Audita last (signals run in connection order).
//
// A client dataset is bound once, when it is made, to the provider it saves through
// (LigaGravacao): the binding outlives the load path (which only copies rows into it), and
// the dataset and its provider get the session's save handling: a refused row is kept for
// the save's caller or told translated (u_gravacao), a failed post is told and abandoned,
// a refused row is reconciled by its kind. Made by CriaDataSetProvedor, a data module's
// dataset is bound already; a screen's own dataset over a module's provider is bound by the
// screen.
#include "tables/u_dataset_classe.h"

#include <functional>

namespace data {
class DeltaDataSet;
enum class UpdateKind;
} // namespace data

// Whether a provider carries the values its handlers write (new keys, numbers) back to the
// client, or only writes. Every provider updates by key only (the class's flags).
enum class TRetornoProvedor { DevolveAoCliente, SoGrava };

// When a key step applies, on the row's current value of the key column: always, when it
// equals 0 (a NULL key is not 0; in a text column only the text "0" is, never a code of
// letters), when it is 0 or less (temporary keys 0, -1, -2 ...), or when it is empty (NULL
// or blank text: a text key the user left out).
enum class TQuandoChave { Sempre, Zero, ZeroOuMenos, Vazia };

// The key name of a row (a table name, or a prefix and the row's unit).
using TNomeChave = std::function<QString(const data::DeltaDataSet &)>;

// CriaDataSetClasse with the provider set for its return.
TDataSetClasse CriaDataSetProvedor(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                                   const QString &Tabela, data::Database &Banco, TRetornoProvedor Retorno);
// Only the query and the provider, for a client dataset that belongs to a screen.
TDataSetClasse CriaProvedor(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                            const QString &Tabela, data::Database &Banco, TRetornoProvedor Retorno);

// Master key step: an INSERTED row whose Campo meets Quando gets GeraChave of its key name
// (the table's name when NomeChave is empty); the key is written into the row (as text in a
// text column, and it goes back to the client) and recorded in the save's key map under
// the table's name (a numeric temporary key only).
void ChaveNova(const TDataSetClasse &Ds, const QString &Campo, TQuandoChave Quando, TNomeChave NomeChave = {});
// Detail key step: a row (inserted only, or of any kind) whose Campo meets Quando takes
// the key its master (by table name) got in this save; none recorded fails the row.
void ChaveDoMestre(const TDataSetClasse &Ds, const QString &Campo, const QString &Mestre, TQuandoChave Quando,
                   bool SoInsercao = true);
// The audit row after each applied row; with Quando, only for the kinds it accepts.
void Audita(const TDataSetClasse &Ds, std::function<bool(data::UpdateKind)> Quando = {});

// Binds the client dataset to the provider it saves through, with the save handling above
// (also the provider's own, LigaProvedor); a handler already set is kept.
void LigaGravacao(data::ClientDataSet &Dados, data::Provider &Provedor);
// The provider's refused rows go to the save handling (u_gravacao), unless it has a
// handler of its own.
void LigaProvedor(data::Provider &Provedor);

// The key step's test on a value.
bool CumpreQuando(const QVariant &Valor, TQuandoChave Quando);
