// The table-class framework on real datasets: rules, their re-application, constraints,
// update flags and borrowed rules.
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"
#include "platform/firebird/statement.h"
#include "tables/u_classe_Bs_req_bolsa.h"
#include "tables/u_classe_bs_doador.h"
#include "tables/u_classe_bs_motivo_exclusao.h"
#include "tables/u_classe_cadfunc.h"
#include "tables/u_classe_cadmun.h"
#include "tables/u_classe_caduni.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_rdbdatabase.h"
#include "tables/u_classe_regiao.h"
#include "tables/u_dataset_classe.h"
#include "tests/support/test_database.h"
#include "tests/tables/text_fields.h"

#include <gtest/gtest.h>

namespace {
// Reads the first column of the first row straight from the database, past any client dataset, so
// a test sees what was really stored. The query must give at least one row; the check prints its
// text when it gives none.
QVariant Valor(fb::Connection &c, const QString &sql)
{
    fb::Statement st(c, sql);
    st.execute();
    EXPECT_TRUE(st.next()) << sql.toStdString();
    const QVariant v = st.value(0);
    st.close();
    return v;
}
} // namespace

using tablestest::Campos;

// A class's dataset as screens and data modules make it: sqlX, dspX and cdsX belong to
// the owner, cdsX finds dspX by name, and a handler a data module adds to dspX (key
// numbering here) runs after the class's update flags and writes back into the row.
TEST(TableFramework, ClassDatasetIsMadeOfOwnedComponentsAndTakesMoreHandlers)
{
    testsupport::TestDatabase db("health", {"db/demo/10-demo.sql"});
    base::Component dm;
    auto *banco = dm.create<data::Database>("Conexao", db.connection());
    const TDataSetClasse motivos =
        CriaDataSetClasse(dm, "Motivo", TBs_motivo_exclusao::Class(), "BS_MOTIVO_EXCLUSAO", *banco);
    QStringList nomes;
    for (const base::Component *c : dm.components())
        nomes << c->name();
    // The list is in order of creation, which puts the database first and then the query, the
    // provider and the client dataset.
    EXPECT_EQ(nomes, (QStringList{"Conexao", "sqlMotivo", "dspMotivo", "cdsMotivo"}));
    EXPECT_EQ(motivos.cds->provider(), motivos.dsp);

    // Last number handed out. The single insert below arrives with code 0 and gets 3 + 1 = 4. Both
    // locals are captured by reference, so they must outlive the updates that call the handler.
    int ultimo = 3;
    QStringList chaveMarcada;
    motivos.dsp->events().beforeUpdateRecord.connect(
        [&](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            data::Field *codigo = delta.fieldByName("CD_MOTIVO_EXCLUSAO");
            // The key flag can be seen here only if the class's own handler has already run, so
            // "sim" proves the order of the two handlers.
            chaveMarcada << (codigo->providerFlags().testFlag(data::ProviderFlag::InKey) ? "sim" : "não");
            // Only a new row whose code is still 0 is numbered; a code already filled in, or an
            // update, is left alone.
            if (tipo == data::UpdateKind::Insert && codigo->asInteger() == 0)
                codigo->setNewValue(++ultimo);
        });
    motivos.Abre(TipoSQL::Vazio);
    EXPECT_TRUE(motivos.cds->isEmpty());
    motivos.cds->appendRecord({0, "HEMOLISE"});
    EXPECT_EQ(motivos.cds->applyUpdates(0), 0);
    EXPECT_EQ(chaveMarcada, QStringList{"sim"});
    // The number set in the delta has come back into the client's row, without reopening the
    // dataset.
    EXPECT_EQ(motivos.cds->fieldByName("CD_MOTIVO_EXCLUSAO")->asInteger(), 4);
    // Reopening by key reads the row from the database again and so proves that it was stored
    // under 4.
    motivos.Abre(TipoSQL::PorChave, {{"CD_MOTIVO_EXCLUSAO", 4}});
    EXPECT_EQ(motivos.cds->fieldByName("DE_MOTIVO_EXCLUSAO")->asString(), "HEMOLISE");

    // A kind the class does not define is refused and the rows stay as they were.
    motivos.cds->edit();
    // Leaves one posted change that has not been applied. If Abre closed the dataset before
    // refusing the kind, this change would be lost and changeCount would not be 1.
    motivos.cds->fieldByName("DE_MOTIVO_EXCLUSAO")->setAsString("HEMOLISE INTENSA");
    motivos.cds->post();
    EXPECT_THROW(motivos.Abre(7), data::Error);
    EXPECT_EQ(motivos.cds->changeCount(), 1);
    EXPECT_EQ(motivos.cds->fieldByName("DE_MOTIVO_EXCLUSAO")->asString(), "HEMOLISE INTENSA");
}

TEST(TableFramework, RulesAreAppliedAgainOnEveryOpenAndFieldsAreMadeOnce)
{
    testsupport::TestDatabase db("health", {"db/demo/10-demo.sql"});
    base::Component tela;
    auto *banco = tela.create<data::Database>("Conexao", db.connection());
    const TDataSetClasse t = CriaDataSetClasse(tela, "Caduni", TCaduni::Class(), "CADUNI", *banco);
    t.Abre(TipoSQL::PorChave, {{"CD_UNIDADE", 1}});
    // Kept across the close and the second open, to prove that the same field object is reused and
    // that pointers held by a screen stay valid.
    data::Field *nome = t.cds->fieldByName("NOMEFANTASIA");
    EXPECT_EQ(nome->displayLabel(), "Nome Fantasia");
    EXPECT_EQ(nome->size(), 80);
    EXPECT_EQ(t.cds->fieldByName("CEP")->editMask(), MascaraCep);
    EXPECT_EQ(t.cds->fieldByName("NOMEFANTASIA")->asString(), "HEMOCENTRO MUNICIPAL");
    const int campos = t.cds->fieldCount();

    // What a screen changed is reset by the next open; a field without a rule keeps it.
    t.cds->close();
    // These three properties are covered by the class's rule for NOMEFANTASIA and must be back to
    // its values after the next open. MUNICIPIO has no rule in this class, so its label "Cidade"
    // must survive.
    nome->setDisplayLabel("Outro");
    nome->setRequired(true);
    nome->setDefaultExpression("'X'");
    t.cds->fieldByName("MUNICIPIO")->setDisplayLabel("Cidade");
    // Added while the dataset is closed and asked for again after the open. The second call must
    // find the existing field, so the count grows by 1 and not by 2.
    TClasse_Base::AddFieldsCalculated(*t.cds, "CAB1", TFieldType::ftString, 200);
    t.Abre(TipoSQL::PorChave, {{"CD_UNIDADE", 2}});
    TClasse_Base::AddFieldsCalculated(*t.cds, "CAB1", TFieldType::ftString, 200);

    EXPECT_EQ(t.cds->fieldByName("NOMEFANTASIA"), nome) << "the field made at the first open stays";
    EXPECT_EQ(nome->displayLabel(), "Nome Fantasia");
    EXPECT_FALSE(nome->required());
    EXPECT_TRUE(nome->defaultExpression().isEmpty());
    EXPECT_EQ(t.cds->fieldByName("MUNICIPIO")->displayLabel(), "Cidade");
    EXPECT_EQ(t.cds->fieldCount(), campos + 1) << "one calculated field, made once";
    data::Field *cab = t.cds->fieldByName("CAB1");
    // The component name is the dataset's name followed by the field's: cdsCaduni + CAB1.
    EXPECT_EQ(cab->name(), "cdsCaduniCAB1");
    EXPECT_EQ(cab->displayLabel(), "CAB1");
    EXPECT_EQ(cab->fieldKind(), data::FieldKind::InternalCalc);
    EXPECT_EQ(cab->size(), 200);
    EXPECT_EQ(nome->asString(), "HOSPITAL MUNICIPAL");
}

TEST(TableFramework, AConstraintRefusesAnEmptyFieldWithTheRulesMessage)
{
    testsupport::TestDatabase db("health");
    base::Component tela;
    auto *banco = tela.create<data::Database>("Conexao", db.connection());
    const TDataSetClasse t = CriaDataSetClasse(tela, "Caduni", TCaduni::Class(), "CADUNI", *banco);
    t.Abre(TipoSQL::Vazio);
    EXPECT_TRUE(t.cds->isEmpty());
    // Marked as required, the field could be refused with a general message before the rule's
    // constraint is reached.
    EXPECT_FALSE(t.cds->fieldByName("CNES")->required()) << "the message is the rule's own";
    t.cds->append();
    // The unit's number and URGEMERG are filled in so that the missing CNES is what the post
    // complains about.
    t.cds->fieldByName("CD_UNIDADE")->setAsInteger(7);
    t.cds->fieldByName("URGEMERG")->setAsInteger(0);
    try {
        t.cds->post();
        FAIL() << "a unit without CNES was accepted";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "O número do CNES é obrigatório!");
    }
    // The refused post leaves the row in edit, so filling in the missing value and posting again
    // completes the same row.
    t.cds->fieldByName("CNES")->setAsInteger(1234567);
    t.cds->post();
    EXPECT_EQ(t.cds->applyUpdates(0), 0);
    EXPECT_EQ(Valor(db.connection(), "SELECT CNES FROM CADUNI WHERE CD_UNIDADE = 7").toInt(), 1234567);
}

TEST(TableFramework, JoinedColumnsAreLeftOutOfEveryStatement)
{
    testsupport::TestDatabase db("health", {"db/demo/10-demo.sql"});
    // Ties bag B0000000003 to request 2 of unit 1, which gives the dataset one row with columns
    // joined from the bag.
    fb::Statement(db.connection(),
                  "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA) "
                  "VALUES (1, 2, 'B0000000003')")
        .execute();
    base::Component tela;
    auto *banco = tela.create<data::Database>("Conexao", db.connection());
    const TDataSetClasse t = CriaDataSetClasse(tela, "Bs_req_bolsa", TBs_req_bolsa::Class(), "BS_REQ_BOLSA", *banco);
    t.Abre(TipoSQL::PorChave, {{"CD_UNIDADE", 1}, {"CD_REQUISICAO", 2}});
    ASSERT_EQ(t.cds->recordCount(), 1);
    EXPECT_EQ(t.cds->fieldByName("FLG_STATUS")->asString(), "R");
    t.cds->edit();
    t.cds->fieldByName("FLG_STATUS")->setAsString("D");         // the bag's, joined
    t.cds->fieldByName("FUNC_PREPARO")->setAsString("NINGUEM"); // a staff name, joined
    // The only change to a column of BS_REQ_BOLSA itself. It must be stored even though two joined
    // columns changed in the same row.
    t.cds->fieldByName("OBSERVACAO")->setAsString("conferida");
    t.cds->post();
    EXPECT_EQ(t.cds->applyUpdates(0), 0);
    EXPECT_EQ(Valor(db.connection(), "SELECT OBSERVACAO FROM BS_REQ_BOLSA WHERE CD_BOLSA = 'B0000000003'").toString(),
              "conferida");
    // The dataset's row was changed to D, but the bag's own table must still say R.
    EXPECT_EQ(Valor(db.connection(), "SELECT FLG_STATUS FROM BS_BOLSA WHERE CD_BOLSA = 'B0000000003'").toString(), "R");

    // A new row is written without its joined columns too.
    const TDataSetClasse r = CriaDataSetClasse(tela, "Regiao", TRegiao::Class(), "REGIAO", *banco);
    r.Abre(TipoSQL::Vazio);
    r.cds->append();
    r.cds->fieldByName("CD_BAIRRO")->setAsString("00099");
    r.cds->fieldByName("DESCRICAO")->setAsString("JARDIM NOVO");
    r.cds->fieldByName("CD_MUNICIPIO")->setAsString("3509502");
    // MUNICIPIO comes from CADMUN through CD_MUNICIPIO, so the typed name must neither break the
    // insert into REGIAO nor rename the municipality.
    r.cds->fieldByName("MUNICIPIO")->setAsString("OUTRO NOME");
    r.cds->post();
    EXPECT_EQ(r.cds->applyUpdates(0), 0);
    EXPECT_EQ(Valor(db.connection(), "SELECT MUNICIPIO FROM CADMUN WHERE CD_MUNICIPIO = '3509502'").toString(),
              "CAMPINAS");
}

TEST(TableFramework, UpdateFlagsMarkKeysAndJoinedColumns)
{
    auto cds = Campos({"CD_DOADOR", "NOME", "MUNICIPIO", "UF", "BAIRRO"});
    TBs_doador::Class().SetProviderFlags(*cds);
    using data::ProviderFlag;
    EXPECT_EQ(cds->fieldByName("CD_DOADOR")->providerFlags(),
              ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
    // An ordinary column may be written but is not used to find the row; only the key column has
    // InWhere.
    EXPECT_EQ(cds->fieldByName("NOME")->providerFlags(), data::ProviderFlags(ProviderFlag::InUpdate));
    for (const char *juntada : {"MUNICIPIO", "UF", "BAIRRO"})
        EXPECT_EQ(cds->fieldByName(juntada)->providerFlags(), data::ProviderFlags()) << juntada;

    auto semChave = Campos({"NOME"});
    EXPECT_ANY_THROW(TBs_doador::Class().SetProviderFlags(*semChave))
        << "a dataset without the key columns cannot be written";
}

TEST(TableFramework, StaffBorrowTheMunicipalityRules)
{
    auto cds = Campos({"CD_FUNC", "NOME", "MUNICIPIO", "UF"});
    // MUNICIPIO and UF get the label and sizes of the municipality's rules, applied to fields of
    // the staff dataset.
    TCadfunc::Class().SetFieldsProperties(*cds);
    EXPECT_EQ(cds->fieldByName("CD_FUNC")->displayLabel(), "Código");
    EXPECT_TRUE(cds->fieldByName("CD_FUNC")->required());
    EXPECT_EQ(cds->fieldByName("MUNICIPIO")->displayLabel(), "Município");
    EXPECT_EQ(cds->fieldByName("MUNICIPIO")->size(), 40);
    EXPECT_EQ(cds->fieldByName("UF")->size(), 2);

    // A rule can be borrowed for a field of another name.
    auto outro = Campos({"CIDADE"});
    // The second argument names the field to change and the third the rule to take, so CIDADE
    // receives the label of MUNICIPIO.
    TCadmun::Class().SetFieldProperty(*outro, "CIDADE", "MUNICIPIO");
    EXPECT_EQ(outro->fieldByName("CIDADE")->displayLabel(), "Município");
    // The rule key is compared exactly.
    TCadmun::Class().SetFieldProperty(*outro, "CIDADE", "uf");
    EXPECT_EQ(outro->fieldByName("CIDADE")->displayLabel(), "Município");
}

TEST(TableFramework, ShortRulesWriteOnlyWhatTheyName)
{
    auto cds = Campos({"CONT", "MUNICIPIO", "CODIGO", "OPCAO"});
    // Masks and a default are put in first, because a rule that leaves a property alone can be
    // told from one that clears it only when the property already holds something.
    cds->fieldByName("MUNICIPIO")->setEditMask(">L");
    cds->fieldByName("MUNICIPIO")->setDefaultExpression("'CAMPINAS'");
    cds->fieldByName("OPCAO")->setEditMask(">L");
    TDadosMunicipios::Class().SetFieldProperty(*cds, "CONT", "CONT");
    TDadosMunicipios::Class().SetFieldProperty(*cds, "MUNICIPIO", "MUNICIPIO");
    TPermissao::Class().SetFieldProperty(*cds, "CODIGO", "CODIGO");
    TPermissao::Class().SetFieldProperty(*cds, "OPCAO", "OPCAO");

    // Together these two make CONT fill itself with 1 on a new row and refuse to be emptied; the
    // settings row test below relies on both.
    EXPECT_EQ(cds->fieldByName("CONT")->defaultExpression(), "1");
    EXPECT_EQ(cds->fieldByName("CONT")->customConstraint(), "VALUE IS NOT NULL");
    EXPECT_EQ(cds->fieldByName("MUNICIPIO")->displayLabel(), "Município");
    EXPECT_EQ(cds->fieldByName("MUNICIPIO")->editMask(), ">L");
    EXPECT_EQ(cds->fieldByName("MUNICIPIO")->defaultExpression(), "'CAMPINAS'");
    EXPECT_EQ(cds->fieldByName("CODIGO")->defaultExpression(), "0");
    EXPECT_EQ(cds->fieldByName("CODIGO")->constraintErrorMessage(), "O Código do Usuário é obrigatório!");
    EXPECT_EQ(cds->fieldByName("OPCAO")->editMask(), ">L");
    EXPECT_EQ(cds->fieldByName("OPCAO")->size(), 50);
}

TEST(TableFramework, OperationsAClassDoesNotProvideAreAbstract)
{
    auto cds = Campos({"DATA"});
    // Called through the base type, so the operations reached are those the class has or has not
    // overridden. None of them needs a database, only a dataset with a field.
    const TClasse_Base &rdb = TRdbdatabase::Class();
    EXPECT_THROW(rdb.SetFieldsProperties(*cds), EAbstractError);
    EXPECT_THROW(rdb.SetProviderFlags(*cds), EAbstractError);
    // A class with full rules and flags can still lack a single operation, here the report text.
    EXPECT_THROW(TCaduni::Class().Get_SQLRel(QVariant()), EAbstractError);
    try {
        rdb.SetFieldProperty(*cds, "DATA", "DATA");
    } catch (const EAbstractError &e) {
        EXPECT_STREQ(e.what(), "Abstract Error");
    }
}

// Starts from a schema without demo data, so the row appended here is the only one that kind 1 can
// return at the end.
TEST(TableFramework, ANewSettingsRowIsRowOneAndNeedsItsNumber)
{
    testsupport::TestDatabase db("health");
    base::Component tela;
    auto *banco = tela.create<data::Database>("Conexao", db.connection());
    const TDataSetClasse t =
        CriaDataSetClasse(tela, "DadosMunicipios", TDadosMunicipios::Class(), "DADOSMUNICIPIOS", *banco);
    t.Abre(TipoSQL::Base);
    t.cds->append();
    // Nothing has been typed yet: the 1 comes from the rule's default expression, applied by
    // append.
    EXPECT_EQ(t.cds->fieldByName("CONT")->asInteger(), 1);
    t.cds->fieldByName("CLIENTE")->setAsString("PREFEITURA");
    // Clearing the field removes the default's value as well, so the constraint VALUE IS NOT NULL
    // has to stop the post. The row stays in edit and is completed below.
    t.cds->fieldByName("CONT")->clear();
    EXPECT_ANY_THROW(t.cds->post());
    t.cds->fieldByName("CONT")->setAsInteger(1);
    t.cds->post();
    EXPECT_EQ(t.cds->applyUpdates(0), 0);
    t.Abre(1);
    EXPECT_EQ(t.cds->recordCount(), 1) << "kind 1 is the settings row, not an empty dataset";
}
