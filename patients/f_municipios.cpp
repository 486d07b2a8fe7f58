/*
 * Builds the municipality screen on top of the shared register form. A definition record hands the
 * base its table class, dataset, key, messages and list columns, and the constructor adds the
 * edits for one row and the state filter. A search reaches CarregaLista with the name typed and
 * joins it to the state box, while CampoDaPesquisa leads from a query parameter back to the box it
 * came from. The state is checked only after the base has accepted the record.
 */
#include "patients/f_municipios.h"

#include "core/data/u_dm_principal.h"
#include "patients/u_referencias_cadastro.h"
#include "reports/u_modelo_lista.h"
#include "tables/u_classe_cadmun.h"

namespace {

// The designated initialisers must keep the order in which TDefinicaoCadastro declares its
// members; a member left out takes its default.
TDefinicaoCadastro DefinicaoMunicipios()
{
    return {.Nome = QStringLiteral("frmMunicipios"),
            .Legenda = QStringLiteral(".: Cadastro de Municípios"),
            .TituloEdicao = QStringLiteral("Dados do Município"),
            .Classe = &TCadmun::Class(),
            .Edicao = dm()->cdsMunicipio,
            .Chave = QStringLiteral("CD_MUNICIPIO"),
            .ColunaPesquisa = QStringLiteral("MUNICIPIO"),
            .Opcao = QStringLiteral("acCadMunicipio"),
            .RotuloPesquisa = QStringLiteral("Nome"),
            .ChaveObrigatoria = QStringLiteral("O código IBGE do município é obrigatório!"),
            .DescricaoObrigatoria = QStringLiteral("O nome do município é obrigatório!"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o município "),
            .ErroAlteracao = QStringLiteral("Impossível alterar registro!"),
            .ErroExclusao = QStringLiteral("Impossivel excluir este registro!"),
            .Referencias = &ReferenciasMunicipio(),
            .NomeImpressao = QStringLiteral("Listagem_municipios"),
            .OrigemImpressao = QStringLiteral("LIS_MUNICIPIOS"),
            .InclusaoRapidaSoCadastro = true,
            .InclusaoRapidaSemAviso = true,
            .Colunas = {{QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Código IBGE"), 90},
                        {QStringLiteral("MUNICIPIO"), QStringLiteral("Município"), 300},
                        {QStringLiteral("UF"), QStringLiteral("UF"), 30}}};
}

} // namespace

TfrmMunicipios::TfrmMunicipios() : TfrmCadastroBase(DefinicaoMunicipios())
{
    repLista.setLayout(ModeloLista({QStringLiteral("Relação de Municípios"),
                                    {{QStringLiteral("Código"), QStringLiteral("CD_MUNICIPIO"), 24},
                                     {QStringLiteral("Município"), QStringLiteral("MUNICIPIO"), 120},
                                     {QStringLiteral("UF"), QStringLiteral("UF"), 12, report::Align::Center}},
                                    TCabecalhoLista::Municipio}));
    web::Panel *linha = Pagina().Linha(*pnCadastro, QStringLiteral("pnMunicipio"));
    dbeCD_MUNICIPIO = Pagina().Campo(*linha, QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Código IBGE"));
    dbeMUNICIPIO = Pagina().Campo(*linha, QStringLiteral("MUNICIPIO"), QStringLiteral("Município"));
    dbeUF = Pagina().Campo(*linha, QStringLiteral("UF"), QStringLiteral("UF"));
    // The base works with the key and the name through these two pointers, so they are set once
    // the edits exist.
    dbeChave = dbeCD_MUNICIPIO;
    dbeDescricao = dbeMUNICIPIO;
    // An insert too starts at the name; the code edit is open for it.
    PrimeiroCampo = dbeMUNICIPIO;

    edUF = Pagina().Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edUF"), QStringLiteral("UF"));
    // Upper case and two characters at most keep the box within what CarregaLista tells apart:
    // nothing, one letter or a whole state.
    edUF->setCharCase(web::CharCase::Upper);
    edUF->setMaxLength(2);
    // "Pesquisa" after every criterion.
    pnPesquisa->reparent(btnPesquisa);

    edUF->keyDown().connect([this](web::KeyEvent &t) { edUFKeyDown(t); });
}

void TfrmMunicipios::edUFKeyDown(web::KeyEvent &Tecla)
{
    // Keys in the state box get the same treatment as in the name box, so both behave alike.
    edNomeKeyDown(Tecla);
}

void TfrmMunicipios::CarregaLista(const QString &Texto)
{
    const QString uf = edUF->text().trimmed().toUpper();
    // With both boxes empty the plain query runs and no parameters are bound.
    if (Texto.isEmpty() && uf.isEmpty()) {
        dm()->Carrega(*cdsLista, TCadmun::Class().Get_SQL(TipoSQL::Base));
        return;
    }
    // One letter: every state beginning with it; none: every state.
    const QString padraoUf = uf.isEmpty() ? QStringLiteral("%%") : uf.size() == 1 ? uf + u'%' : uf;
    // Typing "campo" and "S" binds MUNICIPIO to "%CAMPO%" and UF to "S%"; with "SP" the state is
    // bound as it stands. An empty name with a state becomes "%%", which leaves the state as the
    // only real filter.
    dm()->Carrega(*cdsLista, TCadmun::Class().Get_SQL(TCadmun::PorNomeEUf),
                  {{QStringLiteral("MUNICIPIO"), u'%' + Texto.toUpper() + u'%'}, {QStringLiteral("UF"), padraoUf}});
}

TCampoDigitado TfrmMunicipios::CampoDaPesquisa(const QString &Parametro) const
{
    // Parameter names are compared without regard to case; anything but UF is left to the base.
    if (Parametro.compare(QLatin1String("UF"), Qt::CaseInsensitive) == 0)
        return {edUF, QStringLiteral("UF")};
    return TfrmCadastroBase::CampoDaPesquisa(Parametro);
}

bool TfrmMunicipios::ConfereRegistro()
{
    // The order matters: && stops at the base's refusal, so the user isn't asked for the state
    // while an earlier check is still open.
    return TfrmCadastroBase::ConfereRegistro() &&
        ConfereObrigatorios({{QStringLiteral("UF"),
                              QStringLiteral("A unidade federativa (UF) do município é obrigatória!"), dbeUF}});
}
