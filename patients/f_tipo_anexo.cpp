/*
 * Sets up the register of attachment types by describing it to TfrmCadastroBase, which runs the
 * screen from that description. What is added here is the one edit of the type's text, the layout
 * of the printed list and a search by part of the description.
 */
#include "patients/f_tipo_anexo.h"

#include "core/data/u_dm_principal.h"
#include "patients/u_referencias_cadastro.h"
#include "platform/web/session.h"
#include "reports/u_modelo_lista.h"
#include "tables/u_classe_tipo_anexo.h"

namespace {

// The description search of TTipo_anexo (kind 3 lists the types of one origin).
constexpr int PorDescricao = 5;

// Designated initialisers must follow the declaration order of TDefinicaoCadastro, so a new entry
// goes in its member's place.
TDefinicaoCadastro DefinicaoTipoAnexo()
{
    return {.Nome = QStringLiteral("frmTipo_Anexo"),
            .Legenda = QStringLiteral(".: Cadastro de Tipos de Documento Anexo"),
            .TituloEdicao = QStringLiteral("Dados do Tipo de Documento Anexo"),
            .Classe = &TTipo_anexo::Class(),
            .Edicao = dm()->cdsTipAnex,
            .Chave = QStringLiteral("ID_TIPO_ANEXO"),
            .ColunaPesquisa = QStringLiteral("DE_TIPO_ANEXO"),
            .Opcao = QStringLiteral("Cad_Anexos_Paciente"),
            .RotuloPesquisa = QStringLiteral("Tipo de Documento:"),
            .LinhasPorPagina = 8,
            .DescricaoObrigatoria = QStringLiteral("O tipo de documento é obrigatório"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo de anexo "),
            .Referencias = &ReferenciasTipoAnexo(),
            .NomeImpressao = QStringLiteral("TipoAnexo"),
            .OrigemImpressao = QStringLiteral("TipoAnexo"),
            .InclusaoRapida = false,
            .Colunas = {{QStringLiteral("ID_TIPO_ANEXO"), QStringLiteral("Código"), 80},
                        {QStringLiteral("DE_TIPO_ANEXO"), QStringLiteral("Descrição"), 400}}};
}

} // namespace

TfrmTipo_Anexo::TfrmTipo_Anexo() : TfrmCadastroBase(DefinicaoTipoAnexo())
{
    repLista.setLayout(
        ModeloLista({QStringLiteral("Relação de Tipos de Documento Anexo"),
                     {{QStringLiteral("Código"), QStringLiteral("ID_TIPO_ANEXO"), 20, report::Align::Right},
                      {QStringLiteral("Descrição"), QStringLiteral("DE_TIPO_ANEXO"), 120}}}));
    web::Panel *linha = Pagina().Linha(*pnCadastro, QStringLiteral("pnTipo"));
    dbeDE_TIPO_ANEXO = Pagina().Campo(*linha, QStringLiteral("DE_TIPO_ANEXO"), QStringLiteral("Tipo de Documento"));
    // The base class gets the same edit under its own pointer; both names refer to one control.
    dbeDescricao = dbeDE_TIPO_ANEXO;
}

void TfrmTipo_Anexo::CarregaLista(const QString &Texto)
{
    // With no text the base class loads the list.
    if (Texto.isEmpty()) {
        TfrmCadastroBase::CarregaLista(Texto);
        return;
    }
    // The text is upper-cased and matched anywhere in the description: "rg" is sent as "%RG%". It
    // travels as a parameter, so quotes in it cannot break the statement.
    dm()->Carrega(*cdsLista, TTipo_anexo::Class().Get_SQL(PorDescricao),
                  {{QStringLiteral("DE_TIPO_ANEXO"), u'%' + Texto.toUpper() + u'%'}});
}

// Gives null when no session is current, so callers outside one must test the result.
TfrmTipo_Anexo *frmTipo_Anexo()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmTipo_Anexo>() : nullptr;
}
