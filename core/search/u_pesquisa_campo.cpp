/*
 * Shows the generic search dialog for a lookup button and hands the chosen code back. The three
 * field pickers differ only in the filter and the "Novo" class they pass to PoeNoCampo, which gets
 * a dialog, fills it, shows it modally and then writes the current row's code. PesquisaEdit shares
 * the filling and reading steps but writes to an edit. The parameters must be set before
 * showModal, and the rows are read once it has returned.
 */
#include "core/search/u_pesquisa_campo.h"

#include "core/search/f_pesquisa_simples.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "platform/data/dataset.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <optional>

namespace {

// The pickers fill this by position and its members are all QStrings, so a changed order still
// compiles and would, for instance, send the filter as the class of "Novo".
struct TParametrosPesquisa {
    QString Descricao, Tabela, Codigo, Nomes, Filtro, Classe_Novo;
};

// The session's dialog, or one of this call's own while the session's is shown.
TfrmPesquisa_Simples *Dialogo()
{
    web::Session *sessao = web::Session::current();
    if (!sessao)
        return nullptr;
    TfrmPesquisa_Simples *dialogo = sessao->form<TfrmPesquisa_Simples>();
    return dialogo->isOpen() ? sessao->createForm<TfrmPesquisa_Simples>() : dialogo;
}

web::ModalResult Mostra(TfrmPesquisa_Simples &dialogo, const TParametrosPesquisa &p)
{
    // All six are assigned on every call, empty ones included: the session's dialog is reused, and
    // a filter left from the previous search would narrow this one.
    dialogo.vDescricao = p.Descricao;
    dialogo.vTabela = p.Tabela;
    dialogo.vCampo_Codigo = p.Codigo;
    dialogo.vCampo_Nome = p.Nomes;
    dialogo.vFiltro = p.Filtro;
    dialogo.vClasse_Novo = p.Classe_Novo;
    return dialogo.showModal();
}

// The current row's code after "Ok"; nothing when the list has no row (the dialog was
// confirmed before any search, or after one without hits).
std::optional<QVariant> CodigoEscolhido(const TfrmPesquisa_Simples &dialogo)
{
    const data::ClientDataSet &linhas = *dialogo.cdsPesquisa;
    if (!linhas.isActive() || linhas.isEmpty())
        return std::nullopt;
    // A qualified column such as "B.CD_BAIRRO" appears in the rows as the field "CD_BAIRRO", so
    // only the part after the point is looked up.
    return linhas.fieldByName(TextoAposPonto(dialogo.vCampo_Codigo))->value();
}

void PoeNoCampo(const TParametrosPesquisa &p, data::Field &Campo)
{
    TfrmPesquisa_Simples *dialogo = Dialogo();
    if (!dialogo)
        return;
    if (Mostra(*dialogo, p) != web::ModalResult::Ok)
        return;
    // The code is read before the dataset is touched, so an "Ok" without a row does not leave the
    // record in edit.
    const std::optional<QVariant> codigo = CodigoEscolhido(*dialogo);
    if (!codigo)
        return;
    data::DataSet &conjunto = *Campo.dataSet();
    if (!conjunto.isEditing())
        conjunto.edit();
    Campo.setValue(*codigo);
}

} // namespace

void PesquisaCampo(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                   data::Field &Campo, const QString &Classe_Novo)
{
    PoeNoCampo({Descricao, Tabela, Codigo, Nomes, {}, Classe_Novo}, Campo);
}

void PesquisaCampoSimples(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                          data::Field &Campo)
{
    PoeNoCampo({Descricao, Tabela, Codigo, Nomes, {}, {}}, Campo);
}

void PesquisaCampoFiltro(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                         const QString &Filtro, data::Field &Campo)
{
    PoeNoCampo({Descricao, Tabela, Codigo, Nomes, Filtro, {}}, Campo);
}

void PesquisaEdit(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                  web::Edit &Edit)
{
    TfrmPesquisa_Simples *dialogo = frmPesquisa_Simples();
    if (!dialogo)
        return;
    if (Mostra(*dialogo, {Descricao, Tabela, Codigo, Nomes, {}, {}}) != web::ModalResult::Ok) {
        MostraMensagem(QStringLiteral("Nenhum Registro foi Selecionado!"), TipoMensagem::Informacao);
        return;
    }
    if (const std::optional<QVariant> codigo = CodigoEscolhido(*dialogo))
        Edit.setText(codigo->toString());
}
