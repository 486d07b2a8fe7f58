/*
 * Sets up the blood type register by describing it to a shared base screen and then adding the
 * reaction fields. The description carries the texts, dataset, key and columns, and is passed to
 * the base constructor. The constructor body then extends the panel the base provides with one
 * editor per reaction. Reaction names serve as captions and, after a FLG_ prefix, as field names,
 * so the print and the editors reach the same data.
 */
#include "bloodbank/f_cad_aborh.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_aborh.h"

namespace {

// These feed only the printed columns. The constructor names the same reactions one by one, so a
// new reaction must be added in both places.
const char *const Reacoes[] = {"A", "B", "AB", "D", "CH", "HAI", "HB"};

// Makes one centred print column per reaction: "AB" gives the heading "AB" over the field FLG_AB.
QList<TColunaImpressa> ColunasReacoes()
{
    QList<TColunaImpressa> colunas;
    for (const char *r : Reacoes)
        colunas.append(TColunaImpressa{QString::fromLatin1(r), QStringLiteral("FLG_") + QLatin1String(r), 10,
                                       report::Align::Center});
    return colunas;
}

// Built anew for each screen, taking the dataset from dmBS() at that moment. Designated
// initializers must follow the order in which the members are declared.
TReferencia ReferenciaAborh()
{
    return {.Cadastro = {.Nome = QStringLiteral("frmABORH"),
                         .Legenda = QStringLiteral(".: Cadastro de Tipos Sanguíneos"),
                         .TituloEdicao = QStringLiteral("Detalhes do Tipo Sanguíneo"),
                         .Classe = &TBs_aborh::Class(),
                         .Edicao = dmBS()->cdsAborh,
                         .Chave = QStringLiteral("CD_ABORH"),
                         .ColunaPesquisa = QStringLiteral("DE_ABORH"),
                         .Opcao = QStringLiteral("Bs_Cad_Aborh"),
                         .ChaveObrigatoria = QStringLiteral("O código do Tipo Sanguíneo é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do Tipo Sanguíneo é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo sanguíneo "),
                         .NomeImpressao = QStringLiteral("tipos_sanguineos"),
                         .InclusaoRapida = false,
                         .Colunas = {{QStringLiteral("CD_ABORH"), QStringLiteral("Tipo"), 60},
                                     {QStringLiteral("DE_ABORH"), QStringLiteral("Descrição"), 460}}},
            .TituloImpressao = QStringLiteral("Relação de Tipos Sanguíneos"),
            .RotuloChave = QStringLiteral("Tipo"),
            .LarguraDescricao = 60,
            .ColunasExtras = ColunasReacoes()};
}

} // namespace

TfrmABORH::TfrmABORH() : TfrmCadastroReferencia(ReferenciaAborh())
{
    // Second names for the editors the base constructor has already made, not new controls.
    dbeCD_ABORH = dbeChave;
    dbeDE_ABORH = dbeDescricao;
    // Derives everything from one name: "CH" gives the control dbeFLG_CH, bound to FLG_CH through
    // dsCadastro and labelled "CH".
    auto reacao = [this](web::Panel &Onde, const char *Nome) {
        auto *campo = Onde.add<web::DBEdit>(QStringLiteral("dbeFLG_") + QLatin1String(Nome), dsCadastro,
                                            QStringLiteral("FLG_") + QLatin1String(Nome));
        campo->setLabel(QString::fromLatin1(Nome));
        campo->setCharCase(web::CharCase::Upper);
        campo->setMaxLength(1);
        return campo;
    };
    lblReacoes =
        pnCadastro->add<web::Label>(QStringLiteral("lblReacoes"), QStringLiteral("Obs.: POSITIVO (4)   NEGATIVO (0)"));
    auto *pnDireta = pnCadastro->add<web::Panel>(QStringLiteral("pnDireta"));
    pnDireta->setLayout(web::Layout::Row);
    dbeFLG_A = reacao(*pnDireta, "A");
    dbeFLG_B = reacao(*pnDireta, "B");
    dbeFLG_AB = reacao(*pnDireta, "AB");
    dbeFLG_D = reacao(*pnDireta, "D");
    dbeFLG_CH = reacao(*pnDireta, "CH");
    lblReversa = pnCadastro->add<web::Label>(QStringLiteral("lblReversa"), QStringLiteral("REVERSA"));
    auto *pnReversa = pnCadastro->add<web::Panel>(QStringLiteral("pnReversa"));
    pnReversa->setLayout(web::Layout::Row);
    dbeFLG_HAI = reacao(*pnReversa, "HAI");
    dbeFLG_HB = reacao(*pnReversa, "HB");
}

// Returns null when no session is current, so code that may run outside one must check the result.
TfrmABORH *frmABORH()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmABORH>() : nullptr;
}
