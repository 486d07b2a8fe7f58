#pragma once
// Access keys of a window's buttons: Alt+letter presses the button whose caption shows
// that letter underlined.
//
// A caption marks its letter with "&" ("&Salvar"; "&&" is a plain "&"). The letters are
// handed out over the buttons the user can see in one window, in page order, so that no
// two share one:
//   1. every marked letter that no earlier button took stays where the caption put it;
//   2. a marked button whose letter an earlier one holds moves its underline to another
//      letter of its own caption: the first free initial of a word, else the first free
//      letter, else it has no key;
//   3. an unmarked button that asks for a key (one outside the Tab order, which the
//      keyboard could not reach otherwise) takes a letter of its caption the same way.
// The same captions in the same order always give the same keys. Keys are the letters a
// to z and the digits, compared without case and accents ("É" is "e"); a character of
// another kind is never a key.

#include <QChar>
#include <QString>

#include <vector>

namespace web {

struct AccessKeyWish {
    QString caption;       // as the screen wrote it, with its "&" marks
    bool wantsKey = false; // an unmarked caption asks for a key of its own
};

struct AccessKey {
    QChar key;   // lower case; null for none
    int at = -1; // the underlined character's index in the caption without its marks
    bool operator==(const AccessKey &) const = default;
};

// The caption as shown: "&Salvar" -> "Salvar", "P&&D" -> "P&D".
QString plainCaption(const QString &caption);

// One key per wish, in the wishes' order (see above).
std::vector<AccessKey> assignAccessKeys(const std::vector<AccessKeyWish> &wishes);

} // namespace web
