#pragma once
// The check of every query kind, shared by the tests of both groups of table classes.
//
// For each class: every kind from 0 to 99 whose text is not empty is prepared on the
// given database (kinds the class marks as completed by the caller are skipped), so a
// typo in a text or a missing column fails. Then, when the class defines kinds 0, 1 and
// 2 as complete statements, they are run with every parameter null and must give the
// same columns in the same order, and kind 1 no row (except for the classes named in
// `kind1HasRows`, whose kind 1 is documented to return rows).
#include "tables/u_classe_base.h"

#include <QSet>

namespace fb {
class Connection;
}

void ExpectEveryKindWorks(fb::Connection &database, const QList<TClasse> &classes,
                          const QSet<QString> &kind1HasRows = {});
