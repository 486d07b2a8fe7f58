// Every class's rules and update flags fit the columns its own texts return: a rule size
// on a column that is not text, or a flag naming a column the base text lacks, fails.
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "tables/table_classes.h"
#include "tables/table_classes_ii.h"
#include "tables/u_classe_anexos.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_rdbdatabase.h"
#include "tables/u_dataset_classe.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {
void ExpectRulesAndFlagsFit(fb::Connection &connection, const QList<TClasse> &classes)
{
    for (TClasse classe : classes) {
        const std::string nome = classe->ClassName().toStdString();
        base::Component tela;
        try {
            const TDataSetClasse t =
                CriaDataSetClasse(tela, "X", *classe, "X", *tela.create<data::Database>("Conexao", connection));
            t.Abre(TipoSQL::Vazio);
            classe->SetProviderFlags(*t.cds);
        } catch (const std::exception &e) {
            ADD_FAILURE() << nome << ": " << e.what();
        }
    }
}
} // namespace

TEST(EveryClass, RulesAndFlagsFitTheColumnsOfTheBaseText)
{
    testsupport::TestDatabase db("health");
    QList<TClasse> classes = TableClasses();
    for (TClasse fora : TableClassesII() + QList<TClasse>{&TAnexos::Class(), &TFotos::Class(), &TRdbdatabase::Class()})
        classes.removeAll(fora);
    ExpectRulesAndFlagsFit(db.connection(), classes);

    testsupport::TestDatabase fotos("photos");
    ExpectRulesAndFlagsFit(fotos.connection(), {&TAnexos::Class(), &TFotos::Class()});
}
