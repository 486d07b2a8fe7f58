#pragma once
// Input masks. A field's EditMask is written in the dataset framework's syntax
// ("!99/99/9999;1;_", "99999\-999;1;_", "!\(999\)9999-9999;1;_"); the browser's
// masks know only "9" (a digit), "a" (a letter), "*" (anything) and literals,
// with "_" shown where nothing was typed. EditMask translates one into the other
// and tells whether the literals belong to the stored value (";1") or not (";0").

#include <QString>

namespace web {

struct EditMask {
    QString mask;             // browser mask; empty for none
    bool keepLiterals = true; // store "12/05/2020", not "12052020"
    QChar blank = QLatin1Char('_');

    // "!" dropped, "\x" a literal x, "0"/"9"/"#" digits, "L"/"l" letters,
    // "A"/"a"/"C"/"c" anything, "<", ">" and "!" (case and direction) dropped.
    static EditMask fromFieldMask(const QString &fieldMask);

    // Puts `value` into the mask: literals where they belong, typed characters
    // where they fit; characters that fit nowhere are dropped.
    QString format(const QString &value) const;
    // The value to store from a masked text: without literals unless kept, and
    // empty when nothing was typed.
    QString store(const QString &masked) const;
    bool isEmpty() const { return mask.isEmpty(); }
};

} // namespace web
