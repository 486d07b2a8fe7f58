#pragma once
// The two states of a register screen and its button rights.
//
// The browse state (ModoVisualizacao) shows the list and the current row and lets the
// user start an insert, a change or a delete; the edit state (ModoEdicao) lets the row be
// typed, saved or cancelled. Screens do not switch controls one by one: both routines walk
// the components the screen owns, in order, and set each control's enabled, read-only and
// colour properties by its kind (u_tipos_controle.h), its Tag and, for bit buttons, its
// name. The Tags mean:
//   1  display-only field, kept readable (single-line edits turn grey); a bit button
//      with Tag 1 is never touched
//   2  read-only while editing, still enabled there
//   3  a search or filter field of the list: usable while browsing too
//   9  a detail grid edited with the row: usable only while editing
//  55  an edit-state button; 66 always disabled; 88 always enabled (grids, bit buttons)
//  99  an edit that serves the list: usable while browsing, grey and read-only while editing
// Bit buttons named "btnSalvar", "btnCancelar", "btnOk1", "btnCancel1" or beginning
// with "btnBusca", "btnSelecionar", "btnLimpar", "btnCarrega", "btnWebcam" or
// "btnExcluirFoto" (any letter case) belong to the edit state, every other to the browse
// state. The states never set a control's visibility nor take a grey away again.
//
// PermissaoBotoes hides "Incluir", "Alterar" and "Excluir" when the user's rights for
// the screen's option deny them. Hiding is what the rights do: a hidden or disabled
// button takes no click, whatever the page sends, and the states never show it again.
//
// The screen is a form or a frame; for any other component the routines do nothing. They
// run on the session's thread.

#include "platform/base/component.h"

#include <QColor>
#include <QString>

// The Tags that tell the states (and the common set-up, u_configura_formulario) what a
// control is; the numbers are the stored ones the screens' control tables give.
namespace TagControle {
inline constexpr qint64 Nenhuma = 0;
inline constexpr qint64 SomenteLeitura = 1;  // display-only, kept readable
inline constexpr qint64 LeituraNaEdicao = 2; // read-only while editing, still enabled (a picker: a time)
inline constexpr qint64 Pesquisa = 3;        // a search or filter field of the list
inline constexpr qint64 GradeDaEdicao = 9;   // a detail grid edited with the row
inline constexpr qint64 BotaoDaEdicao = 55;  // an edit-state button (silver)
inline constexpr qint64 BotaoVermelho = 56;  // a red button
inline constexpr qint64 SempreDesabilitado = 66;
inline constexpr qint64 SempreHabilitado = 88; // grids and bit buttons; a word combo typed freely
inline constexpr qint64 DaLista = 99;          // serves the list: usable while browsing
} // namespace TagControle

// 14408667: the grey of a display-only field; 16777215: the white of an editable lookup,
// memo or date field while editing.
inline const QColor CinzaSomenteLeitura(0xDB, 0xDB, 0xDB);
inline const QColor BrancoEdicao(0xFF, 0xFF, 0xFF);

void ModoVisualizacao(base::Component *Tela);
void ModoEdicao(base::Component *Tela);

// Reads the rights of the session's user (through the user's profile when the user has
// one) for Opcao, the menu action that opened the screen, compared without regard to
// case. A rights row shows btnIncluir, btnAlterar and btnExcluir exactly when INC, ALT and
// EXC are "S" and hides them otherwise. No row leaves the buttons as they are: a profile
// never given rights for an option keeps it open, on purpose, as the main menu does.
// Database errors reach the caller.
void PermissaoBotoes(base::Component *Tela, const QString &Opcao);

// A hook the screens call when they are shown; it does nothing.
void GanchoFormulario(base::Component *Tela);
