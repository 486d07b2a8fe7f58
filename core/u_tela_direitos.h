#pragma once
// What the users and profiles registers take from the main form before they show: the
// top menu, whose entries make their rights grid, and the module code of the rights.
// Those registers derive from it; the main form hands the two over through it without
// knowing their classes.

#include <QString>

namespace web {
class MainMenu;
}

struct TTelaDireitos {
    virtual ~TTelaDireitos() = default;
    web::MainMenu *vMenuPrincipal = nullptr;
    QString vModulo;
};
