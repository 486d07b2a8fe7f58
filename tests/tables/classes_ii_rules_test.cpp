// The deviations of the second group of table classes from the framework's standard
// rules and update flags.
#include "platform/data/clientdataset.h"
#include "tables/u_classe_Itens.h"
#include "tables/u_classe_desenho_campo_customizado.h"
#include "tables/u_classe_psf_historico.h"
#include "tables/u_classe_unidade_prof.h"
#include "tables/u_classe_unidade_prof_esp.h"
#include "tests/tables/text_fields.h"

#include <gtest/gtest.h>

using tablestest::Campos;

namespace {

using data::ProviderFlag;
const data::ProviderFlags Escrita(ProviderFlag::InUpdate);
const data::ProviderFlags Chave = ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey;
// The empty set: a column with these flags is neither written nor used to find the row.
const data::ProviderFlags Nunca;

} // namespace

TEST(RulesII, ProfessionalUnitsShowTheUnitNameAsTheUnitRegisterDoes)
{
    auto cds = Campos({"CD_UNIDADE", "CD_MEDICO", "NOMEFANTASIA"});
    // NOMEFANTASIA gets its label and size here although the class has no rule for it, so
    // SetFieldsProperties must borrow the rule from another class; the direct call further down
    // shows the difference.
    TUnidade_prof::Class().SetFieldsProperties(*cds);
    EXPECT_EQ(cds->fieldByName("NOMEFANTASIA")->displayLabel(), "Nome Fantasia");
    EXPECT_EQ(cds->fieldByName("NOMEFANTASIA")->size(), 80);
    EXPECT_EQ(cds->fieldByName("CD_MEDICO")->displayLabel(), "Cód.Profissional");
    EXPECT_EQ(cds->fieldByName("CD_MEDICO")->size(), 7);
    EXPECT_TRUE(cds->fieldByName("CD_MEDICO")->required());

    // The class itself has no rule of that name: asked directly, it changes nothing.
    auto outro = Campos({"NOMEFANTASIA"});
    TUnidade_prof::Class().SetFieldProperty(*outro, "NOMEFANTASIA", "NOMEFANTASIA");
    EXPECT_EQ(outro->fieldByName("NOMEFANTASIA")->displayLabel(), "NOMEFANTASIA");
}

TEST(RulesII, TheTabOrderRuleLeavesRequiredAsItWas)
{
    // Both starting values are needed: with one alone, a rule that set required to that same value
    // would pass unnoticed.
    for (bool obrigatorio : {true, false}) {
        auto cds = Campos({"ORIGEM", "TAB_ORDER"});
        cds->fieldByName("TAB_ORDER")->setRequired(obrigatorio);
        // A mask is put in first so that the check for an empty one proves the rule clears it.
        cds->fieldByName("TAB_ORDER")->setEditMask(">L");
        TDesenho_campo_customizado::Class().SetFieldsProperties(*cds);
        EXPECT_EQ(cds->fieldByName("TAB_ORDER")->required(), obrigatorio);
        EXPECT_EQ(cds->fieldByName("TAB_ORDER")->editMask(), "");
        EXPECT_TRUE(cds->fieldByName("ORIGEM")->required());
    }
}

TEST(RulesII, UpdateFlagsOfTheClassesThatKeepComputedColumnsWritable)
{
    struct Caso {
        TClasse classe;
        QStringList campos;
        // Holds the columns worth checking, not all of them: the first case lists eleven fields
        // and checks eight. The others are still created, so that the class finds the columns it
        // may ask for by name.
        QMap<QString, data::ProviderFlags> esperado;
    };
    // The same column name can carry different flags in different classes: NOMEFANTASIA is
    // writable in the first case and never written in the second, while NOME is the other way
    // round.
    const QList<Caso> casos = {
        {&TPsf_historico::Class(),
         {"ID_PSF_HISTORICO", "NMATRICULA", "SETOR", "ENDERECO_DATA", "BAIRRO", "NOMEFANTASIA", "USUARIO", "NOME",
          "SETOR_ATUAL", "DESDE_ATUAL", "BAIRRO_ATUAL"},
         {{"ID_PSF_HISTORICO", Chave},
          {"NMATRICULA", Escrita},
          {"SETOR", Escrita},
          {"NOMEFANTASIA", Escrita},
          {"DESDE_ATUAL", Escrita},
          {"BAIRRO_ATUAL", Escrita},
          {"NOME", Nunca},
          {"BAIRRO", Nunca}}},
        {&TUnidade_prof_espec::Class(),
         {"CD_UNIDADE", "CD_MEDICO", "CD_ESPEC", "INE", "NOMEFANTASIA", "NOME", "ESPECIFICACAO", "CD_CBO", "DE_CBO",
          "AREA_UP"},
         {{"CD_ESPEC", Chave},
          {"INE", Escrita},
          {"NOME", Escrita},
          {"AREA_UP", Escrita},
          {"NOMEFANTASIA", Nunca},
          {"CD_CBO", Nunca},
          {"DE_CBO", Nunca}}},
    };
    for (const Caso &c : casos) {
        auto cds = Campos(c.campos);
        c.classe->SetProviderFlags(*cds);
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            EXPECT_EQ(cds->fieldByName(it.key())->providerFlags(), it.value())
                << c.classe->ClassName().toStdString() << " " << it.key().toStdString();
    }
}

// The flags name the joined columns one by one: a dataset without them cannot be written.
TEST(RulesII, ProductLineFlagsNeedTheFieldsOfTheBaseText)
{
    // Leaves out the joined columns, so the lookup of the first one missing is what must throw.
    auto soChave = Campos({"CD_UNIDADE", "ANO", "NUMERO", "ITEM", "CADPRO"});
    EXPECT_ANY_THROW(TItens::Class().SetProviderFlags(*soChave));
}
