#pragma once
// Code lookups of the registers: a code typed into a field or an edit is looked up in its
// table and its description shown beside it, or the code is refused with a message; and
// the combos filled with descriptions and codes from a dataset.
//
// ValidaCodigo and BuscaDescricao read through the main data module's cdsValidacao on the
// session's main connection. Table and column names come from code and are checked as
// identifiers (u_identificadores_sql.h); the typed code always travels as a parameter,
// so a code with an apostrophe is looked up as typed. Database errors reach the caller.
// The not-found message is a box that does not block: the handler goes on at once.

#include <QString>

namespace data {
class ClientDataSet;
class DataSet;
class Field;
} // namespace data
namespace web {
class Edit;
class ItemList;
} // namespace web

// Looks the value of Campo (a field being edited) up in Tabela and fills the fields of the
// same row named by Campos (a name, or a comma list) from the columns Colunas:
// - Campo null or empty: the fields of Campos that the dataset has are cleared;
// - one key column: the key is Campo's own value; a comma list of Chaves: each key's value
//   comes from the field of that name in the same row. A key is compared as an integer when
//   its type letter is "I" (one key: Tipos is exactly "I"; several: the letter at the key's
//   position), as text otherwise;
// - found: with a list of Campos each takes the column at its position; a single name
//   takes the looked-up column;
// - not found: the fields of Campos and Campo itself are cleared (Campo's change handlers
//   run again and find it empty), the page is brought up to date, Mensagem is shown as an
//   alert and, unless Foco is "S", the control that edits Campo takes the focus.
// Finally the grid row named by Campo's origin ("screen.grid") is drawn again.
void ValidaCodigo(const QString &Tabela, const QString &Chaves, const QString &Colunas, const QString &Campos,
                  const QString &Mensagem, const QString &Tipos, data::Field &Campo, const QString &Foco);

// The description of the code typed into edCodigo, shown in edDescricao (when given). A
// blank code only empties edDescricao; a code not found empties both edits and shows
// Mensagem (when not blank) as information.
void BuscaDescricao(const QString &Tabela, const QString &Chave, const QString &Descricao, web::Edit &edCodigo,
                    web::Edit *edDescricao, const QString &Mensagem);

// Adds one item per row of Dados from its first row: the text of Descricao shown, the
// integer of Codigo kept as the item's value (itemData). Limpa empties the combo first;
// Todos adds "Todos" with the code 0 before the rows. The first item ends selected and
// Dados closed.
void CarregaCombo(web::ItemList &Combo, data::DataSet &Dados, const QString &Codigo, const QString &Descricao,
                  bool Limpa, bool Todos);
// Reopens Dados with the statement SQL, then CarregaCombo.
void CarregaComboSQL(web::ItemList &Combo, data::ClientDataSet &Dados, const QString &SQL, const QString &Codigo,
                     const QString &Descricao, bool Limpa, bool Todos);
