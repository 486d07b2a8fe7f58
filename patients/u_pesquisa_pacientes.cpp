/*
 * Builds the SELECT text and its parameter values together and runs nothing itself. The fixed
 * columns and joins are followed by a WHERE made from the filled boxes, in which a search
 * condition adds its text and its value in one step, so neither goes without the other. A number
 * shuts out the other boxes, but not the floating-patient condition.
 */
#include "patients/u_pesquisa_pacientes.h"

#include "core/routines/u_fonetica.h"

namespace {

// The unit is tested in the join's ON, not in WHERE, so a patient without a chart there is still
// listed, with a null PRONTUARIO_FISICO.
const QString Colunas = QStringLiteral(
    "SELECT P.NMATRICULA, P.NOME, P.SEGMENTO, P.AREA, P.MICROAREA, P.FAMILIA, P.DATANASCIMENTO, P.SEXO, "
    "P.ENDERECO, P.NUMERO, P.RG, P.CPF, P.CD_BAIRRO, B.DESCRICAO AS BAIRRO, P.NCARTAO, P.FONE, P.CELULAR, P.OBITO, "
    "P.FLG_FLUTUANTE, P.CD_CONVENIO, CC.USOMUN AS PRONTUARIO_FISICO, P.ESUS_SITUACAO, P.ATIVO, P.GESTANTE, "
    "CAST(DATEDIFF(DAY, P.DATANASCIMENTO, CURRENT_DATE) / 365 AS INTEGER) AS IDADE "
    "FROM CADSOCIAL P LEFT JOIN REGIAO B ON B.CD_BAIRRO = P.CD_BAIRRO "
    "LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = P.NMATRICULA AND CC.CD_UNIDADE = :CD_UNIDADE_CADASTRO");

} // namespace

// Flutuantes and UnidadeCadastro do not count, as they shape the result without asking for anyone.
// ConsultaPacientes writes WHERE in any case, so a filter with Flutuantes set must not be Vazio().
bool TFiltroPacientes::Vazio() const
{
    return !Matricula && Nome.isEmpty() && Mae.isEmpty() && UsoMunicipal.isEmpty() && Segmento.isEmpty() &&
        Area.isEmpty() && Microarea.isEmpty() && Familia.isEmpty() && !Nascimento.isValid();
}

TConsultaPaciente ConsultaPacientes(const TFiltroPacientes &Filtro)
{
    TConsultaPaciente c;
    c.Parametros.insert(QStringLiteral("CD_UNIDADE_CADASTRO"), Filtro.UnidadeCadastro);
    QStringList condicoes;
    const auto condicao = [&](const QString &texto, const QString &parametro, const QVariant &valor) {
        condicoes << texto;
        c.Parametros.insert(parametro, valor);
    };
    if (Filtro.Matricula) {
        condicao(QStringLiteral("P.NMATRICULA = :NMATRICULA"), QStringLiteral("NMATRICULA"), *Filtro.Matricula);
    } else {
        if (!Filtro.Nome.isEmpty()) {
            const QString chave = Fonetica(Filtro.Nome, false);
            // An empty key goes to the plain name too: STARTING WITH an empty text would match
            // every row that has a key.
            if (chave.size() > 1)
                condicao(QStringLiteral("P.NOME_FONETICO STARTING WITH :NOME_FONETICO"),
                         QStringLiteral("NOME_FONETICO"), chave);
            else
                condicao(QStringLiteral("P.NOME STARTING WITH :NOME"), QStringLiteral("NOME"), Filtro.Nome);
        }
        if (Filtro.Nascimento.isValid())
            condicao(QStringLiteral("P.DATANASCIMENTO = :DATANASCIMENTO"), QStringLiteral("DATANASCIMENTO"),
                     Filtro.Nascimento);
        if (!Filtro.Mae.isEmpty())
            condicao(QStringLiteral("P.MAE STARTING WITH :MAE"), QStringLiteral("MAE"), Filtro.Mae);
        if (!Filtro.UsoMunicipal.isEmpty())
            condicao(QStringLiteral("P.USOMUN STARTING WITH :USOMUN"), QStringLiteral("USOMUN"), Filtro.UsoMunicipal);
        // Column names come from this fixed table, never from input, as they enter the statement's
        // text: SEGMENTO gives "P.SEGMENTO = :SEGMENTO".
        const struct {
            const QString &valor;
            const char *coluna;
        } setor[] = {{Filtro.Segmento, "SEGMENTO"},
                     {Filtro.Area, "AREA"},
                     {Filtro.Microarea, "MICROAREA"},
                     {Filtro.Familia, "FAMILIA"}};
        for (const auto &s : setor)
            if (!s.valor.isEmpty()) {
                const QString coluna = QLatin1String(s.coluna);
                condicao(QStringLiteral("P.%1 = :%1").arg(coluna), coluna, s.valor);
            }
    }
    // A null flag counts as not floating. This holds for a search by number as well: a floating
    // patient's number finds no row unless Flutuantes is set.
    if (!Filtro.Flutuantes)
        condicoes << QStringLiteral("(P.FLG_FLUTUANTE IS NULL OR P.FLG_FLUTUANTE = 'F')");
    c.Sql = Colunas + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // The name's order, never the name index's: the list is sorted after the rows the
    // conditions' indexes found.
    if (!Filtro.Matricula)
        c.Sql += QStringLiteral(" ORDER BY P.NOME || ''");
    return c;
}
