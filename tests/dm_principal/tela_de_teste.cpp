/*
 * Builds in memory a form that joins the field handlers under test to edits, then drives it as a
 * user would. SetUp makes two datasets from field tables, hangs the handlers on their fields,
 * binds the edits and opens a new row in each. Digita then types a step, reads the row back
 * through Linha and collects the boxes through NovasMensagens. Work on forms and datasets goes
 * through NaSessao, while typing and answering go through the simulated user. The form, dataset
 * and edit names tie these parts together, since everything is found again by name.
 */
#include "tela_de_teste.h"

#include "core/data/u_change_principal.h"
#include "platform/data/clientdataset.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/form.h"
#include "platform/web/session.h"

namespace dmtest {
namespace {

struct Campo {
    const char *nome;
    data::FieldType tipo;
    int tamanho;
};

// SetUp walks this table twice, for the columns and for the edits, so a row added here gets both:
// CEP gives the column CEP and the edit dbeCEP. Integers carry size 0.
const Campo camposDoPaciente[] = {
    {"CD_MUNICIPIO", data::FieldType::String, 7},
    {"MUNICIPIO", data::FieldType::String, 40},
    {"UF", data::FieldType::String, 2},
    {"CD_BAIRRO", data::FieldType::String, 5},
    {"BAIRRO", data::FieldType::String, 60},
    {"MUNNASCTO", data::FieldType::String, 7},
    {"NATURALIDADE", data::FieldType::String, 40},
    {"NATURALIDADE_UF", data::FieldType::String, 2},
    {"CD_NACIONALIDADE", data::FieldType::String, 3},
    {"NACIONALIDADE", data::FieldType::String, 60},
    {"PAIS", data::FieldType::String, 60},
    {"CD_CBO_PROFISSAO", data::FieldType::String, 6},
    {"DE_CBO", data::FieldType::String, 100},
    {"PROFISSAO", data::FieldType::String, 100},
    {"CD_UNIDADE_ORIGEM", data::FieldType::Integer, 0},
    {"NOMEFANTASIA", data::FieldType::String, 80},
    {"ESUS_CD_COMUNIT", data::FieldType::Integer, 0},
    {"DE_COMUNIT", data::FieldType::String, 60},
    {"CD_CONVENIO", data::FieldType::Integer, 0},
    {"CONVENIO", data::FieldType::String, 30},
    {"FLG_EXIGE_PLANO_PAC", data::FieldType::String, 1},
    {"FLG_EXIGE_CARTEIRA_PAC", data::FieldType::String, 1},
    {"FLG_EXIGE_VALIDADE_PAC", data::FieldType::String, 1},
    {"FLG_EXIGE_ADM_PAC", data::FieldType::String, 1},
    {"CD_PLANO", data::FieldType::String, 15},
    {"DE_PLANO", data::FieldType::String, 40},
    {"CEP", data::FieldType::String, 10},
    {"CELULAR", data::FieldType::String, 15},
};

struct Tratador {
    const char *campo;
    TChange_principal::TFieldNotifyEvent evento;
};

// Each campo must also stand in camposDoPaciente, because the handler is attached to a column of
// that dataset. CELULAR is absent because its handler acts on the text being set and is attached
// separately in SetUp.
const Tratador tratadores[] = {
    {"CD_MUNICIPIO", &TChange_principal::CD_MUNICIPIO_OnChange},
    {"CD_BAIRRO", &TChange_principal::CD_BAIRRO_OnChange},
    {"MUNNASCTO", &TChange_principal::MUNNASCTO_OnChange},
    {"CD_NACIONALIDADE", &TChange_principal::CD_NACIONALIDADE_OnChange},
    {"CD_CBO_PROFISSAO", &TChange_principal::CD_CBO_PROFISSAO_OnChange},
    {"CD_UNIDADE_ORIGEM", &TChange_principal::CD_UNIDADE_OnChange},
    {"ESUS_CD_COMUNIT", &TChange_principal::CD_COMUNIT_OnChange},
    {"CD_CONVENIO", &TChange_principal::CD_CONVENIO_PAC_OnChange},
    {"CD_PLANO", &TChange_principal::CD_PLANO_OnChange},
    {"CEP", &TChange_principal::CEP_OnChange},
};

// Taking the table by reference keeps its array length, so one function serves tables of different
// sizes. The columns have to be defined before createDataSet.
data::ClientDataSet *Conjunto(web::Form &tela, const QString &nome, const auto &campos)
{
    auto *cds = tela.create<data::ClientDataSet>(nome);
    for (const Campo &c : campos)
        cds->addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    cds->createDataSet();
    return cds;
}

} // namespace

void TelaDeTeste::SetUp()
{
    SessaoTest::SetUp();
    IniciaRecepcao();
    // A fatal failure here leaves SetUp, and the test body is then not run.
    ASSERT_FALSE(user->ended());
    NaSessao([] {
        auto *tela = web::Session::current()->createForm<web::Form>();
        tela->setName(QStringLiteral("frmTeste"));
        data::ClientDataSet *paciente = Conjunto(*tela, QStringLiteral("cdsTeste"), camposDoPaciente);
        // Handlers go on before the row is opened and before anything is typed, so the first
        // keystrokes already meet them.
        for (const Tratador &t : tratadores)
            TChange_principal::AtribuiOnChange(*paciente, QString::fromLatin1(t.campo), t.evento);
        TChange_principal::AtribuiOnSetText(*paciente, QStringLiteral("CELULAR"), &TChange_principal::CorrigeTELEFONE);
        auto *dsPaciente = tela->create<web::DataSource>(QStringLiteral("dsTeste"), paciente);
        for (const Campo &c : camposDoPaciente)
            tela->add<web::DBEdit>(QStringLiteral("dbe") + QString::fromLatin1(c.nome), dsPaciente,
                                   QString::fromLatin1(c.nome));
        paciente->append();

        const Campo camposDoUso[] = {{"CADPRO", data::FieldType::String, 11},
                                     {"DISC1", data::FieldType::String, 150},
                                     {"UNID1", data::FieldType::String, 5}};
        data::ClientDataSet *uso = Conjunto(*tela, QStringLiteral("cdsUso"), camposDoUso);
        TChange_principal::AtribuiOnChange(*uso, QStringLiteral("CADPRO"), &TChange_principal::CADPRO_USO_OnChange);
        auto *dsUso = tela->create<web::DataSource>(QStringLiteral("dsUso"), uso);
        auto *grade = tela->add<web::DBGrid>(QStringLiteral("dbgUso"), dsUso);
        for (const Campo &c : camposDoUso)
            grade->addColumn(QString::fromLatin1(c.nome));
        // The origin spells the form's name and the grid's name, so it has to change together with
        // setName and the name given to the grid above.
        uso->fieldByName(QStringLiteral("CADPRO"))->setOrigin(QStringLiteral("frmTeste.dbgUso"));
        tela->add<web::DBEdit>(QStringLiteral("dbeCADPRO"), dsUso, QStringLiteral("CADPRO"));
        uso->append();
        tela->show();
    });
    // Boxes shown while the screen was being set up are closed and counted as seen, so the first
    // step is compared with its own boxes alone.
    NovasMensagens();
}

QMap<QString, QString> TelaDeTeste::Linha(const QString &conjunto)
{
    QMap<QString, QString> linha;
    NaSessao([&] {
        // The dataset is looked for by name on every open form; if none has it, the map comes back
        // empty. The "<null>" marker keeps a null apart from an empty text.
        for (web::Form *f : web::Session::current()->openForms())
            if (auto *cds = f->find<data::ClientDataSet>(conjunto))
                for (const data::Field *campo : cds->fields())
                    linha.insert(campo->fieldName(), campo->isNull() ? QStringLiteral("<null>") : campo->asString());
    });
    return linha;
}

QStringList TelaDeTeste::NovasMensagens()
{
    const QStringList todas = user->messages();
    const QStringList novas = todas.mid(m_mensagensVistas);
    // The user's list keeps growing, so the count marks where the next call starts: with 2 seen
    // and 3 listed, mid(2) returns one text, one OK is given and the count becomes 3.
    m_mensagensVistas = todas.size();
    for (qsizetype i = 0; i < novas.size(); ++i)
        EXPECT_TRUE(user->answer(QStringLiteral("OK")));
    return novas;
}

void TelaDeTeste::Digita(const std::vector<Passo> &passos)
{
    for (const Passo &p : passos) {
        const QString edit = QString::fromLatin1(p.edit);
        // A refused edit ends Digita at once, since later steps build on the row this one leaves.
        ASSERT_TRUE(user->type(edit, QString::fromUtf8(p.digitado))) << p.edit;
        // The row is read before NovasMensagens closes the boxes, so the values are those standing
        // while a box is still open.
        const Valores linha = Linha(edit == u"dbeCADPRO" ? QStringLiteral("cdsUso") : QStringLiteral("cdsTeste"));
        for (auto it = p.esperado.begin(); it != p.esperado.end(); ++it)
            EXPECT_EQ(linha.value(it.key()), it.value())
                << p.edit << " " << p.digitado << ": " << it.key().toStdString();
        // The whole list is compared, so a step with no mensagens also checks that no box
        // appeared.
        EXPECT_EQ(NovasMensagens(), p.mensagens) << p.edit << " " << p.digitado;
    }
}

void TelaDeTeste::FocaCep()
{
    NaSessao([] {
        for (web::Form *f : web::Session::current()->openForms())
            if (auto *cep = f->find<web::Control>(QStringLiteral("dbeCEP")))
                cep->setFocus();
    });
}

} // namespace dmtest
