/*
 * Switches a screen between browsing and editing, and hides its insert, change and delete buttons
 * by the user's rights. ModoVisualizacao and ModoEdicao pass the owned components to Visualizacao
 * and Edicao, which test the class and the Tag and write the outcome through Ajusta. The two
 * tables are counterparts, so a new Tag or control kind normally needs a rule in both.
 * PermissaoBotoes works apart from them: it reads the database and changes visibility only, while
 * the states change enabling, read-only and colour but not visibility.
 */
#include "core/registers/u_estados_tela.h"

#include "core/shell/MainModule.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_tipos_controle.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "tables/u_classe_usuarios.h"

#include <optional>

namespace {

// Whole names must match exactly, while the second list matches beginnings: "btnBuscaCliente"
// belongs to the edit state, but "btnSalvarTudo" does not. Entries must be written in lower case,
// since the name is lowered before comparing.
bool NomeDeEdicao(const QString &nome)
{
    static const char *const inteiros[] = {"btnsalvar", "btncancelar", "btnok1", "btncancel1"};
    static const char *const prefixos[] = {"btnbusca",   "btnselecionar", "btnlimpar",
                                           "btncarrega", "btnwebcam",     "btnexcluirfoto"};
    const QString n = nome.toLower();
    for (const char *i : inteiros)
        if (n == QLatin1String(i))
            return true;
    for (const char *p : prefixos)
        if (n.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// Enabled always; read-only and colour only where the state's table names them.
void Ajusta(web::Control *c, bool habilitado, std::optional<bool> somenteLeitura = {}, std::optional<QColor> cor = {})
{
    c->setEnabled(habilitado);
    // An omitted argument leaves the value set by an earlier call or by the screen. A control that
    // must become writable again therefore needs an explicit false.
    if (somenteLeitura)
        c->setReadOnly(*somenteLeitura);
    if (cor)
        c->setColor(*cor);
}

void LimpaErro(web::Control *c)
{
    IconeErroCampo(c, QString());
}

// Our edits always hand the server the text with its mask's characters, so neither state
// has a mask setting to switch off.

void Visualizacao(base::Component *c)
{
    // The tests are separate ifs, not a chain: a component that fits several kinds passes through
    // each matching block, and the last call to set a property decides it. Changing the order of
    // the blocks can change the result.
    const qint64 tag = c->tag();
    if (auto *x = dynamic_cast<web::Image *>(c))
        Ajusta(x, false);
    if (auto *x = dynamic_cast<web::DBLookupComboBox *>(c)) {
        LimpaErro(x);
        Ajusta(x, false);
    }
    if (auto *x = dynamic_cast<web::CheckBox *>(c); x && tag != 1)
        Ajusta(x, false);
    if (auto *x = dynamic_cast<web::DBRadioGroup *>(c); x && tag != 1)
        Ajusta(x, false);
    if (auto *x = dynamic_cast<web::DBComboBox *>(c)) {
        LimpaErro(x);
        if (tag != 1)
            Ajusta(x, false);
    }
    if (auto *x = dynamic_cast<web::DBMemo *>(c)) {
        LimpaErro(x);
        tag == 1 ? Ajusta(x, true, true) : Ajusta(x, false);
    }
    // A plain memo is emptied in both states unless its Tag is 1, so a screen that fills one must
    // do so after switching state.
    if (auto *x = dynamic_cast<web::Memo *>(c)) {
        LimpaErro(x);
        Ajusta(x, false);
        if (tag == 1)
            Ajusta(x, true, true);
        else
            x->setText(QString());
    }
    if (auto *x = tipos::Edit(c)) {
        LimpaErro(x);
        tag == 1 ? Ajusta(x, true, true, CinzaSomenteLeitura) : Ajusta(x, false);
        // Overrides the disabling just done for Tags 3 and 99. The explicit false also lifts the
        // read-only setting that Edicao gives a Tag 99 edit.
        if (tag == 3 || tag == 99)
            Ajusta(x, true, false);
    }
    if (auto *x = tipos::ComboBox(c)) {
        LimpaErro(x);
        tag == 1 ? Ajusta(x, true, true) : Ajusta(x, false);
        // Only Tag 3 reopens a combo while browsing; unlike an edit, one with Tag 99 stays
        // disabled.
        if (tag == 3)
            Ajusta(x, true, false);
    }
    if (auto *x = dynamic_cast<web::DBEdit *>(c)) {
        LimpaErro(x);
        tag == 1 ? Ajusta(x, true, true, CinzaSomenteLeitura) : Ajusta(x, false);
    }
    if (auto *x = dynamic_cast<web::DBNumberEdit *>(c))
        tag == 1 ? Ajusta(x, true, true) : Ajusta(x, false);
    if (auto *x = dynamic_cast<web::DBDateTimePicker *>(c))
        tag == 1 ? Ajusta(x, true, true) : Ajusta(x, false);
    if (auto *x = dynamic_cast<web::DateTimePicker *>(c)) {
        tag == 1 ? Ajusta(x, true, true) : Ajusta(x, false);
        if (tag == 3)
            Ajusta(x, true, false);
    }
    if (auto *x = dynamic_cast<web::DBGrid *>(c))
        Ajusta(x, tag != 9);
    if (auto *x = dynamic_cast<web::MenuButton *>(c))
        Ajusta(x, tag != 55);
    // The Tag is looked at before the name: a btnSalvar with Tag 0 is disabled while browsing, but
    // with Tag 88 it stays enabled.
    if (auto *x = dynamic_cast<web::BitButton *>(c); x && tag != 1) {
        if (tag == 55 || tag == 66)
            Ajusta(x, false);
        else if (tag == 88)
            Ajusta(x, true);
        else
            Ajusta(x, !NomeDeEdicao(x->name()));
    }
}

void Edicao(base::Component *c)
{
    const qint64 tag = c->tag();
    if (auto *x = dynamic_cast<web::Image *>(c))
        Ajusta(x, true);
    if (auto *x = dynamic_cast<web::DBEdit *>(c)) {
        LimpaErro(x);
        // The third argument is false for Tags other than 2, which makes the field writable again
        // after an earlier read-only setting.
        if (tag == 1)
            Ajusta(x, true, true, CinzaSomenteLeitura);
        else
            Ajusta(x, true, tag == 2);
    }
    if (auto *x = dynamic_cast<web::DBNumberEdit *>(c)) {
        LimpaErro(x);
        // Unlike DBEdit above, other Tags pass no read-only value, so the control keeps the one it
        // had.
        tag == 1 || tag == 2 ? Ajusta(x, true, true) : Ajusta(x, true);
    }
    // Both combo kinds are handled through their shared base class, so they follow one rule and
    // the code runs once per component.
    web::ComboBox *combo = dynamic_cast<web::DBComboBox *>(c);
    if (!combo)
        combo = tipos::ComboBox(c);
    if (combo) {
        LimpaErro(combo);
        tag == 1 || tag == 2 ? Ajusta(combo, true, true) : Ajusta(combo, true);
    }
    if (auto *x = tipos::Edit(c)) {
        LimpaErro(x);
        if (tag == 1 || tag == 99)
            Ajusta(x, true, true, CinzaSomenteLeitura);
        else
            Ajusta(x, true, tag == 2);
    }
    // Pickers and database memos share this rule. Tag 2 does not make a picker read-only here,
    // because on pickers that Tag selects the time mask in ConfiguraSeletor.
    if (auto *x = dynamic_cast<web::FieldControl *>(c);
        x && (dynamic_cast<web::PickerBase *>(c) || dynamic_cast<web::DBMemo *>(c)))
        tag == 1 ? Ajusta(x, true, true) : Ajusta(x, true, {}, BrancoEdicao);
    // Visualizacao disables lookups whatever their Tag, and Tag 1 is not enabled here, so such a
    // lookup stays disabled through both states.
    if (auto *x = dynamic_cast<web::DBLookupComboBox *>(c)) {
        LimpaErro(x);
        if (tag != 1)
            Ajusta(x, true, {}, BrancoEdicao);
    }
    if (auto *x = dynamic_cast<web::DBRadioGroup *>(c))
        Ajusta(x, true);
    if (auto *x = dynamic_cast<web::CheckBox *>(c); x && tag != 1)
        Ajusta(x, true);
    if (auto *x = dynamic_cast<web::Memo *>(c)) {
        Ajusta(x, true);
        if (tag == 1)
            Ajusta(x, true, true);
        else
            x->setText(QString());
    }
    if (auto *x = dynamic_cast<web::DBGrid *>(c))
        Ajusta(x, tag == 9 || tag == 88);
    // Mirrors the browse rule with the name test reversed: btnSalvar with Tag 0 becomes enabled
    // and btnIncluir disabled. Tags 66 and 88 give the same result in both states.
    if (auto *x = dynamic_cast<web::BitButton *>(c); x && tag != 1) {
        if (tag == 55 || tag == 88)
            Ajusta(x, true);
        else if (tag == 66)
            Ajusta(x, false);
        else
            Ajusta(x, NomeDeEdicao(x->name()));
    }
    if (auto *x = dynamic_cast<web::MenuButton *>(c))
        Ajusta(x, tag == 55);
}

} // namespace

void ModoVisualizacao(base::Component *Tela)
{
    if (!tipos::Tela(Tela))
        return;
    for (base::Component *c : Tela->components())
        Visualizacao(c);
}

void ModoEdicao(base::Component *Tela)
{
    if (!tipos::Tela(Tela))
        return;
    for (base::Component *c : Tela->components())
        Edicao(c);
}

void PermissaoBotoes(base::Component *Tela, const QString &Opcao)
{
    if (!tipos::Tela(Tela))
        return;
    // Rights belong to one holder. If user 12 has CD_PERFIL "3", only the rows of CODIGO 3 are
    // read, not the user's own; with a blank profile, or no user row, CODIGO 12 is used.
    Tdm *d = dm();
    const int usuario = uMM()->US_CODIGO.toInt();
    const QVariantMap linha = d->LeValores(TUsuarios::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CODIGO"), usuario}});
    const QString perfil = linha.value(QStringLiteral("CD_PERFIL")).toString().trimmed();
    const int titular = perfil.isEmpty() ? usuario : perfil.toInt();
    const QVariantMap direitos = d->LeValores(
        QStringLiteral("SELECT INC, ALT, EXC FROM PERMISSAO WHERE CODIGO = :CODIGO AND UPPER(OPCAO) = :OPCAO"),
        {{QStringLiteral("CODIGO"), titular}, {QStringLiteral("OPCAO"), Opcao.toUpper()}});
    if (direitos.isEmpty())
        return;
    const std::pair<const char *, const char *> botoes[] = {
        {"btnIncluir", "INC"}, {"btnAlterar", "ALT"}, {"btnExcluir", "EXC"}};
    // Visibility is set both ways, so "S" also shows a button that was hidden before. Anything
    // else hides it, including a null column or a lower-case "s". A button the screen lacks is
    // skipped.
    for (const auto &[botao, coluna] : botoes)
        if (auto *b = Tela->find<web::Control>(QLatin1String(botao)))
            b->setVisible(direitos.value(QLatin1String(coluna)).toString() == u"S");
}

void GanchoFormulario(base::Component *)
{
}
