#include "tables/table_classes.h"

#include "tables/table_classes_ii.h"
#include "tables/u_classe_pk.h"
#include "tables/u_classe_rdbdatabase.h"

QList<TClasse> TableClasses()
{
    QList<TClasse> classes = {
        &TPk::Class(),
        &TRdbdatabase::Class(),
    };
    classes << TableClassesII();
    return classes;
}
