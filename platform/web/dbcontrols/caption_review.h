#pragma once
// A review of a form's captions as a clerk and a screen reader meet them, for the tests
// that walk screens. Each finding is one line, "<form>.<control>: <what is wrong>":
//   - a caption that is a column name: the text of a label, a data control's caption,
//     a check box, radio group, group box, tab or button, or a grid column's title,
//     written as a column is named (capitals joined by "_": "FLG_STATUS_REQ") or exactly
//     the name of a field of a dataset the form binds ("NOME"), unless it is one of the
//     acronyms screens write as captions ("CPF");
//   - a label standing beside an input (just before or after it in its container) that
//     names nothing, while that input has no caption of its own or from another label
//     (grids are left out: what stands beside a list is mostly its counter);
//   - a label naming a control that is not placed on its form, or that it stands after
//     (a caption is read before what it names: "Situação [Em Estoque]"; a caption for
//     screen readers only, of the style class "web-sr-only", is heard, not read, and may
//     stand anywhere);
//   - an input (edit, memo, data field, combo box, radio group, unlabelled check box)
//     that nothing names: no caption of its own, no label, no hint.
// Controls hidden (themselves or a parent) are left out; those on a page not shown are
// reviewed, as the user can open that page.

#include <QStringList>

namespace web {

class Form;

// Acronyms that stand as captions in capitals: CPF, CNS, CNES, CEP, RG, UF, ABO, RH, SUS.
const QStringList &captionAcronyms();

QStringList reviewCaptions(const Form &form, const QStringList &acronyms = captionAcronyms());

// The review of every open form of the calling thread's session, bottom to top (run it
// on the session thread, e.g. through TestDriver::run).
QStringList reviewOpenForms(const QStringList &acronyms = captionAcronyms());

} // namespace web
