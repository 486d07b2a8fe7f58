// The review of captions that the screen walks run: column names shown as captions,
// labels beside an input that do not name it, inputs nothing names.

#include "driver_helpers.h"

#include "platform/web/dbcontrols/caption_review.h"
#include "tests/support/qstring_printer.h"

using namespace webdata;

namespace {

// A screen with every fault the review looks for, and the ways of doing it right beside them.
class Falhas : public web::Form {
public:
    // The control passed in must live on another open form; lblLonge is tied to it to produce the
    // finding about a control that is not on its form.
    explicit Falhas(web::Control *elsewhere)
    {
        // The findings begin with this name, so the expected strings in the test depend on it.
        setName(QStringLiteral("frmFalhas"));
        auto *cds = create<data::ClientDataSet>(QStringLiteral("cdsReq"));
        cds->loadFromJson(R"([{"NOME":"ANA","FLG_STATUS_REQ":"A","CPF":"1","MEDICO":"X"}])", 20);
        auto *ds = create<web::DataSource>(QStringLiteral("dsReq"), cds);
        // Of the four fields, this is the one given a display label. NOME and FLG_STATUS_REQ have
        // none, so a control or grid column that takes its caption from them shows the raw column
        // name.
        cds->fieldByName(QStringLiteral("MEDICO"))->setDisplayLabel(QStringLiteral("Médico"));

        add<web::DBEdit>(QStringLiteral("dbeNome"), ds, QStringLiteral("NOME"));     // its caption is "NOME"
        add<web::DBEdit>(QStringLiteral("dbeMedico"), ds, QStringLiteral("MEDICO")); // "Médico": right
        // Untied, but what follows it is another label and not an input, so it is reported for its
        // text alone.
        add<web::Label>(QStringLiteral("lblStatus"), QStringLiteral("FLG_STATUS_REQ"));
        auto *lblCpf = add<web::Label>(QStringLiteral("lblCpf"), QStringLiteral("CPF:"));
        lblCpf->setFocusControl(add<web::Edit>(QStringLiteral("edCpf")));
        // A caption before its box that does not name it, and one after its box.
        add<web::Label>(QStringLiteral("lblSituacao"), QStringLiteral("Situação"));
        // This pair yields two findings: one for the label that stands beside the box without
        // naming it, one for the box that is left without a name.
        add<web::ComboBox>(QStringLiteral("cbSituacao"));
        auto *linha = add<web::Panel>(QStringLiteral("pnFiltro"));
        linha->setLayout(web::Layout::Row);
        linha->add<web::Edit>(QStringLiteral("edFiltro"));
        linha->add<web::Label>(QStringLiteral("lblFiltro"), QStringLiteral("Utilizou Filtro"));
        // A hint is enough to name an input that has no label: edDica is absent from the expected
        // findings.
        add<web::Edit>(QStringLiteral("edDica"))->setHint(QStringLiteral("Texto procurado"));
        add<web::CheckBox>(QStringLiteral("chSem"));
        add<web::CheckBox>(QStringLiteral("chCom"))->setText(QStringLiteral("Ativo"));
        add<web::Label>(QStringLiteral("lblLonge"), QStringLiteral("Paciente"))->setFocusControl(elsewhere);
        // Tied, but after its box: read as the caption of what follows.
        auto *status = add<web::ComboBox>(QStringLiteral("cbStatusBolsa"));
        // The tie does name the combo, so the finding is about the label's position and
        // cbStatusBolsa itself is not reported.
        add<web::Label>(QStringLiteral("lblStatusBolsa"), QStringLiteral("Status da Bolsa"))->setFocusControl(status);
        // Hidden on purpose: its text looks like a column name, yet no finding is expected for a
        // control that is not shown.
        add<web::Label>(QStringLiteral("lblOculto"), QStringLiteral("DE_ORIGEM"))->setVisible(false);
        // The access key mark is dropped before the text is judged and quoted. SALVAR_TUDO is no
        // field of cdsReq, so the match does not depend on the dataset's fields.
        add<web::Button>(QStringLiteral("btnTudo"), QStringLiteral("&SALVAR_TUDO"));
        auto *grade = add<web::DBGrid>(QStringLiteral("dbgReq"), ds);
        grade->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        // Without a title of its own the column falls back on the field: here the bare name, which
        // is reported, and for MEDICO the display label, which is not.
        grade->addColumn(QStringLiteral("FLG_STATUS_REQ"));
        grade->addColumn(QStringLiteral("MEDICO"));
    }
};

TEST_F(UserOfPessoas, CaptionReviewFindsColumnNamesAndLabelsThatNameNothing)
{
    QStringList found;
    user->run([&] {
        // The main form is the first one opened, so it is at the front; its edtCpf serves as the
        // control from another form.
        auto *main = dynamic_cast<PessoasForm *>(web::Session::current()->openForms().front());
        auto *falhas = web::Session::current()->createForm<Falhas>(main->edtCpf);
        falhas->show();
        found = web::reviewCaptions(*falhas);
    });
    // The whole list is compared, so the order of creation matters and a control done right is
    // checked by its absence.
    EXPECT_EQ(found,
              (QStringList{
                  "frmFalhas.dbeNome: caption \"NOME\" is a column name",
                  "frmFalhas.lblStatus: caption \"FLG_STATUS_REQ\" is a column name",
                  "frmFalhas.lblSituacao: label \"Situação\" stands beside cbSituacao but does not name it",
                  "frmFalhas.cbSituacao: nothing names this input",
                  "frmFalhas.edFiltro: nothing names this input",
                  "frmFalhas.lblFiltro: label \"Utilizou Filtro\" stands beside edFiltro but does not name it",
                  "frmFalhas.chSem: nothing names this input",
                  "frmFalhas.lblLonge: names a control that is not on its form",
                  "frmFalhas.lblStatusBolsa: label \"Status da Bolsa\" stands after cbStatusBolsa, which it names",
                  "frmFalhas.btnTudo: caption \"SALVAR_TUDO\" is a column name",
                  "frmFalhas.dbgReq: column title \"FLG_STATUS_REQ\" is a column name",
              }));
}

TEST_F(UserOfPessoas, TheTestApplicationsCaptionsPassTheReview)
{
    // The review covers the forms that are open at that moment, so the register window has to be
    // opened first.
    ASSERT_TRUE(user->click("btnCadastro"));
    QStringList found;
    user->run([&] { found = web::reviewOpenForms(); });
    EXPECT_EQ(found, QStringList());
}

} // namespace
