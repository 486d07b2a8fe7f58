/*
 * Turns the register's last search into a printed listing or opens its layout for editing. Each of
 * the two working buttons fills a fresh pdmusuarios and passes it with a lambda to ComModulo,
 * which builds the report module, runs the lambda on it and destroys it, so no report state
 * survives between clicks. _SQL and _Parametros are only read here, and both must be set before
 * the print button is pressed.
 */
#include "core/users/uImpUsuarios.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/users/u_dmr_usuarios.h"
#include "core/routines/u_mensagens.h"
#include "platform/web/session.h"
#include "tables/u_classe_usuarios.h"

#include <QScopeGuard>

namespace {

const QString MascaraImpressao = QStringLiteral("Visualizando Impressão ...");

web::BitButton *Botao(web::Container &Onde, const QString &Nome, const QString &Legenda, const QString &Icone,
                      int Ordem)
{
    auto *b = Onde.add<web::BitButton>(Nome, Legenda);
    b->setIcon(Icone);
    b->setTabOrder(Ordem);
    return b;
}

} // namespace

TfimpUsuarios::TfimpUsuarios()
{
    setName(QStringLiteral("fimpUsuarios"));
    setText(QStringLiteral("Relatório"));

    pnTitulo = add<TUniVelantriPanel>(QStringLiteral("pnTitulo"));
    lblTitulo = pnTitulo->add<web::Label>(QStringLiteral("lblTitulo"), QStringLiteral("Listagem dos Usuários"));

    pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    BitImprimir =
        Botao(*pnBotoes, QStringLiteral("BitImprimir"), QStringLiteral("Imprimir"), QStringLiteral("bs-imprimir"), 0);
    BitImprimir->setWaitMask(MascaraImpressao);
    BitImprimir->setDefault(true);
    BitLayout = Botao(*pnBotoes, QStringLiteral("BitLayout"), QStringLiteral("Layout"), QStringLiteral("bs-editar"), 1);
    BitLayout->setWaitMask(MascaraImpressao);
    BitSair = Botao(*pnBotoes, QStringLiteral("BitSair"), QStringLiteral("Sair"), QStringLiteral("bs-cancelar"), 2);
    BitSair->setModalResult(web::ModalResult::Cancel);
    BitSair->setCancel(true);

    BitImprimir->clicked().connect([this] { BitImprimirClick(); });
    BitLayout->clicked().connect([this] { BitLayoutClick(); });
}

void TfimpUsuarios::BitImprimirClick()
{
    // Anything but exactly "N" stops here, an empty value included, before a module is made or a
    // query is opened.
    if (uMM()->QVX_REPORTS != u"N") {
        MostraMensagem(QStringLiteral("A Listagem dos Usuários só é impressa quando o programa externo de relatórios "
                                      "não está em uso nesta instalação (configuração QVX_REPORTS igual a N). "
                                      "Procure o administrador do sistema."),
                       TipoMensagem::Informacao);
        return;
    }
    Tdm *d = dm();
    pdmusuarios p;
    p.pGeral._ConQVX = d->ConexaoFD;
    p.pGeral._ConREP = d->CnxRepFD;
    // With no current unit row the field is not read, and _Unidade keeps the value pdmusuarios
    // starts with.
    if (d->cdsUA->isActive() && !d->cdsUA->isEmpty())
        p.pGeral._Unidade = d->cdsUA->fieldByName(QStringLiteral("CD_UNIDADE"))->asInteger();
    p.pGeral._Municipio = 1;
    p.pGeral._Titulo = lblTitulo->text();
    // Query and values travel together: Imprimir looks up each entry by name in the SQL it runs,
    // so values left beside a blank _SQL are not passed on with the base query. Either text is
    // wrapped as "FROM (...) R" and must therefore return CODIGO, CD_PERFIL, FLG_PERFIL and SENHA.
    if (!_SQL.trimmed().isEmpty()) {
        p._SQL = _SQL;
        p._Parametros = _Parametros;
    } else {
        p._SQL = TUsuarios::Class().Get_SQL(TipoSQL::Base);
    }
    ComModulo(p, [](Tdmr_usuarios &Modulo) { Modulo.Imprimir(); });
}

void TfimpUsuarios::BitLayoutClick()
{
    // The connection is enough here: the module's constructor assigns it to both queries, and
    // neither is opened because Imprimir is not called.
    pdmusuarios p;
    p.pGeral._ConQVX = dm()->ConexaoFD;
    // The manager is a screen: the dialog owns it while the data module lends its report.
    ComModulo(p, [this](Tdmr_usuarios &Modulo) {
        uMM()->AbrirGerenciadorLayout(this, Tdmr_usuarios::Origem, lblTitulo->text(), Modulo.repUsuarios,
                                      Modulo.repUsuarios);
    });
}

void TfimpUsuarios::ComModulo(const pdmusuarios &Parametros, const std::function<void(Tdmr_usuarios &)> &passo)
{
    auto *modulo = create<Tdmr_usuarios>(QStringLiteral("dmr_usuarios"), Parametros);
    // Runs on exceptions too, such as a query error leaving Imprimir, which still reaches the
    // caller after the module is destroyed.
    const auto libera = qScopeGuard([this, modulo] { destroy(modulo); });
    passo(*modulo);
}

TfimpUsuarios *fimpUsuarios()
{
    // Null outside a web session, so callers must check before use.
    web::Session *s = web::Session::current();
    return s ? s->form<TfimpUsuarios>() : nullptr;
}
