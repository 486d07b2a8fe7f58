#pragma once
// What the users and profiles registers take from the main form before they show: the
// top menu, whose entries make their rights grid, the rights options no entry reaches that
// the grid offers too, and the module code of the rights.
// Those registers derive from it; the main form hands the two over through it without
// knowing their classes. It also answers what both registers ask of the module code.

#include <QList>
#include <QString>

namespace web {
class Action;
class MainMenu;
} // namespace web

struct TTelaDireitos {
    virtual ~TTelaDireitos() = default;
    web::MainMenu *vMenuPrincipal = nullptr;
    // Listed after the menu's rows, each under its caption (the main form's actions).
    QList<const web::Action *> vDireitosAvulsos;
    QString vModulo;

    // The module code under which the registers show every control ("MENU"); the others
    // change existing users and profiles only.
    bool ModuloCompleto() const { return vModulo.trimmed() == QLatin1String("MENU"); }
    // The option a user or profile must hold to enter the module, and so to be listed:
    // "acModulo_BS" for "BS".
    QString OpcaoModulo() const { return QStringLiteral("acModulo_") + vModulo.trimmed(); }
};
