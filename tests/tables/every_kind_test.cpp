// Every query kind of the table classes of the main road, on the schema built from db/.
#include "every_kind.h"

#include "tables/table_classes.h"
#include "tables/table_classes_ii.h"
#include "tables/u_classe_anexos.h"
#include "tables/u_classe_fotos.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {
// The photo database's classes run on their own database.
const QList<TClasse> ClassesDeFotos = {&TAnexos::Class(), &TFotos::Class()};

QList<TClasse> ClassesDaSaude()
{
    QList<TClasse> classes = TableClasses();
    for (TClasse outra : TableClassesII())
        classes.removeAll(outra);
    for (TClasse foto : ClassesDeFotos)
        classes.removeAll(foto);
    return classes;
}
} // namespace

TEST(EveryKind, HealthClassesPrepareAndAgreeOnTheDemoData)
{
    testsupport::TestDatabase db("health", {"db/demo"});
    // The settings row is kind 1 as well as kind 2.
    ExpectEveryKindWorks(db.connection(), ClassesDaSaude(), {"TDadosMunicipios"});
}

TEST(EveryKind, PhotoClassesPrepareAndAgree)
{
    testsupport::TestDatabase db("photos");
    ExpectEveryKindWorks(db.connection(), ClassesDeFotos);
}

TEST(EveryKind, UndefinedKindsGiveTheEmptyText)
{
    for (TClasse classe : TableClasses()) {
        EXPECT_TRUE(classe->Get_SQL(-1).isEmpty()) << classe->ClassName().toStdString();
        EXPECT_TRUE(classe->Get_SQL(100).isEmpty()) << classe->ClassName().toStdString();
    }
}
