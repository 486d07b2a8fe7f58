#include "bloodbank/f_cadastro_referencia.h"

TfrmCadastroReferencia::TfrmCadastroReferencia(const TReferencia &Referencia) : TfrmCadastroBase(Referencia.Cadastro)
{
    // Fixed: as wide as the longest description (60 letters) read whole on the record page,
    // which the list page that shows first would not make it.
    setSize(820, 0);
    dbeChave = Pagina().Campo(*pnCadastro, Definicao().Chave, Referencia.RotuloChave);
    dbeDescricao = Pagina().Campo(*pnCadastro, Definicao().ColunaPesquisa, Referencia.RotuloDescricao);

    const QString chave = Definicao().Colunas.value(0).Titulo;
    QList<TColunaImpressa> colunas{
        {chave, Definicao().Chave, 20},
        {QStringLiteral("Descrição"), Definicao().ColunaPesquisa, Referencia.LarguraDescricao}};
    colunas += Referencia.ColunasExtras;
    repLista.setLayout(ModeloLista({Referencia.TituloImpressao, colunas}));
}
