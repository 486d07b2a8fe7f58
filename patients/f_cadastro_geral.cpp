/*
 * One definition drives the register's delete check, list print and merge: its Cadastro part
 * configures the base class, and the whole is kept in m_geral for the overrides here. Deleting
 * stops when UsosDoCodigo finds the row in use. Merging runs from btnUnificarClick, which settles
 * which row goes and which stays, to the derived class's Unifica, with Executa and ValorDaLinha as
 * its helpers.
 */
#include "patients/f_cadastro_geral.h"

#include "core/MainModule.h"
#include "core/u_dm_principal.h"
#include "core/u_trata_erros.h"
#include "platform/web/session.h"

TfrmCadastroGeral::TfrmCadastroGeral(TDefinicaoGeral Definicao)
    : TfrmCadastroBase(Definicao.Cadastro), m_geral(std::move(Definicao))
{
    // m_geral is read here, not Definicao, which the initialiser list has already moved from.
    repLista.setLayout(ModeloLista(m_geral.Modelo));
    if (m_geral.Unifica) {
        btnUnificar = Botao(*pnBotoes, QStringLiteral("btnUnificar"), QStringLiteral("Unificar"), 7, 4);
        btnUnificar->clicked().connect([this] { btnUnificarClick(); });
        dbgLista->setMultiSelect(true);
    }
}

bool TfrmCadastroGeral::PodeReescrever() const
{
    return btnExcluir->isVisible() &&
        dm()->VerificaPermissaoBotao(OpcaoDireitos(), uMM()->US_CODIGO.toInt(), QStringLiteral("EXC"));
}

void TfrmCadastroGeral::PreparaTela()
{
    // The button is null in registers that do not merge.
    if (btnUnificar)
        btnUnificar->setVisible(PodeReescrever());
}

bool TfrmCadastroGeral::PodeExcluir()
{
    // Without a reference list nothing is looked up and the delete goes ahead.
    if (!m_geral.Referencias)
        return true;
    const QStringList usos =
        UsosDoCodigo(*m_geral.Referencias, Edicao().fieldByName(Definicao().Chave)->value());
    if (usos.isEmpty())
        return true;
    Mensagem(MensagemEmUso(m_geral.MensagemExclusao, usos), TipoMensagem::Alerta);
    return false;
}

void TfrmCadastroGeral::btnImprimirClick()
{
    // The origin's stored layout, else the built-in template again.
    if (m_geral.OrigemImpressao.isEmpty() || !uMM()->CarregarLayoutPadrao(repLista, m_geral.OrigemImpressao))
        repLista.setLayout(ModeloLista(m_geral.Modelo));
    TfrmCadastroBase::btnImprimirClick();
}

bool TfrmCadastroGeral::Executa(const std::function<void()> &Operacao)
{
    try {
        Operacao();
        return true;
    } catch (const web::Abort &) {
        // Caught first so that an abort reaches the caller without an error message or a false
        // answer.
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
        return false;
    }
}

QVariant TfrmCadastroGeral::ValorDaLinha(const data::Bookmark &Linha, const QString &Coluna)
{
    cdsLista->gotoBookmark(Linha);
    return cdsLista->fieldByName(Coluna)->value();
}

void TfrmCadastroGeral::btnUnificarClick()
{
    // The button hides without the right; a right taken away meanwhile is read again here.
    if (!PodeReescrever())
        return;
    const std::vector<data::Bookmark> escolhidas = dbgLista->selectedRows();
    if (escolhidas.size() != 2 || !TemLinhas(*cdsLista)) {
        Mensagem(InstrucoesUnificacao(), TipoMensagem::Informacao);
        return;
    }
    // The row clicked last is the list's current one: it stays.
    const data::Bookmark atual = cdsLista->bookmark();
    // With A and B picked and B current, B stays and A goes; if neither is current, the second of
    // selectedRows() stays.
    const data::Bookmark fica = escolhidas[0] == atual || escolhidas[1] == atual ? atual : escolhidas[1];
    const data::Bookmark sai = escolhidas[0] == fica ? escolhidas[1] : escolhidas[0];
    Unifica({sai, fica});
}
