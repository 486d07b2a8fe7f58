/*
 * Builds the query for printing donations, and a line of text telling which filters were used. The
 * constructor fills the situation combo from Situacoes and hooks the memo of the report to
 * m_filtro. MontaConsulta adds each condition and its piece of m_filtro side by side, so that the
 * printed text matches the rows; a new filter needs both. The text is rebuilt on each call and
 * read when the memo prints.
 */
#include "bloodbank/f_rel_doacoes.h"

#include "core/data/u_dm_principal_filtros.h"

namespace {

TMembroRelatorioBS Configuracao()
{
    return {QStringLiteral("frmRel_Doacoes_Periodo"),
            QStringLiteral(".: Relação de Doações por Período"),
            QStringLiteral("Bs_Rel_Doacoes"),
            QStringLiteral("BS_REL_DOACOES"),
            QStringLiteral("rpt_doacoes"),
            QStringLiteral("Doações por Período"),
            QStringLiteral(":/bloodbank/relatorios/rpt_doacoes.xml"),
            {TFiltroRelBS::Doador}};
}

// "Situação da Doação" in the order of the combo, and the situation letter each one
// selects ("Todas": none).
struct TSituacao {
    // The source text is UTF-8, so both members are read through QString::fromUtf8.
    const char *Texto;
    const char *Letra;
};
// The position in this array is the index in the combo, which MontaConsulta uses to find the
// letter again. Index 2, for instance, is "Confirmadas" and gives "C".
const TSituacao Situacoes[] = {{"Todas", ""}, {"Agendadas", "A"}, {"Confirmadas", "C"}, {"Impedidas", "I"}};

// By situation first: the report groups on it.
const TOrdemImpressao Ordens[] = {{"Data", "1, D.DT_DOACAO, D.HR_DOACAO, P.NOME"},
                                  {"Nome do Doador", "1, D.DT_DOACAO, P.NOME, D.HR_DOACAO"}};

// SITUACAO comes first so the rows can be ordered by it (the report groups on it).
const QString Doacoes = QStringLiteral(
    "SELECT CASE D.FLG_SITUACAO WHEN 'A' THEN 'AGENDADAS' WHEN 'C' THEN 'CONFIRMADAS' ELSE 'IMPEDIDAS' END "
    "AS SITUACAO, D.*, P.NMATRICULA, P.NCARTAO, P.DATANASCIMENTO, P.NOME, P.SEXO, P.ENDERECO, P.NUMERO, "
    "P.CD_BAIRRO, P.CEP, P.FONE, P.CELULAR, P.CONTATO, P.CD_MUNICIPIO, P.CPF, P.RG, P.STATUS, P.EMAIL, "
    "U.NOMEFANTASIA, BA.DESCRICAO AS BAIRRO, M.MUNICIPIO, M.UF, "
    "(SELECT MAX(DC.DT_DOACAO) FROM BS_DOACAO DC WHERE DC.CD_DOADOR = D.CD_DOADOR AND DC.FLG_SITUACAO = 'C') "
    "AS ULTIMA_DOACAO "
    "FROM BS_DOACAO D "
    "LEFT JOIN BS_DOADOR P ON P.CD_DOADOR = D.CD_DOADOR "
    "LEFT JOIN CADUNI U ON U.CD_UNIDADE = D.CD_UNIDADE "
    "LEFT JOIN REGIAO BA ON BA.CD_BAIRRO = P.CD_BAIRRO "
    "LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = P.CD_MUNICIPIO ");

} // namespace

TfrmRel_Doacoes_Periodo::TfrmRel_Doacoes_Periodo() : TfrmRelatorioBS(Configuracao())
{
    auto *situacao = gbFiltros->add<web::Label>(QStringLiteral("lblStatus"), QStringLiteral("Situação da Doação"));
    cbStatus = gbFiltros->add<web::ComboBox>(QStringLiteral("cbStatus"));
    situacao->setFocusControl(cbStatus);
    for (const TSituacao &s : Situacoes)
        cbStatus->addItem(QString::fromUtf8(s.Texto));
    // "Todas" is preselected, so an untouched dialog lists every situation.
    cbStatus->setItemIndex(0);
    cbOrdem = OrdemImpressao(Ordens);

    // The hook reads m_filtro at print time, after MontaConsulta has filled it; at this point it
    // is still empty.
    repRel->Relatorio.hooks().onBeforePrint(QStringLiteral("mmFiltro"), [this](report::Component *c, report::Band *) {
        if (c)
            c->setText(m_filtro);
    });
}

bool TfrmRel_Doacoes_Periodo::MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta)
{
    const QVariant unidade = UnidadeAtual();
    QString c = AdicionaCondicao({}, QStringLiteral("(D.CD_UNIDADE = :CD_UNIDADE)"));
    Consulta.Parametros.insert(QStringLiteral("CD_UNIDADE"), unidade);
    // A combo with nothing selected reports -1, which the bound turns into 0, "Todas". At the
    // other end it stops at 3, the last entry, so the array is not read outside its limits.
    const TSituacao &situacao = Situacoes[qBound(0, cbStatus->itemIndex(), int(std::size(Situacoes)) - 1)];
    m_filtro = QStringLiteral("Unidade: ") + unidade.toString() + QStringLiteral(" / Situação: ") +
        QString::fromUtf8(situacao.Texto);
    // An empty letter ends at once in its terminating zero, so "Todas" adds neither condition nor
    // parameter.
    if (*situacao.Letra) {
        c = AdicionaCondicao(c, QStringLiteral("(D.FLG_SITUACAO = :FLG_SITUACAO)"));
        Consulta.Parametros.insert(QStringLiteral("FLG_SITUACAO"), QString::fromUtf8(situacao.Letra));
    }
    // The two dates are tested apart. With only a start the memo says "Desde" and the list has no
    // upper end; with only an end it says "Até" and reaches back to the first donation.
    if (Periodo.TemInicio) {
        c = AdicionaCondicao(c, QStringLiteral("(D.DT_DOACAO >= :DATA1)"));
        Consulta.Parametros.insert(QStringLiteral("DATA1"), Periodo.Inicio);
        m_filtro += QStringLiteral(" / Desde: ") + DataTexto(Periodo.Inicio);
    }
    if (Periodo.TemFim) {
        c = AdicionaCondicao(c, QStringLiteral("(D.DT_DOACAO <= :DATA2)"));
        Consulta.Parametros.insert(QStringLiteral("DATA2"), Periodo.Fim);
        m_filtro += QStringLiteral(" / Até: ") + DataTexto(Periodo.Fim);
    }
    // The code is tested here because the memo must name a donor only when one was given. The memo
    // takes the description shown beside the code, not the code itself.
    if (!Codigo(TFiltroRelBS::Doador).isEmpty()) {
        CondicaoCodigo(TFiltroRelBS::Doador, QStringLiteral("D.CD_DOADOR"), c, Consulta.Parametros);
        m_filtro += QStringLiteral(" / Doador: ") + Filtros.at(TFiltroRelBS::Doador).Descricao->text();
    }
    Consulta.Sql = Doacoes + c + QStringLiteral(" ORDER BY ") + ColunasDaOrdem(*cbOrdem, Ordens);
    return true;
}
