// Datasets, providers, data sources and controls as components of one form: found by
// name, walked in creation order, and destroyed in any order without a control or a
// source reaching a dataset that is gone.

#include "driver_helpers.h"

#include "platform/data/provider.h"

namespace webdata {
namespace {

using Components = UserOfPessoas;

TEST_F(Components, DataAndControlsAreOwnedByTheFormInCreationOrder)
{
    QStringList first;
    bool found = false;
    onScreen([&](PessoasForm &f) {
        for (const base::Component *c : f.components())
            if (first.size() < 7)
                first << c->name();
        found = f.find<data::ClientDataSet>("CDSPESSOAS") == f.cdsPessoas &&
            f.find<data::Provider>("dspPessoas") == f.cdsPessoas->provider() && !f.find<data::Provider>("cdsPessoas");
    });
    EXPECT_EQ(first,
              (QStringList{"Conexao", "sqlPessoas", "dspPessoas", "cdsPessoas", "cdsSexos", "dsPessoas", "dsSexos"}));
    EXPECT_TRUE(found);
}

// Bound controls over in-memory datasets, made in the order of a case: the owner destroys
// the last made first, so the datasets go before or after what shows them.
TEST(ComponentsWithoutSession, DestroyedInAnyOrderWithoutReachingAGoneDataset)
{
    for (const bool dataFirst : {true, false}) {
        SCOPED_TRACE(dataFirst ? "datasets made first" : "datasets made last");
        auto form = std::make_unique<web::Form>();
        data::ClientDataSet *pessoas = nullptr, *sexos = nullptr;
        auto makeData = [&] {
            pessoas = form->create<data::ClientDataSet>("cdsPessoas");
            pessoas->loadFromJson(R"([{"NOME":"ANA","SEXO":"F"}])");
            sexos = form->create<data::ClientDataSet>("cdsSexos");
            sexos->loadFromJson(R"([{"CODIGO":"F","DESCRICAO":"Feminino"}])");
        };
        if (dataFirst)
            makeData();
        auto *dsPessoas = form->create<web::DataSource>("dsPessoas");
        auto *dsSexos = form->create<web::DataSource>("dsSexos");
        auto *nome = form->add<web::DBEdit>("dbeNome", dsPessoas, "NOME");
        auto *sexo = form->add<web::DBLookupComboBox>("dblSexo", dsPessoas, "SEXO", dsSexos, "CODIGO", "DESCRICAO");
        auto *grade = form->add<web::DBGrid>("dbgPessoas", dsPessoas);
        if (!dataFirst)
            makeData();
        dsPessoas->setDataSet(pessoas);
        dsSexos->setDataSet(sexos);
        EXPECT_EQ(nome->text(), "ANA");
        EXPECT_EQ(sexo->text(), "Feminino");

        form->destroy(sexos); // the list goes: the lookup shows nothing
        EXPECT_EQ(dsSexos->dataSet(), nullptr);
        EXPECT_TRUE(sexo->items().isEmpty());
        if (dataFirst) {
            form->destroy(dsPessoas); // the source goes: its controls are unbound
            EXPECT_EQ(nome->dataSource(), nullptr);
            EXPECT_EQ(grade->dataSource(), nullptr);
            EXPECT_EQ(sexo->dataSource(), nullptr);
        }
        // The rest, last made first: made last, cdsPessoas goes while its source, the
        // edit, the lookup and the grid still show it.
        form.reset();
    }
}

} // namespace
} // namespace webdata
