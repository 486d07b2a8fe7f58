/*
 * Turns the choices made for the patient listing into SQL text, named parameters, filter
 * descriptions and an error text; nothing here runs the query. Models 3 and 4 return early with a
 * fixed search for duplicates, while the others gather one condition per filter in use through a
 * TMontagem that writes into the result being built. The bounds of the range filters travel as
 * parameters, not inside the SQL. The SQL is completed even when a typed number is refused, so
 * Erro has to be read before the query is run.
 */
#include "patients/u_consulta_rel_pacientes.h"

#include "patients/u_numero_paciente.h"

namespace {

// Whole years from the birth date to today, as the listing's filters and columns count them.
const QString Idade = QStringLiteral("CAST((CURRENT_DATE - CAST(P.DATANASCIMENTO AS DATE)) / 365 AS INTEGER)");

// Every patient column with what models 0 to 2 print beside it.
QString ColunasDerivadas()
{
    // COALESCE keeps a null part from making the whole text null: "RUA A" without a number gives
    // "RUA A, ". The LEFT JOINs keep patients who lack the related row, and the unit is tested in
    // the ON clause because in WHERE it would drop those with no record in that unit. The last
    // attendance is a subquery so that several attendances don't repeat the patient; it is null
    // when there is none.
    return "SELECT P.*, " + Idade +
        " AS IDADE, "
        "CAST(SUBSTRING(COALESCE(P.ENDERECO, '') || ', ' || COALESCE(P.NUMERO, '') FROM 1 FOR 60) AS VARCHAR(60)) "
        "AS ENDERECO_NUMERO, B.DESCRICAO AS BAIRRO, CC.USOMUN AS PRONTUARIO_FISICO, TE.DE_TIPOESC, "
        "US.NOMEFANTASIA AS UNIDADE_ORIGEM, "
        "CAST(SUBSTRING(COALESCE(M.MUNICIPIO, '') || '-' || COALESCE(M.UF, '') FROM 1 FOR 50) AS VARCHAR(50)) "
        "AS MUNICIPIO_UF, "
        "CAST(SUBSTRING(COALESCE(NT.MUNICIPIO, '') || '-' || COALESCE(NT.UF, '') FROM 1 FOR 50) AS VARCHAR(50)) "
        "AS NATURALIDADE_UF, "
        "(SELECT MAX(FA.DATA) FROM FICHAATENDIMENTO FA WHERE FA.NMATRICULA = P.NMATRICULA) AS ULT_ATENDIMENTO "
        "FROM CADSOCIAL P "
        "LEFT JOIN REGIAO B ON B.CD_BAIRRO = P.CD_BAIRRO "
        "LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = P.NMATRICULA AND CC.CD_UNIDADE = :CD_UNIDADE "
        "LEFT JOIN TIPOESCOLARIDADE TE ON TE.CD_TIPOESC = P.ESCOLARIDADE "
        "LEFT JOIN CADUNI US ON US.CD_UNIDADE = P.CD_UNIDADE_ORIGEM "
        "LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = P.CD_MUNICIPIO "
        "LEFT JOIN CADMUN NT ON NT.CD_MUNICIPIO = P.MUNNASCTO";
}

// The duplicates: the rows of every phonetic name (and, for the probable ones, birth date)
// held by more than one patient. The groups are counted once, then joined back by index.
QString Duplicados(bool MesmaData)
{
    // The same key serves the select list and the GROUP BY, and the join below must compare the
    // same columns. Since null equals nothing in that join, patients without a birth date don't
    // appear when MesmaData is set.
    const QString chave = MesmaData ? QStringLiteral("NOME_FONETICO, DATANASCIMENTO") : QStringLiteral("NOME_FONETICO");
    return "SELECT P.NMATRICULA, P.NOME, P.SEXO, P.DATANASCIMENTO, P.PAI, P.MAE, P.CPF, P.RG, P.SEGMENTO, "
           "P.AREA, P.MICROAREA, P.FAMILIA, P.NCARTAO, P.NOME_FONETICO, U.NOME AS USUARIO, " +
        Idade + " AS IDADE" + (MesmaData ? QStringLiteral(", TE.DE_TIPOESC") : QString()) + " FROM (SELECT " + chave +
        " FROM CADSOCIAL WHERE NOME_FONETICO IS NOT NULL GROUP BY " + chave +
        " HAVING COUNT(*) > 1) G "
        "JOIN CADSOCIAL P ON P.NOME_FONETICO = G.NOME_FONETICO" +
        (MesmaData ? QStringLiteral(" AND P.DATANASCIMENTO = G.DATANASCIMENTO") : QString()) +
        " LEFT JOIN USUARIOS U ON U.CODIGO = P.USUARIO_ALTEROU" +
        (MesmaData ? QStringLiteral(" LEFT JOIN TIPOESCOLARIDADE TE ON TE.CD_TIPOESC = P.ESCOLARIDADE") : QString()) +
        " ORDER BY P.NOME_FONETICO, P.NMATRICULA";
}

struct TOrdem {
    const char *Texto, *Sql;
};
// Ordem is an index into this table, and OrdensRelPacientes gives out the labels in the same
// sequence, so moving a row changes what a chosen index means. Birth date descending puts the
// youngest first.
const TOrdem Ordens[] = {
    {"Matrícula do Paciente", "P.NMATRICULA"},
    {"Nome do Paciente", "P.NOME"},
    {"Segmento/Área/Microárea/Família", "P.SEGMENTO, P.AREA, P.MICROAREA, P.FAMILIA, P.NOME"},
    {"Idade do Paciente", "P.DATANASCIMENTO DESC"},
    {"Endereço do Paciente", "P.ENDERECO, P.NUMERO, P.NOME"},
    {"Bairro do Paciente", "B.DESCRICAO, P.CD_BAIRRO, P.NOME"},
    {"Data de Óbito", "P.DTOBITO, P.NOME"},
};
// Counted from 0, this is the row that sorts by B.DESCRICAO; it has to follow that row if the
// table changes.
constexpr int OrdemBairro = 5;

// Keeps the conditions to itself until Juntas joins them, but puts descriptions, parameters and
// the error straight into the caller's result, which must outlive it.
class TMontagem {
public:
    explicit TMontagem(TConsultaRelPacientes &c) : m_c(c) {}

    void Condicao(const QString &sql, const QString &descricao = {})
    {
        // Conditions are later joined with AND, so one that contains OR must bring its own
        // parentheses.
        m_condicoes << sql;
        if (!descricao.isEmpty())
            m_c.Descricoes << descricao;
    }
    void Parametro(const QString &nome, const QVariant &valor) { m_c.Parametros.insert(nome, valor); }
    // A whole number typed by the user, or the error that names it.
    QVariant Inteiro(const QString &texto)
    {
        const QString t = texto.trimmed();
        // An empty box gives a null that still has an integer type. BETWEEN is never true with a
        // null bound, so the range selects nobody and no error is raised.
        if (t.isEmpty())
            return QVariant(QMetaType::fromType<qlonglong>());
        const auto n = NumeroPaciente(t);
        // A later bad number doesn't replace the message already stored.
        if (!n && m_c.Erro.isEmpty())
            m_c.Erro = MensagemNumeroInvalido(t);
        return n ? QVariant(*n) : QVariant();
    }
    QString Juntas() const { return m_condicoes.join(QStringLiteral(" AND ")); }

private:
    TConsultaRelPacientes &m_c;
    QStringList m_condicoes;
};

} // namespace

QStringList OrdensRelPacientes()
{
    QStringList textos;
    for (const TOrdem &o : Ordens)
        textos << QString::fromUtf8(o.Texto);
    return textos;
}

QString TextoDoFiltro(const QStringList &Descricoes)
{
    if (Descricoes.isEmpty())
        return QStringLiteral("Listagem completa");
    // The descriptions carry their own spaces, so " Pacientes ativos " alone reads "Filtro:
    // Pacientes ativos ".
    return QStringLiteral("Filtro: ") + Descricoes.join(QStringLiteral(", "));
}

TConsultaRelPacientes MontaConsultaRelPacientes(const TEscolhasRelPacientes &e)
{
    TConsultaRelPacientes c;
    // The duplicates query has no parameters and takes no notice of the filters or the chosen
    // order; Descricoes stays empty, which TextoDoFiltro words as a complete listing.
    if (e.Modelo == 3 || e.Modelo == 4) {
        c.Sql = Duplicados(e.Modelo == 4);
        return c;
    }
    TMontagem m(c);
    // Bound whatever the filters are, because the join in ColunasDerivadas names :CD_UNIDADE in
    // each query built from here on.
    m.Parametro(QStringLiteral("CD_UNIDADE"), e.Unidade);
    if (e.Sexo == 1 || e.Sexo == 2) {
        m.Condicao(QStringLiteral("P.SEXO = :SEXO"),
                   e.Sexo == 1 ? QStringLiteral(" Pacientes do Sexo Masculino ")
                               : QStringLiteral(" Pacientes do Sexo Feminino "));
        m.Parametro(QStringLiteral("SEXO"), e.Sexo == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    // A null flag counts as active; the death and resident filters below treat null as 'F' in the
    // same way. Values other than 1 and 2 add no condition.
    if (e.Situacao == 1)
        m.Condicao(QStringLiteral("(P.ATIVO = 'T' OR P.ATIVO IS NULL)"), QStringLiteral(" Pacientes ativos "));
    else if (e.Situacao == 2)
        m.Condicao(QStringLiteral("P.ATIVO = 'F'"), QStringLiteral(" Pacientes inativos "));
    if (e.Obito == 1)
        m.Condicao(QStringLiteral("(P.OBITO = 'F' OR P.OBITO IS NULL)"), QStringLiteral(" Pacientes vivos "));
    else if (e.Obito == 2)
        m.Condicao(QStringLiteral("P.OBITO = 'T'"), QStringLiteral(" Pacientes mortos "));
    if (e.Tipo == 1)
        m.Condicao(QStringLiteral("(P.FLG_FLUTUANTE = 'F' OR P.FLG_FLUTUANTE IS NULL)"),
                   QStringLiteral(" Pacientes residentes "));
    else if (e.Tipo == 2)
        m.Condicao(QStringLiteral("P.FLG_FLUTUANTE = 'T'"), QStringLiteral(" Pacientes flutuantes "));
    // Name MES gives "... BETWEEN :MES_DE AND :MES_ATE" and binds both names, so each range needs
    // a name of its own. Both ends are included, and a first bound above the last finds nobody:
    // months 11 to 2 don't wrap round the year.
    const auto faixa = [&](const QString &expressao, const QString &nome, const QVariant &de, const QVariant &ate,
                           const QString &descricao) {
        m.Condicao(QStringLiteral("%1 BETWEEN :%2_DE AND :%2_ATE").arg(expressao, nome), descricao);
        m.Parametro(nome + QStringLiteral("_DE"), de);
        m.Parametro(nome + QStringLiteral("_ATE"), ate);
    };
    if (e.Matricula)
        faixa(QStringLiteral("P.NMATRICULA"), QStringLiteral("NMATRICULA"), m.Inteiro(e.Matricula->De),
              m.Inteiro(e.Matricula->Ate),
              QStringLiteral(" Matrícula entre ") + e.Matricula->De.trimmed() + QStringLiteral(" e ") +
                  e.Matricula->Ate.trimmed());
    if (e.Idade)
        faixa(Idade, QStringLiteral("IDADE"), e.Idade->De.toInt(), e.Idade->Ate.toInt(),
              QStringLiteral(" Idade entre ") + e.Idade->De + QStringLiteral(" e ") + e.Idade->Ate);
    if (e.Mes)
        faixa(QStringLiteral("EXTRACT(MONTH FROM P.DATANASCIMENTO)"), QStringLiteral("MES"), e.Mes->De.toInt(),
              e.Mes->Ate.toInt(),
              QStringLiteral(" Mês de Nascimento entre ") + e.Mes->De + QStringLiteral(" e ") + e.Mes->Ate);
    // Compares just the first character of the name; equal bounds change the wording, not the
    // condition.
    if (e.Letra)
        faixa(QStringLiteral("SUBSTRING(P.NOME FROM 1 FOR 1)"), QStringLiteral("LETRA"), e.Letra->De, e.Letra->Ate,
              e.Letra->De == e.Letra->Ate
                  ? QStringLiteral(" Nome començando com ") + e.Letra->De
                  : QStringLiteral(" Nome començando entre ") + e.Letra->De + QStringLiteral(" e ") + e.Letra->Ate);
    // A sector level counts only when its first box is filled; an empty last box then
    // selects nobody, as the range says.
    const auto setor = [&](const std::optional<TFaixaTexto> &f, const char *coluna, const char *nome,
                           const char *descricao) {
        if (!f || f->De.trimmed().isEmpty())
            return;
        faixa(QStringLiteral("P.") + QLatin1String(coluna), QLatin1String(nome), f->De.trimmed(), f->Ate.trimmed(),
              QString::fromUtf8(descricao) + f->De.trimmed() + QStringLiteral(" e ") + f->Ate.trimmed());
    };
    setor(e.Segmento, "SEGMENTO", "SEGMENTO", " Segmento entre ");
    setor(e.Area, "AREA", "AREA", " Área entre ");
    setor(e.Micro, "MICROAREA", "MICRO", " Micro Área entre ");
    struct TCondicaoMarcada {
        bool marcada;
        const char *coluna, *descricao;
    };
    const TCondicaoMarcada marcadas[] = {
        {e.Diabetico, "DIABETICO", " Diabéticos (Oral)"},
        {e.Insulina, "INSULINA", " Diabéticos (Insulina)"},
        {e.Hipertenso, "HIPERTENSO", " Hipertensos"},
        {e.Mental, "SMENTAL", " Participantes do Programa de Saúde Mental"},
        {e.Gestante, "GESTANTE", " Gestantes"},
    };
    // The marked conditions widen each other instead of narrowing: diabetic and pregnant together
    // give "(P.DIABETICO = 'T' OR P.GESTANTE = 'T')", which then counts as one condition beside
    // the rest. Their descriptions are added one by one, so the joined condition is passed without
    // any.
    QStringList ou;
    for (const TCondicaoMarcada &t : marcadas)
        if (t.marcada) {
            ou << QStringLiteral("P.") + QLatin1String(t.coluna) + QStringLiteral(" = 'T'");
            c.Descricoes << QString::fromUtf8(t.descricao);
        }
    if (!ou.isEmpty())
        m.Condicao(u'(' + ou.join(QStringLiteral(" OR ")) + u')');

    QString onde = m.Juntas();
    // Gets the same parameter map as the filters above, so its parameter names must not collide
    // with theirs, such as SEXO or IDADE_DE.
    const QString avancado = SqlDasCondicoes(e.Avancado, c.Parametros);
    if (!avancado.isEmpty())
        onde = onde.isEmpty() ? avancado : u'(' + onde + QStringLiteral(") AND ") + avancado;
    // Model 2 is sorted by district whatever was chosen. Elsewhere an index outside the table is
    // pulled to its nearest end: -1 becomes 0 and 9 becomes 6.
    const int ordem = e.Modelo == 2 ? OrdemBairro : qBound(0, e.Ordem, int(std::size(Ordens)) - 1);
    c.Sql = ColunasDerivadas() + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde) +
        QStringLiteral(" ORDER BY ") + QString::fromUtf8(Ordens[ordem].Sql);
    return c;
}
