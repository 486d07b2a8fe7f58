// Every query kind of the second group of table classes, on the schema built from db/.
#include "every_kind.h"

#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/firebird/statement.h"
#include "tables/table_classes_ii.h"
#include "tables/u_classe_Cadest.h"
#include "tables/u_classe_fichaatendimento.h"
#include "tables/u_dataset_classe.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

void ExpectPrepares(fb::Connection &db, const QString &quem, const QString &sql)
{
    try {
        fb::Statement st(db);
        st.prepare(sql);
    } catch (const std::exception &e) {
        ADD_FAILURE() << quem.toStdString() << ": " << e.what();
    }
}

} // namespace

TEST(EveryKindII, ClassesPrepareAndAgreeOnTheirColumns)
{
    testsupport::TestDatabase db("health", {"db/demo"});
    ExpectEveryKindWorks(db.connection(), TableClassesII());
}

// The attendance class numbers some kinds above 99, and its kind 6 is a condition
// that callers append to the base text.
TEST(EveryKindII, AttendanceKindsAbove99AndTheAppendedConditionPrepare)
{
    testsupport::TestDatabase db;
    const TFichaatendimento &ficha = TFichaatendimento::Class();
    for (int tipo : {99, 101, 103, 104, 105})
        ExpectPrepares(db.connection(), QStringLiteral("TFichaatendimento kind %1").arg(tipo), ficha.Get_SQL(tipo));
    EXPECT_TRUE(ficha.Get_SQL(6).startsWith(QLatin1String(" WHERE ")));
    ExpectPrepares(db.connection(), QStringLiteral("TFichaatendimento kind 0 + kind 6"),
                   ficha.Get_SQL(0) + ficha.Get_SQL(6));
}

// Kinds that each class leaves undefined, between and above the ones it defines.
TEST(EveryKindII, UndefinedKindsGiveTheEmptyText)
{
    struct Caso {
        TClasse classe;
        QList<int> vazios;
    };
    const QList<Caso> casos = {
        {&TFichaatendimento::Class(), {31, 33, 36, 38, 43, 50, 51, 53, 98, 100, 102, 106}},
        {&TCadest::Class(), {25, 99}},
    };
    for (const Caso &c : casos)
        for (int tipo : c.vazios)
            EXPECT_TRUE(c.classe->Get_SQL(tipo).isEmpty()) << c.classe->ClassName().toStdString() << " " << tipo;
    for (TClasse classe : TableClassesII()) {
        EXPECT_TRUE(classe->Get_SQL(-1).isEmpty()) << classe->ClassName().toStdString();
        EXPECT_TRUE(classe->Get_SQL(200).isEmpty()) << classe->ClassName().toStdString();
    }
}

// The rules fit the schema: each class's rules are applied to the fields its empty
// kind 1 opens with (a size is accepted only on a text column, and only then).
TEST(EveryKindII, RulesApplyToTheFieldsOfTheEmptyKind)
{
    testsupport::TestDatabase db;
    for (TClasse classe : TableClassesII()) {
        if (classe->Get_SQL(1).isEmpty() || classe->TiposCompletadosPeloChamador().contains(1))
            continue;
        base::Component tela;
        try {
            const TDataSetClasse ds = CriaDataSetClasse(tela, "X", *classe, classe->ClassName().mid(1).toUpper(),
                                                        *tela.create<data::Database>("Conexao", db.connection()));
            ds.Abre(TipoSQL::Vazio);
            EXPECT_EQ(ds.cds->recordCount(), 0) << classe->ClassName().toStdString();
        } catch (const std::exception &e) {
            ADD_FAILURE() << classe->ClassName().toStdString() << ": " << e.what();
        }
    }
}
