#include "bloodbank/f_cadastro_referencia.h"

TfrmCadastroReferencia::TfrmCadastroReferencia(const TReferencia &Referencia) : TfrmCadastroBase(Referencia.Cadastro)
{
    dbeChave = CampoEdicao(Definicao().Chave, Referencia.RotuloChave);
    dbeDescricao = CampoEdicao(Definicao().Descricao, Referencia.RotuloDescricao);

    const QString chave = Definicao().Colunas.value(0).Titulo;
    QList<TColunaImpressa> colunas{{chave, Definicao().Chave, 20},
                                   {QStringLiteral("Descrição"), Definicao().Descricao, Referencia.LarguraDescricao}};
    colunas += Referencia.ColunasExtras;
    repLista.setLayout(ModeloLista({Referencia.TituloImpressao, colunas}));
}
