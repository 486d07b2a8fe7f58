/*
 * Runs the register of medicines outside the stock catalogue on the shared register form, which
 * gets its table, texts and columns from a definition record. The constructor lays out the edits
 * and ties their events to the handlers. Unit and application codes take one path whether typed or
 * picked: the search buttons end by calling the exit handler that validates the code.
 * MostraSituacao redraws the active flag and has to run whenever the record or the flag changes.
 * Unifica counts, asks, rewrites and then searches again.
 */
#include "patients/f_outro_medicamento.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "patients/u_referencias_cadastro.h"
#include "patients/u_unificacao.h"
#include "reports/u_modelo_lista.h"
#include "tables/u_classe_cadest_outros.h"

namespace {

// The stored value of an active medicine. The check box, new records and MostraSituacao all
// compare with or write this one constant, so they can't drift apart.
const QString Ativo = QStringLiteral("S");

// The merge instructions must agree with Unifica: the medicine clicked first is the one that goes,
// the one added with CTRL is the one that stays. No message for a missing key is given, since the
// screen has no edit for the code.
TDefinicaoCadastro DefinicaoMedicamentos()
{
    return {.Nome = QStringLiteral("frmOutros_Medicamentos"),
            .Legenda = QStringLiteral(".: Cadastro de Outros Medicamentos"),
            .TituloEdicao = QStringLiteral("Dados do Medicamento (Receita)"),
            .Classe = &TCadest_outros::Class(),
            .Edicao = dm()->cdsOutMed,
            .Chave = QStringLiteral("CD_MEDICAMENTO"),
            .ColunaPesquisa = QStringLiteral("DISC1"),
            .Opcao = QStringLiteral("Cad_Outros_Medicamentos"),
            .DescricaoObrigatoria = QStringLiteral("O nome do medicamento é obrigatório!"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o medicamento "),
            .Referencias = &ReferenciasMedicamento(),
            .NomeImpressao = QStringLiteral("outro_medicamento"),
            .InclusaoRapidaSoCadastro = true,
            .InstrucoesUnificacao = QStringLiteral(
                "Para realizar a unificação de medicamentos, você precisa escolher dois medicamentos!\r\r\r"
                "Siga os seguintes passos para realizar a operação: \r\r"
                "1) Clique sobre o medicamento que será excluído do sistema. \r\r"
                "2) Segure a Tecla CTRL apertada e clique sobre o medicamento que substituirá o medicamento "
                "excluído.\r\r"
                "3) Clique no botão Unificar."),
            .Colunas = {{QStringLiteral("CD_MEDICAMENTO"), QStringLiteral("Código"), 65},
                        {QStringLiteral("DISC1"), QStringLiteral("Nome"), 280},
                        {QStringLiteral("UNID1"), QStringLiteral("Unidade"), 70},
                        {QStringLiteral("DE_APLICACAO"), QStringLiteral("Aplicação"), 110}}};
}

} // namespace

TfrmOutros_Medicamentos::TfrmOutros_Medicamentos() : TfrmCadastroBase(DefinicaoMedicamentos())
{
    repLista.setLayout(
        ModeloLista({QStringLiteral("Relação de Outros Medicamentos"),
                     {{QStringLiteral("Código"), QStringLiteral("CD_MEDICAMENTO"), 20, report::Align::Right},
                      {QStringLiteral("Descrição"), QStringLiteral("DISC1"), 130},
                      {QStringLiteral("Unidade"), QStringLiteral("UNID1"), 20}}}));
    web::Panel *nome = Pagina().Linha(*pnCadastro, QStringLiteral("pnNome"));
    dbeDISC1 = Pagina().Campo(*nome, QStringLiteral("DISC1"), QStringLiteral("Medicamento"));

    web::Panel *unidade = Pagina().Linha(*pnCadastro, QStringLiteral("pnUnidade"));
    dbeUNID1 = Pagina().Campo(*unidade, QStringLiteral("UNID1"), QStringLiteral("Unidade"));
    btnBusca_Unidade =
        Pagina().BotaoBusca(*unidade, QStringLiteral("btnBusca_Unidade"), QStringLiteral("Pesquisar unidades"));
    // Read-only: the name follows from the code in UNID1 and is filled by its check, not typed.
    dbeUNIDADE = Pagina().Campo(*unidade, QStringLiteral("UNIDADE"), QStringLiteral("Nome da unidade"),
                                TagControle::SomenteLeitura);

    web::Panel *aplicacao = Pagina().Linha(*pnCadastro, QStringLiteral("pnAplicacao"));
    dbeCD_APLICACAO = Pagina().Campo(*aplicacao, QStringLiteral("CD_APLICACAO"), QStringLiteral("Tipo de Aplicação"));
    btnBusca_Tipo_Aplicacao = Pagina().BotaoBusca(*aplicacao, QStringLiteral("btnBusca_Tipo_Aplicacao"),
                                                  QStringLiteral("Pesquisar tipos de aplicação"));
    dbeDE_APLICACAO = Pagina().Campo(*aplicacao, QStringLiteral("DE_APLICACAO"),
                                     QStringLiteral("Descrição da aplicação"), TagControle::SomenteLeitura);

    // Checked stores "S" and unchecked "N" in FLG_ATIVO.
    dbxFLG_ATIVO = pnCadastro->add<web::DBCheckBox>(QStringLiteral("dbxFLG_ATIVO"), dsCadastro,
                                                    QStringLiteral("FLG_ATIVO"), Ativo, QStringLiteral("N"));
    // Gives the box a caption before any record is shown; without rows it reads as inactive.
    MostraSituacao();

    dbeDescricao = dbeDISC1;

    dbeUNID1->exited().connect([this] { dbeUNID1Exit(); });
    dbeCD_APLICACAO->exited().connect([this] { dbeCD_APLICACAOExit(); });
    btnBusca_Unidade->clicked().connect([this] { btnBusca_UnidadeClick(); });
    btnBusca_Tipo_Aplicacao->clicked().connect([this] { btnBusca_Tipo_AplicacaoClick(); });
    dbxFLG_ATIVO->changedByUser().connect([this] { dbxFLG_ATIVOClick(); });
}

void TfrmOutros_Medicamentos::MostraSituacao()
{
    // TemLinhas comes first so that the field isn't read from a dataset without rows. Only an
    // exact "S" counts as active: "N", an empty value and null all show as inactive.
    const bool ativo = TemLinhas(Edicao()) && Edicao().fieldByName(QStringLiteral("FLG_ATIVO"))->asString() == Ativo;
    dbxFLG_ATIVO->setText(ativo ? QStringLiteral("Medicamento Ativo") : QStringLiteral("Medicamento Inativo"));
    // The opposite colour is taken off before the new one is added; otherwise a box switched from
    // active to inactive would carry both classes.
    dbxFLG_ATIVO->removeStyleClass(ativo ? QStringLiteral("bs-texto-vermelho") : QStringLiteral("bs-texto-verde"));
    dbxFLG_ATIVO->addStyleClass(ativo ? QStringLiteral("bs-texto-verde") : QStringLiteral("bs-texto-vermelho"));
}

void TfrmOutros_Medicamentos::dbxFLG_ATIVOClick()
{
    MostraSituacao();
}

void TfrmOutros_Medicamentos::MostraRegistro()
{
    MostraSituacao();
}

void TfrmOutros_Medicamentos::NovoRegistro()
{
    // The flag is set before the redraw, which reads it from the dataset; the other way round a
    // new medicine would first show as inactive.
    Edicao().fieldByName(QStringLiteral("FLG_ATIVO"))->setValue(Ativo);
    MostraSituacao();
}

void TfrmOutros_Medicamentos::PreparaAlteracao()
{
    // The caption is brought up to date before the base's own preparation, which still has to run.
    MostraSituacao();
    TfrmCadastroBase::PreparaAlteracao();
}

void TfrmOutros_Medicamentos::dbeUNID1Exit()
{
    // Leaving the edit while merely browsing does nothing, because the check is given the record's
    // own field to work on.
    if (Edicao().isEditing())
        ValidaCodigo(QStringLiteral("UNIDADE"), QStringLiteral("UNID1"), QStringLiteral("UNIDADE"),
                     QStringLiteral("UNIDADE"), QStringLiteral("Unidade não encontrada!"), QStringLiteral("S"),
                     *Edicao().fieldByName(QStringLiteral("UNID1")), QStringLiteral("N"));
}

void TfrmOutros_Medicamentos::dbeCD_APLICACAOExit()
{
    // The same check as for the unit, against APLICACAO_MEDICACAO, and likewise only during an
    // insert or a change.
    if (Edicao().isEditing())
        ValidaCodigo(QStringLiteral("APLICACAO_MEDICACAO"), QStringLiteral("CD_APLICACAO"),
                     QStringLiteral("DE_APLICACAO"), QStringLiteral("DE_APLICACAO"),
                     QStringLiteral("Tipo de Aplicação não encontrada!"), QStringLiteral("I"),
                     *Edicao().fieldByName(QStringLiteral("CD_APLICACAO")), QStringLiteral("N"));
}

void TfrmOutros_Medicamentos::btnBusca_UnidadeClick()
{
    dbeUNID1->setFocus();
    PesquisaCampoSimples(QStringLiteral("Unidades"), QStringLiteral("UNIDADE"), QStringLiteral("UNID1"),
                         QStringLiteral("UNIDADE"), *Edicao().fieldByName(QStringLiteral("UNID1")));
    // Called by hand so that a picked code passes the same check as a typed one and the unit's
    // name follows it.
    dbeUNID1Exit();
}

void TfrmOutros_Medicamentos::btnBusca_Tipo_AplicacaoClick()
{
    dbeCD_APLICACAO->setFocus();
    PesquisaCampoSimples(QStringLiteral("Tipos de Aplicações"), QStringLiteral("APLICACAO_MEDICACAO"),
                         QStringLiteral("CD_APLICACAO"), QStringLiteral("DE_APLICACAO"),
                         *Edicao().fieldByName(QStringLiteral("CD_APLICACAO")));
    // As with the unit, the picked code is validated here and its description brought along.
    dbeCD_APLICACAOExit();
}

// Both medicines are read from the list rows before the question is asked, and their codes are
// kept as plain numbers. The rewrite therefore works on exactly the two codes that the user saw
// and confirmed.
void TfrmOutros_Medicamentos::Unifica(const TDuasLinhas &Linhas)
{
    struct TMedicamento {
        int codigo;
        QString nome;
    };
    // Reads the code and builds the text for the question, with the number of prescription lines
    // that name the medicine. Code 12, "DIPIRONA", with 3 lines in RECEITA_ITEM gives "DIPIRONA
    // com 3 referência(s)", which the question shows as "12-DIPIRONA com 3 referência(s)". The
    // count lets the user notice when the two were clicked in the wrong order.
    const auto le = [this](const data::Bookmark &linha) {
        const int codigo = ValorDaLinha(linha, QStringLiteral("CD_MEDICAMENTO")).toInt();
        const qint64 linhas = dm()->LeValores(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM RECEITA_ITEM WHERE "
                                                             "CD_MEDICAMENTO = :CD_MEDICAMENTO"),
                                              {{QStringLiteral("CD_MEDICAMENTO"), codigo}})
                                  .value(QStringLiteral("TOTAL"))
                                  .toLongLong();
        return TMedicamento{codigo,
                            ValorDaLinha(linha, QStringLiteral("DISC1")).toString() + QStringLiteral(" com ") +
                                QString::number(linhas) + QStringLiteral(" referência(s)")};
    };
    const TMedicamento sai = le(Linhas.Sai);
    const TMedicamento fica = le(Linhas.Fica);
    const QString pergunta = QStringLiteral("Deseja realmente substituir o medicamento: \r\r") +
        QString::number(sai.codigo) + u'-' + sai.nome + QStringLiteral("\r\rPelo medicamento: \r\r") +
        QString::number(fica.codigo) + u'-' + fica.nome +
        QStringLiteral("\r\r\rAtenção, pois esta alteração não terá como ser desfeita!\r\rConfirma mesmo assim?");
    // Any answer other than 6 leaves both medicines as they are.
    if (Confirmacao(pergunta) != 6)
        return;
    // The argument order decides which medicine disappears: first the one that goes, then the one
    // that stays. When Reescreve returns false, neither the success message nor the new search
    // follows.
    if (!Reescreve([&] { UnificaMedicamentos(sai.codigo, fica.codigo); }))
        return;
    Mensagem(QStringLiteral("Unificação realizada com sucesso!"), TipoMensagem::Informacao);
    // The list still holds rows read before the merge, so the search runs again.
    btnPesquisaClick();
}
