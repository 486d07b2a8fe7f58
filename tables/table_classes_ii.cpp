#include "tables/table_classes_ii.h"

QList<TClasse> TableClassesII()
{
    return {};
}
