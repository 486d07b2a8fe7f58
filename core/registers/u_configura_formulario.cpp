/*
 * Gives a form or frame its common set-up in one pass. ConfiguraFormulario applies the rights,
 * then orders the button bar, then hands the components the screen owns one by one to Configura,
 * which picks the set-up by run-time class. The rights come first because ArrumaBotoes gives an
 * ordered place only to buttons that are still visible. No state is kept here: results live in the
 * controls' own properties.
 */
#include "core/registers/u_configura_formulario.h"

#include "core/shell/u_ajudantes_navegador.h"
#include "core/shell/u_dm_imagens.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/data/u_provedores.h"
#include "core/registers/u_tipos_controle.h"
#include "platform/data/clientdataset.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString MascaraHora = QStringLiteral("99:99:99");
const QColor FaceDeBotao(0xF0, 0xF0, 0xF0);

// Either the Tag or the exact pixel size is enough: a 26x24 button with Tag 0 counts as silver, a
// 26x25 one does not. Resizing a button can therefore change its style and take it out of the Tab
// order.
bool Prateado(const web::Control &b)
{
    const qint64 tag = b.tag();
    const std::pair<int, int> tamanho{b.width(), b.height()};
    return tag == 55 || tag == 88 || tamanho == std::pair{26, 24} || tamanho == std::pair{24, 24} ||
        tamanho == std::pair{26, 26};
}

// The silver and red styles of bit and plain buttons; a bit button also takes the
// pictures of the style's image list.
void EstiloBotao(web::Button *b)
{
    auto *bit = dynamic_cast<web::BitButton *>(b);
    if (Prateado(*b)) {
        if (bit)
            bit->setImages(dmImg()->iml16Verdes->Icones());
        b->addStyleClass(QStringLiteral("btn-silver"));
        b->setTabStop(false);
    }
    // Stands after the silver step so that Tag 56 wins: a 24x24 button with Tag 56 has just
    // received btn-silver, which is taken off again here.
    if (b->tag() == 56) {
        if (bit)
            bit->setImages(dmImg()->UniImageIcon16->Icones());
        b->removeStyleClass(QStringLiteral("btn-silver"));
        b->addStyleClass(QStringLiteral("btn-red"));
        b->setTabStop(false);
    }
}

void ConfiguraSeletor(web::PickerBase *p)
{
    // Leaves before the clearing below, so a Tag 2 picker keeps its value.
    if (p->tag() == 2) {
        p->setInputMask(MascaraHora);
        return;
    }
    // A data picker shows its field; only a plain one is emptied.
    if (auto *d = dynamic_cast<web::DateTimePicker *>(p))
        d->clear();
    if (p->pickerKind() == web::PickerKind::Time)
        p->setInputMask(MascaraHora);
    else if (p->pickerKind() == web::PickerKind::Date)
        p->setInputMask(QStringLiteral("99/99/9999"));
}

void Configura(base::Component *c)
{
    // The first matching class wins. A BitButton is also a Button, so its branch stands ahead of
    // the plain button's, which sets no wait mask.
    if (auto *grid = dynamic_cast<web::DBGrid *>(c)) {
        ColunasOrdenaveis(grid);
        // TamanhoPaginaGrid switches paging on, so without this test an unpaged grid would become
        // paged.
        if (grid->isPaged())
            TamanhoPaginaGrid(grid, false);
    } else if (auto *cds = dynamic_cast<data::ClientDataSet *>(c)) {
        // A screen's dataset over a provider of its own saves as the data modules' do.
        if (data::Provider *provedor = cds->providerName().isEmpty() ? nullptr : cds->provider())
            LigaGravacao(*cds, *provedor);
    } else if (auto *seletor = dynamic_cast<web::PickerBase *>(c)) {
        ConfiguraSeletor(seletor);
    } else if (auto *bit = dynamic_cast<web::BitButton *>(c)) {
        EstiloBotao(bit);
        if (bit->imageIndex() == 13 && bit->text().isEmpty())
            bit->setWaitMask(QStringLiteral("Aguarde pesquisando..."));
    } else if (auto *botao = tipos::Botao(c)) {
        EstiloBotao(botao);
    } else if (auto *menu = dynamic_cast<web::MenuButton *>(c)) {
        if (menu->tag() == 55 || menu->tag() == 88)
            menu->addStyleClass(QStringLiteral("btn-silver"));
    } else if (auto *rapido = dynamic_cast<web::SpeedButton *>(c)) {
        rapido->setColor(FaceDeBotao);
    } else if (auto *barra = dynamic_cast<web::ProgressBar *>(c)) {
        TemaBarraProgresso(barra, QString());
    }
}

} // namespace

void ConfiguraFormulario(base::Component *Tela, const QString &Opcao, bool Arruma)
{
    if (!tipos::Tela(Tela))
        return;
    if (!Opcao.trimmed().isEmpty())
        PermissaoBotoes(Tela, Opcao);
    if (Arruma)
        ArrumaBotoes(Tela);
    for (base::Component *c : Tela->components())
        Configura(c);
}

void ArrumaBotoes(base::Component *Tela)
{
    auto *incluir = Tela->find<web::Control>(QStringLiteral("btnincluir"));
    web::Container *barra = incluir ? incluir->parent() : nullptr;
    if (!barra)
        return;
    // One slot per tab order from 0 to 30, which sorts the buttons without a sort call. If two
    // buttons share a number, the later child takes the slot and the earlier one goes with the
    // remaining controls.
    std::array<web::Control *, 31> vagas{};
    // A copy, because the reparenting below changes the bar's own list while this order is still
    // needed.
    const std::vector<web::Control *> antes = barra->children();
    for (web::Control *c : antes) {
        const bool botao = dynamic_cast<web::BitButton *>(c) || dynamic_cast<web::MenuButton *>(c);
        if (botao && c->isVisible() && c->tag() != 99 && c->tabOrder() >= 0 && c->tabOrder() <= 30)
            vagas[std::size_t(c->tabOrder())] = c;
    }
    std::vector<web::Control *> ordem;
    for (web::Control *c : vagas)
        if (c)
            ordem.push_back(c);
    // Appends whatever got no slot. Children A (tab order 2), a label and B (tab order 0) end up
    // as B, A, label.
    for (web::Control *c : antes)
        if (std::find(ordem.begin(), ordem.end(), c) == ordem.end())
            ordem.push_back(c);
    // Moving each child in turn to the same parent rebuilds the order; a bar already in order is
    // not touched.
    if (ordem != antes)
        for (web::Control *c : ordem)
            barra->reparent(c);
    barra->addStyleClass(QStringLiteral("barra-botoes"));
}

void ColunasOrdenaveis(web::DBGrid *Grid)
{
    for (web::GridColumn &coluna : Grid->columns())
        coluna.sortable = true;
    Grid->columnsChanged();
}

void TamanhoPaginaGrid(web::DBGrid *Grid, bool Reduz)
{
    // The old page size cancels out of the formula below and then matters only for the test
    // against 16; zero must leave first, as it is a divisor. At 460 pixels, (460 - 60) / 25 gives
    // 16 rows: 16 for an old size of 10, 17 for 20, and 14 for 20 with Reduz.
    const int s = Grid->pageSize();
    if (s == 0 || Grid->height() <= 0)
        return;
    // Rounded as the system always rounded: halves to the even neighbour.
    int linhas = int(std::nearbyint(double(Grid->height() - 60) / (25.0 * s) * s));
    if (s >= 16)
        ++linhas;
    if (Reduz)
        linhas -= 3;
    if (linhas < 1)
        return;
    Grid->setPageSize(linhas);
    Grid->setPaged(true);
}

void FocoSeleciona(web::Control *Campo)
{
    Campo->setSelectOnFocus(true);
}
