/*
 * Changes controls and screens on behalf of the forms, finding out by dynamic_cast what kind of
 * control it was given and leaving unsuitable ones untouched. The wait mask keeps its total in a
 * component attached to the screen, so it lasts between calls. Notes pass through the session's
 * humane settings, while field errors are placed by walking the session's open forms and comparing
 * each field's dataset and column.
 */
#include "core/shell/u_ajudantes_navegador.h"

#include "core/shell/humanejs.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/dialogs.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <vector>

namespace {

// The total a screen's wait mask counts against, kept by the screen itself.
struct TTotalEspera : base::Component {
    int total = 0;
};

// Looks among the screen's components for the total and creates it on the first call, so later
// calls get the same counter and two screens never share one.
TTotalEspera &TotalEspera(base::Component &tela)
{
    for (base::Component *c : tela.components())
        if (auto *t = dynamic_cast<TTotalEspera *>(c))
            return *t;
    return *tela.create<TTotalEspera>(QString());
}

// Accepts a form or a control on one; a null or any other component gives null.
web::Form *FormDe(base::Component *tela)
{
    if (auto *f = dynamic_cast<web::Form *>(tela))
        return f;
    auto *c = dynamic_cast<web::Control *>(tela);
    return c ? c->form() : nullptr;
}

} // namespace

void MascaraEntrada(web::Control *Campo, const QString &Mascara)
{
    if (auto *e = dynamic_cast<web::Edit *>(Campo))
        e->setInputMask(Mascara);
    else if (auto *f = dynamic_cast<web::FieldControl *>(Campo))
        f->setInputMask(Mascara);
}

void MascaraEspera(base::Component *Tela, bool Mostra, const QString &Texto, int Atual, int Total)
{
    web::Form *form = FormDe(Tela);
    if (!form)
        return;
    // A reference, so the assignment below is stored in the screen's component. Tela can be
    // dereferenced here because FormDe gives null for a null one.
    int &lembrado = TotalEspera(*Tela).total;
    if (Total > 0)
        lembrado = Total;
    // The arg calls apply to the count literal alone, so a "%1" inside Texto stays as written.
    const auto contagem = [&](int atual, int total) {
        return Texto + QStringLiteral("  ( %1 de %2 )").arg(atual).arg(total);
    };
    // The old mask goes first; when no branch below applies, this is what leaves the screen
    // uncovered. Example: Atual 3 with Total 50 shows "( 3 de 50 )", and a later Atual 4 with
    // Total 0 shows "( 4 de 50 )".
    form->hideMask();
    if (Total > 0)
        form->showMask(contagem(qMax(Atual, 0), Total));
    else if (Atual > 0)
        form->showMask(contagem(Atual, lembrado > 0 ? lembrado : Atual));
    else if (Mostra)
        form->showMask(Texto);
}

void IconeErroCampo(web::Control *Campo, const QString &Mensagem)
{
    // A message of blanks only becomes an empty text, which removes the mark instead of showing an
    // icon with an empty tooltip.
    if (Campo && web::Session::current())
        Campo->setErrorText(Mensagem.trimmed().isEmpty() ? QString() : Mensagem);
}

namespace {

// The field controls of a container, at any depth, in page order.
void CamposDe(const web::Container &Onde, std::vector<web::FieldControl *> &Campos)
{
    // The two tests are independent, so a control that is both a field and a container is listed
    // and also searched. A parent comes before its children.
    for (web::Control *c : Onde.children()) {
        if (auto *campo = dynamic_cast<web::FieldControl *>(c))
            Campos.push_back(campo);
        if (auto *dentro = dynamic_cast<const web::Container *>(c))
            CamposDe(*dentro, Campos);
    }
}

} // namespace

void MarcaCamposComErro(const data::DataSet &DataSet, const QStringList &Colunas, const QString &Mensagem)
{
    web::Session *sessao = web::Session::current();
    if (!sessao || Colunas.isEmpty())
        return;
    web::FieldControl *primeiro = nullptr;
    // From the top screen down: the focus goes to the screen the user is on.
    const auto telas = sessao->openForms();
    for (auto tela = telas.rbegin(); tela != telas.rend(); ++tela) {
        std::vector<web::FieldControl *> campos;
        CamposDe(**tela, campos);
        for (web::FieldControl *campo : campos) {
            const web::DataSource *fonte = campo->dataSource();
            // Datasets are compared by address: another dataset over the same table does not
            // match.
            if (!fonte || fonte->dataSet() != &DataSet || !Colunas.contains(campo->dataField(), Qt::CaseInsensitive))
                continue;
            campo->setErrorText(Mensagem);
            if (!primeiro)
                primeiro = campo;
        }
    }
    // Only the first marked field is considered for the focus; if it is hidden or disabled, the
    // focus stays where it was.
    if (primeiro && primeiro->isVisibleInTree() && primeiro->isEnabled())
        primeiro->setFocus();
}

void MostraNotificacao(const QString &Texto, int Tipo, int Milissegundos, bool CliqueFecha, bool EsperaMovimento)
{
    // The settings go first because the note reads them when it is shown. An unknown Tipo shows
    // nothing but still changes them.
    humane::timeout(Milissegundos);
    humane::waitForMove(EsperaMovimento);
    humane::clickToClose(CliqueFecha);
    switch (Tipo) {
    case 0: humane::success(Texto); break;
    case 1: humane::error(Texto); break;
    case 2: humane::info(Texto); break;
    case 3: humane::log(Texto); break;
    default: break;
    }
}

void TemaBarraProgresso(web::ProgressBar *Barra, const QString &Tema)
{
    static const char *const classes[] = {"background-theme", "gradient-theme", "gradient-theme-silver"};
    // Clears the classes and the fill of an earlier theme, since a class and a fill could
    // otherwise remain together.
    for (const char *c : classes)
        Barra->removeStyleClass(QLatin1String(c));
    Barra->setFill({});
    Barra->setPosition(0);

    // The upper-case copy serves only for comparing; a colour is passed on as typed.
    const QString tema = Tema.trimmed().isEmpty() ? QStringLiteral("GRADIENTVERDE") : Tema.trimmed().toUpper();
    if (tema == u"CORTEMA")
        Barra->addStyleClass(QStringLiteral("background-theme"));
    else if (tema == u"GRADIENTVERDE" || tema == u"GRADIENTGREEN")
        Barra->addStyleClass(QStringLiteral("gradient-theme"));
    else if (tema == u"GRADIENTCINZA" || tema == u"GRADIENTPRATA" || tema == u"GRADIENTSILVER")
        Barra->addStyleClass(QStringLiteral("gradient-theme-silver"));
    else if (!tema.contains(QLatin1Char(',')))
        Barra->setFill({{Tema.trimmed()}});
    else {
        // "Top, red, blue" loses its blanks and splits into three items; "Top" is taken out as the
        // direction "top", leaving red and blue as the colours. A first item that is no direction
        // stays in the list as a colour.
        QStringList itens = QString(Tema).remove(QLatin1Char(' ')).split(QLatin1Char(','));
        web::BarFill fill;
        const QString primeiro = itens.first().toUpper();
        if (primeiro == u"TOP" || primeiro == u"BOTTOM" || primeiro == u"RIGHT" || primeiro == u"LEFT" ||
            primeiro.contains(u"DEG"))
            fill.direction = itens.takeFirst().toLower();
        fill.colors = itens;
        Barra->setFill(fill);
    }
}

void TextoCliente(web::Control *Controle, const QString &Texto)
{
    if (dynamic_cast<web::Label *>(Controle) || dynamic_cast<web::DBEdit *>(Controle))
        Controle->setText(Texto);
}

void MostraAlerta(const QString &Titulo, const QString &Texto, int Milissegundos, int Largura, int Tipo)
{
    static const web::MessageKind tipos[] = {web::MessageKind::Alert, web::MessageKind::Error,
                                             web::MessageKind::Information, web::MessageKind::Question,
                                             web::MessageKind::Success};
    // Tipo indexes the table, so the limit 5 must follow its length. A value outside it still
    // shows the box, with no kind.
    const web::MessageKind tipo = Tipo >= 0 && Tipo < 5 ? tipos[Tipo] : web::MessageKind::None;
    web::alert(Titulo, Texto, Milissegundos, Largura, tipo);
}
