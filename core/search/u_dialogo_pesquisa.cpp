/*
 * Wires a search dialog's controls together and carries its rows and remembered choices. A dialog
 * builds its controls, partly with the Monta helpers, and passes them to Liga, whose handlers then
 * drive everything: typed searches go through PesquisaDigitada to the dialog's own Pesquisa, which
 * can fill the list with CarregaLista. Opening and scrolling the row dataset refresh the counter.
 * Preferences are read on showing and written on closing, both through the main data module, whose
 * reader and preference set are shared with other code and so are loaded afresh for each use.
 */
#include "core/search/u_dialogo_pesquisa.h"
#include "core/registers/u_estados_tela.h"

#include "core/shell/MainModule.h"
#include "core/shell/UniVelantriPanel.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_entrada_recusada.h"
#include "core/registers/u_lista_grid.h"
#include "core/registers/u_pagina_registro.h"
#include "core/shell/u_registro_telas.h"
#include "core/routines/u_texto.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

void TDialogoPesquisa::Liga(const TControlesPesquisa &controles)
{
    // The handlers outlive this call, so they capture only the form and read its own copy of the
    // controls, never the caller's struct.
    m_controles = controles;
    const TControlesPesquisa &c = m_controles;
    auto pesquisa = [this] {
        PesquisaDigitada(
            [this](const QString &) {
                return TCampoDigitado{m_controles.Conteudo, RotuloPesquisa()};
            },
            [this] { Pesquisa(); });
    };
    c.Pesquisa->clicked().connect(pesquisa);
    c.Conteudo->keyDown().connect([this, pesquisa](web::KeyEvent &tecla) {
        if (tecla.key == web::Key::Enter)
            pesquisa();
        else if (tecla.key == web::Key::Escape)
            m_controles.Cancelar->click();
        else
            return;
        // Reached only for Enter and Escape; every other key has returned above and still types
        // into the box.
        tecla.handled = true;
    });
    auto clicaOk = [this] {
        // A double click or Enter on an empty list must not accept it, so the button's state is
        // checked here and not left to click.
        if (m_controles.Ok->isEnabled())
            m_controles.Ok->click();
    };
    // Escape leaves the dialog from the search box and the buttons, as it leaves every window.
    c.Cancelar->setCancel(true);
    c.Lista->dblClicked().connect(clicaOk);
    c.Lista->keyDown().connect([this, clicaOk](web::KeyEvent &tecla) {
        if (tecla.key == web::Key::Enter) {
            tecla.handled = true;
            clicaOk();
        } else if (tecla.key == web::Key::Escape && m_controles.EscapeCancela) {
            // Without EscapeCancela the key stays unhandled and goes on as the grid or form would
            // treat it.
            tecla.handled = true;
            m_controles.Cancelar->click();
        }
    });
    c.Linhas->events().afterOpen.connect([this](data::DataSet &) { MostraContador(); });
    c.Linhas->events().afterScroll.connect([this](data::DataSet &) { MostraContador(); });
    shown().connect([this] {
        LePreferencias();
        Mostrado();
    });
    closed().connect([this] { GravaPreferencias(); });
}

QString TDialogoPesquisa::RotuloPesquisa() const
{
    // Looked up at each call, so the name in a message follows the column chosen at that moment.
    if (const auto *campo = find<web::ComboBox>(QStringLiteral("cmbCampo")); campo && !campo->currentItem().isEmpty())
        return campo->currentItem();
    return QStringLiteral("Conteúdo");
}

std::tuple<web::GroupBox *, web::ComboBox *, web::GroupBox *, web::ComboBox *, web::GroupBox *, web::Edit *,
           web::Button *>
TDialogoPesquisa::MontaBarraCampo(web::Panel &Barra, const QStringList &Campos, const QString &TituloOpcao)
{
    Barra.setLayout(web::Layout::Row);
    // Each group's title is what the eye reads; the box in it is named so for screen readers.
    auto *gbCampo = Barra.add<web::GroupBox>(QStringLiteral("gbCampo"));
    gbCampo->setText(QStringLiteral("Campo"));
    auto *lblCampo = TPaginaRegistro::RotuloOculto(*gbCampo, QStringLiteral("lblCampo"), gbCampo->text());
    auto *cmbCampo = gbCampo->add<web::ComboBox>(QStringLiteral("cmbCampo"));
    lblCampo->setFocusControl(cmbCampo);
    cmbCampo->setItems(Campos);
    cmbCampo->setItemIndex(0);
    cmbCampo->setTabStop(false);
    auto *gbOpcao = Barra.add<web::GroupBox>(QStringLiteral("gbOpcao"));
    gbOpcao->setText(TituloOpcao);
    auto *lblOpcao = TPaginaRegistro::RotuloOculto(*gbOpcao, QStringLiteral("lblOpcao"), TituloOpcao);
    auto *cmbOpcao = gbOpcao->add<web::ComboBox>(QStringLiteral("cmbOpcao"));
    lblOpcao->setFocusControl(cmbOpcao);
    // The item number is what a remembered choice stores, so a new order here would change the
    // meaning of choices already saved: 0 is "Começando", 1 is "Contendo".
    cmbOpcao->setItems({QStringLiteral("Começando"), QStringLiteral("Contendo")});
    cmbOpcao->setItemIndex(0);
    auto *gbConteudo = Barra.add<web::GroupBox>(QStringLiteral("gbConteudo"));
    gbConteudo->setText(QStringLiteral("Informe o conteúdo a ser pesquisado"));
    gbConteudo->setLayout(web::Layout::Row);
    auto *lblConteudo =
        TPaginaRegistro::RotuloOculto(*gbConteudo, QStringLiteral("lblConteudo"), QStringLiteral("Conteúdo"));
    auto *edConteudo = gbConteudo->add<web::Edit>(QStringLiteral("edConteudo"));
    lblConteudo->setFocusControl(edConteudo);
    edConteudo->setTag(TagControle::Pesquisa);
    edConteudo->setCharCase(web::CharCase::Upper);
    auto *btnPesquisa = gbConteudo->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    TPaginaRegistro::NomeiaPeloGrupo(*gbCampo, *cmbCampo);
    TPaginaRegistro::NomeiaPeloGrupo(*gbOpcao, *cmbOpcao);
    TPaginaRegistro::NomeiaPeloGrupo(*gbConteudo, *edConteudo);
    // The group boxes share one type and so do the combos, so a swapped order here or in the
    // caller's std::tie would compile and mix up the controls.
    return {gbCampo, cmbCampo, gbOpcao, cmbOpcao, gbConteudo, edConteudo, btnPesquisa};
}

web::DBGrid *TDialogoPesquisa::MontaLista(web::DataSource *Linhas)
{
    auto *lista = add<web::DBGrid>(QStringLiteral("dbgLista"), Linhas);
    lista->setReadOnly(true);
    lista->setRowSelect(true);
    lista->setPaged(true);
    lista->setPageSize(12);
    return lista;
}

std::tuple<TUniVelantriPanel *, web::Label *, web::Button *, web::Button *> TDialogoPesquisa::MontaBotoes()
{
    auto *barra = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    barra->setLayout(web::Layout::Row);
    auto *contador = barra->add<web::Label>(QStringLiteral("pnRecNo"), QStringLiteral("0/0"));
    auto *ok = barra->add<web::Button>(QStringLiteral("btnok"), QStringLiteral("Ok"));
    ok->setModalResult(web::ModalResult::Ok);
    // Nothing in this class enables it again; that is left to the dialog, which learns from
    // CarregaLista whether there is a row to accept.
    ok->setEnabled(false);
    auto *cancelar = barra->add<web::Button>(QStringLiteral("btncancel"), QStringLiteral("Cancelar"));
    cancelar->setModalResult(web::ModalResult::Cancel);
    return {barra, contador, ok, cancelar};
}

bool TDialogoPesquisa::CarregaLista(const QString &Sql, const QVariantMap &Parametros)
{
    TUniClientDataSet &leitor = *dm()->cdsGet_Data;
    // The reader is shared and may still hold another statement's rows, so it is closed before its
    // text changes. The parameters are set after the text, because they are found by the names
    // written in it.
    leitor.close();
    leitor.setCommandText(Sql);
    for (auto it = Parametros.begin(); it != Parametros.end(); ++it)
        leitor.params().paramByName(it.key()).setValue(it.value());
    leitor.OpenSetDataTo(*m_controles.Linhas);
    m_controles.Linhas->first();
    return !m_controles.Linhas->isEmpty();
}

void TDialogoPesquisa::NovoCadastro(const QString &Classe, const QString &JaAberto)
{
    // When the register was not shown or gave false, the list stays as it was.
    if (MostraTelaModal(Classe, 10, JaAberto))
        Pesquisa();
}

void TDialogoPesquisa::LePreferencias()
{
    Tdm *d = dm();
    d->CarregaPreferencias(uMM()->US_CODIGO.toInt(), TelaPreferencias());
    // Each entry needs Marca or Combo set: Marca wins when both are, and without it Combo is used
    // with no null check.
    for (const TPreferencia &p : Preferencias) {
        if (p.Marca) {
            // Only the exact text for true checks the box; any other stored text leaves it
            // unchecked.
            p.Marca->setChecked(d->GetPreferencia(p.Opcao, BoolParaTexto(false)) == BoolParaTexto(true));
            continue;
        }
        // A stored number the combo does not have (edited by hand) falls back to the first item.
        const int item = d->GetPreferencia(p.Opcao, QStringLiteral("0")).toInt();
        // With two items, a stored 1 is kept, while 2 or -1 selects item 0; text that is no number
        // also reads as 0.
        p.Combo->setItemIndex(item >= 0 && item < p.Combo->items().size() ? item : 0);
    }
    d->FechaPreferencias();
}

// Runs while the dialog closes: an error here must not keep the closing from finishing, so
// it is shown and the choice is lost.
void TDialogoPesquisa::GravaPreferencias()
{
    try {
        Tdm *d = dm();
        const int usuario = uMM()->US_CODIGO.toInt();
        const QString tela = TelaPreferencias();
        // LePreferencias closed the set after reading, and other screens may have loaded theirs
        // since, so this screen's options are loaded again before they are changed.
        d->CarregaPreferencias(usuario, tela);
        for (const TPreferencia &p : Preferencias)
            d->SetPreferencia(p.Opcao,
                              p.Marca ? BoolParaTexto(p.Marca->isChecked()) : QString::number(p.Combo->itemIndex()),
                              tela, usuario);
        d->GravaPreferencias();
    } catch (const web::Abort &) {
        // Abort is passed on without a message; only the other errors are shown and stop here.
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
    }
}

void TDialogoPesquisa::MostraContador()
{
    m_controles.Contador->setText(MostraPosicao(*m_controles.Linhas));
}
