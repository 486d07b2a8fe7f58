#pragma once
// The common set-up every screen gets when it is shown (ConfiguraFormulario) and the grid
// and button-bar routines it uses, which screens also call on their own.
//
// What the page does for every form needs no set-up here: Enter moves to the next field
// and selects its text (Ctrl+Up goes back, the ends do not wrap around), Enter makes a new
// line inside a memo, a menu button opens its menu on any click, a date field has a
// calendar whose weeks start on Sunday and completes a partly typed date on leaving it
// ("05" becomes the 5th of the current month and year).
//
// The routines set properties of the screen's own controls; they run on the session's
// thread when a screen is shown.

#include <QString>

namespace base {
class Component;
}
namespace web {
class Control;
class DBGrid;
} // namespace web

// For a form or a frame (anything else is left alone): the rights of Opcao when it is not
// blank (PermissaoBotoes), the button bar laid out when Arruma is set (ArrumaBotoes), then
// per owned component by kind:
// - data grids: every column sortable; a paged grid takes its page size from its height;
// - client datasets with a provider: the main data module's post and reconcile handlers;
// - date and time pickers: with Tag 2 the time mask "99:99:99"; otherwise emptied, with
//   the time mask or, for a date, "99/99/9999";
// - bit and plain buttons: silver (Tag 55 or 88, or 26x24, 24x24, 26x26 pixels) and red
//   (Tag 56, over silver) styles, out of the Tab order; a bit button with picture 13 and
//   no caption shows "Aguarde pesquisando..." while its click runs;
// - menu buttons with Tag 55 or 88: silver; speed buttons: the button face colour;
// - progress bars: the default theme (TemaBarraProgresso).
// Register screens pass no option and call PermissaoBotoes themselves, before this.
void ConfiguraFormulario(base::Component *Tela, const QString &Opcao = {}, bool Arruma = true);

// Lays out the bar that holds "btnIncluir" (found in any letter case; without it nothing
// changes): its visible bit and menu buttons whose Tag is not 99 and whose tab order is
// 0 to 30 come first, in tab order, packed from the left 3 pixels apart; the bar's other
// controls follow in the order they had. Buttons hidden by the rights leave no gap.
void ArrumaBotoes(base::Component *Tela);

void ColunasOrdenaveis(web::DBGrid *Grid);

// The page size of a paged grid from its height: the 25-pixel rows that fit below 60
// pixels of titles and pager, rounded to the nearest (halves to even), one more when the
// grid's page size was 16 or more, three fewer when Reduz is set; the grid becomes paged.
// A grid whose page size is 0, whose height the layout decides (0) or in which no row
// would fit keeps its page size.
void TamanhoPaginaGrid(web::DBGrid *Grid, bool Reduz = false);

// Our grid already starts editing a cell when the user types in it and keeps the arrow
// keys and the mouse wheel from changing numbers, so an editable grid needs nothing more;
// the screens call this where they make a grid editable.
inline void EventosGridEditavel(web::DBGrid *)
{
}

// The field selects its whole text when the user enters it.
void FocoSeleciona(web::Control *Campo);
