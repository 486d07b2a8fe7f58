#pragma once
// The table classes of the second group (attendance, products, referrals, agenda,
// professionals, messages, questionnaires, files...). TableClasses() appends them.
#include "tables/u_classe_base.h"

QList<TClasse> TableClassesII();
