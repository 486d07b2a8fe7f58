#pragma once
// The list conventions of the register screens: a list keeps its row across a reload
// (RegistroAtual before, PosicionaRegistro after), shows "row/count" from its
// after-scroll handler, and sorts by any column through one ascending and one
// descending index per field (CriaIndices from its after-open handler, OrdenaColuna
// from the grid's column-sort event). A field edited inside a grid carries the grid's
// place ("screen.grid", NomeGrid) in its origin text, so that after a lookup fills the
// row's other fields AtualizaLinhaGrid can draw that row again in the page.

#include <QString>

namespace base {
class Component;
}
namespace data {
class DataSet;
}
namespace web {
class DBGrid;
class Label;
} // namespace web

// The current row number; 1 when the dataset is closed.
int RegistroAtual(const data::DataSet &conjunto);
// Moves to row numero; to the row before it when the list has become shorter; to the
// first row when that row does not exist either. Nothing on a closed or empty dataset.
void PosicionaRegistro(data::DataSet &conjunto, int numero);
// "row/count" for the screen's position label; "0/0" when closed or unreadable.
QString MostraPosicao(const data::DataSet &conjunto);
void MostraPosicao(const data::DataSet &conjunto, web::Label &rotulo);
// For every field, indexes "<field>_index_asc" and "<field>_index_des"; nothing when the
// dataset already has index definitions.
void CriaIndices(data::DataSet &conjunto);
void OrdenaColuna(data::DataSet &conjunto, const QString &campo, bool ascendente);

// The screen's name, ".", the grid's name.
QString NomeGrid(const base::Component &tela, const web::DBGrid &grade);
// Finds the open screen and its grid named by a NomeGrid text (compared without regard
// to case) in the calling thread's session, draws the grid's current row again and gives
// the grid the focus. A blank or unknown place, or a call outside a session, does
// nothing; so does any failure (the lookup that called it has already done its work).
void AtualizaLinhaGrid(const QString &origem);
