#include "bloodbank/f_cadastro_referencia.h"

TfrmCadastroReferencia::TfrmCadastroReferencia(const TReferencia &Referencia) : TfrmCadastroBase(Referencia.Cadastro)
{
    dbeChave = Pagina().Campo(*pnCadastro, Definicao().Chave, Referencia.RotuloChave);
    dbeDescricao = Pagina().Campo(*pnCadastro, Definicao().ColunaPesquisa, Referencia.RotuloDescricao);

    const QString chave = Definicao().Colunas.value(0).Titulo;
    QList<TColunaImpressa> colunas{{chave, Definicao().Chave, 20},
                                   {QStringLiteral("Descrição"), Definicao().ColunaPesquisa, Referencia.LarguraDescricao}};
    colunas += Referencia.ColunasExtras;
    repLista.setLayout(ModeloLista({Referencia.TituloImpressao, colunas}));
}
