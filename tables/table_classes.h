#pragma once
// Every table class of the health database, for checks that walk all of them.
#include "tables/u_classe_base.h"

QList<TClasse> TableClasses();
