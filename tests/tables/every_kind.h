#pragma once
// The check of every query kind, shared by the tests of both groups of table classes.
//
// For each class: every kind from 0 to 99 whose text is not empty is prepared on the
// health database (kinds the class marks as completed by the caller are skipped), so
// a typo in a text or a missing column fails; kinds 0, 1 and 2 are then run (every
// parameter null) and must give the same columns in the same order, kind 1 no row.
#include "tables/u_classe_base.h"

namespace fb {
class Connection;
}

void ExpectEveryKindWorks(fb::Connection& health, const QList<TClasse>& classes);
