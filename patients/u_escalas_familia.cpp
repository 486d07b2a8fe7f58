/*
 * Holds the two question tables of the family scores and the rules that turn answers into points
 * and classes. PontosCoelho and RespostasSim walk their table and ask the caller's function for
 * each column, so the rules need no dataset. Their totals then go to RiscoCoelho or ClasseCoelho,
 * and to Vulnerabilidade.
 */
#include "patients/u_escalas_familia.h"

// PontosCoelho multiplies each count by the points here, so changing a weight changes the score.
// The class limits in RiscoCoelho are fixed separately.
const std::array<TCondicaoCoelho, 11> CondicoesCoelho = {{
    {"QT_PAC_ACAMADO", "Acamados/Domiciliados", 3},
    {"QT_PAC_DEF_FISICO", "com Deficiência Física", 3},
    {"QT_PAC_DEF_MENTAL", "com Deficiência Mental", 3},
    {"QT_PAC_DESNUTRIDO", "com Desnutrição Grave", 3},
    {"QT_PAC_DEP_QUIMICO", "com Dependência Química", 2},
    {"QT_PAC_DESEMPREGADO", "Desempregados", 2},
    {"QT_PAC_ANALFABETO", "Analfabetos", 1},
    {"QT_PAC_MENOR_6MESES", "com menos de 06 Meses", 1},
    {"QT_PAC_MAIOR_70", "com mais de 70 Anos", 1},
    {"QT_PAC_HIPERTENSO", "com Hipertensão Sistêmica", 1},
    {"QT_PAC_DIABETICO", "com Diabetes (tipo I ou II)", 1},
}};

const std::array<TPerguntaEVFam, 14> PerguntasEVFam = {{
    {1, "FLG_PAC_DIF_FINANCEIRA", "1. Alguém do domicílio passa por dificuldades financeiras?"},
    {2, "FLG_DOM_FALTA_DINHEIRO", "2. Falta dinheiro para atender as necessidades do domicílio?"},
    {3, "FLG_DOM_DIF_ALIMENTO", "3. Existem dificuldades de acesso a diferentes tipos de alimentos?"},
    {4, "FLG_PAC_MEDICAMENTO", "4. Alguém no domicílio faz uso de medicamentos?"},
    {5, "FLG_PAC_5_MEDICAMENTO", "5. Alguém no domicílio faz uso de 5 ou mais tipos de medicamentos por dia?"},
    {6, "FLG_PAC_REQ_CUIDADO", "6. Alguém no domicílio possui condição de saúde que requer cuidados contínuos?"},
    {7, "FLG_PAC_DIF_ATIVIDADE", "7. Alguém no domicílio tem dificuldades para realizar atividades do dia a dia?"},
    {8, "FLG_PAC_REQ_AJUDA", "8. Alguém no domicílio necessita de ajuda para realizar seus cuidados diários de saúde?"},
    {9, "FLG_PAC_MAE_AUSENTE", "9. Alguém no domicílio teve a mãe ausente durante a infância?"},
    {10, "FLG_PAC_PAI_AUSENTE", "10. Alguém no domicílio teve o pai ausente durante a infância?"},
    {11, "FLG_PAC_ABANDONADO", "11. Algum familiar já esteve em situação de abandono pela família?"},
    {12, "FLG_PAC_CONV_VIOLENTO", "12. Alguém no domicílio convive com pessoas violentas?"},
    {13, "FLG_PAC_VIOLENTADO", "13. Alguém em seu domicílio já foi vítima de violência?"},
    {14, "FLG_DOM_VIOLENCIA", "14. Acontece violência em sua casa?"},
}};

QString FatorHabitanteComodo(int Habitantes, int Comodos)
{
    // Zero or negative counts leave before the comparison, so 3 members and 0 rooms give an empty
    // factor and not "3".
    if (Habitantes <= 0 || Comodos <= 0)
        return {};
    // Whole numbers compared: the same as the real ratio against 1.
    if (Habitantes > Comodos)
        return QStringLiteral("3");
    // 4 members in 4 rooms give "2", 3 members in 4 rooms give "0".
    return Habitantes == Comodos ? QStringLiteral("2") : QStringLiteral("0");
}

QString LegendaFator(const QString &Fator)
{
    if (Fator == u"3")
        return QStringLiteral("Maior que 1");
    if (Fator == u"2")
        return QStringLiteral("Igual a 1");
    if (Fator == u"0")
        return QStringLiteral("Menor que 1");
    return QStringLiteral("Indefinido");
}

// One bedridden member (3), two unemployed (2 x 2 = 4) and factor "3" (3) make 10 points, which
// RiscoCoelho calls "R03".
int PontosCoelho(const std::function<int(const QString &)> &Contagem, bool SaneamentoRuim, const QString &Fator)
{
    int pontos = 0;
    for (const TCondicaoCoelho &c : CondicoesCoelho)
        pontos += c.Pontos * Contagem(QString::fromLatin1(c.Coluna));
    if (SaneamentoRuim)
        pontos += 3;
    // Factor "0", an empty one or any other text adds nothing.
    if (Fator == u"3")
        pontos += 3;
    else if (Fator == u"2")
        pontos += 2;
    return pontos;
}

QString RiscoCoelho(int Pontos)
{
    // The limits are tested in rising order, so each test only needs its upper bound: 6 fails the
    // first and stops at the second as "R01".
    if (Pontos <= 4)
        return QStringLiteral("Nenhum");
    if (Pontos <= 6)
        return QStringLiteral("R01");
    return Pontos <= 8 ? QStringLiteral("R02") : QStringLiteral("R03");
}

QString ClasseCoelho(int Pontos)
{
    // Only the lowest class differs between the stored and the shown form; from 5 points on both
    // share RiscoCoelho, so its limits stay in one place. The 4 here must match the one there.
    return Pontos <= 4 ? QStringLiteral("R00") : RiscoCoelho(Pontos);
}

TVulnerabilidade Vulnerabilidade(int Sim)
{
    if (Sim < 5)
        return {QStringLiteral("B"), QStringLiteral("Baixa")};
    // Only 5 and 6 get this far and pass; 7 falls through to "Alta".
    if (Sim <= 6)
        return {QStringLiteral("M"), QStringLiteral("Moderada")};
    return {QStringLiteral("A"), QStringLiteral("Alta")};
}

int RespostasSim(const std::function<QString(const QString &)> &Resposta)
{
    int sim = 0;
    // The comparison is exact: an empty answer, "N" or a lower-case "s" is not counted.
    for (const TPerguntaEVFam &p : PerguntasEVFam)
        if (Resposta(QString::fromLatin1(p.Coluna)) == u"S")
            ++sim;
    return sim;
}
