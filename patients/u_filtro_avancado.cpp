/*
 * Turns the advanced filter's choices into checked conditions, and those conditions into SQL with
 * bound parameters. ColunasDoCatalogo reads the catalogue rows and keeps the columns LetraDoTipo
 * gives a letter; MontaCondicao uses that letter to convert the typed text and also builds the
 * line shown to the user. SqlDasCondicoes later joins the conditions, taking operators from the
 * same fixed table that fills the combo. The shown lines are never parsed back into SQL.
 */
#include "patients/u_filtro_avancado.h"

#include "core/data/u_identificadores_sql.h"
#include "core/routines/u_datas.h"
#include "platform/data/dataset.h"
#include "platform/text/date_text.h"
#include "platform/text/decimal_text.h"

namespace {

// Firebird's codes in RDB$FIELDS.RDB$FIELD_TYPE.
enum TipoFirebird { Smallint = 7, Integer = 8, Double = 27, Date = 12, Char = 14, Timestamp = 35, Varchar = 37 };

struct TOperador {
    const char *Texto; // in the combo
    const char *Sql;   // in the statement and the line
};
// Indexed by the value of TOperadorFiltro, so the entries must keep the order of that enum; a new
// operator goes at the same position in both.
const TOperador Operadores[] = {
    {"=", "="},
    {"<>", "<>"},
    {">", ">"},
    {"<", "<"},
    {">=", ">="},
    {"<=", "<="},
    {"Começando com", "STARTING WITH"},
    {"Contendo", "CONTAINING"},
    {"Em branco", "IS NULL"},
};

const TOperador &Operador(TOperadorFiltro o)
{
    return Operadores[int(o)];
}

const QString ValorInvalido = QStringLiteral("Valor inválido para o tipo de campo!");

// The column as the statement names it. A SMALLINT offered as text is compared as text by
// the text operators, so "Começando com" on a code works as the user reads it.
QString ColunaSql(const TCondicaoFiltro &c)
{
    // Alias and name are joined before quoting, so IdentificadorSQL receives the whole qualified
    // name.
    const QString coluna = IdentificadorSQL(c.Alias + u'.' + c.Coluna.Nome);
    if (c.Coluna.Inteiro16 && OperadorDeTexto(c.Operador))
        return QStringLiteral("CAST(%1 AS VARCHAR(6))").arg(coluna);
    return coluna;
}

} // namespace

QString TColunaFiltro::Rotulo() const
{
    return QStringLiteral("[%1]-%2").arg(Letra, Nome);
}

QStringList OperadoresFiltro()
{
    QStringList textos;
    for (const TOperador &o : Operadores)
        textos << QString::fromUtf8(o.Texto);
    return textos;
}

bool OperadorDeTexto(TOperadorFiltro Operador)
{
    return Operador == TOperadorFiltro::ComecandoCom || Operador == TOperadorFiltro::Contendo;
}

std::optional<QChar> LetraDoTipo(int Tipo, int Escala, int SubTipo)
{
    // NUMERIC and DECIMAL: a scale, or the sub-type that marks them even at scale 0.
    const bool exato = Escala != 0 || SubTipo == 1 || SubTipo == 2;
    // A NUMERIC(9,2) kept as INTEGER has scale -2 and gets no letter, while a plain INTEGER has
    // scale 0 and sub-type 0 and gets "N".
    switch (Tipo) {
    case Char:
    case Varchar: return QChar(u'C');
    case Smallint: return exato ? std::nullopt : std::optional<QChar>(u'C');
    case Integer: return exato ? std::nullopt : std::optional<QChar>(u'N');
    case Double: return QChar(u'$');
    case Date: return QChar(u'D');
    case Timestamp: return QChar(u'T');
    default: return std::nullopt;
    }
}

QString AliasDaTabela(const QString &Tabela)
{
    const QString t = Tabela.trimmed().toUpper();
    if (t == u"CADSOCIAL")
        return QStringLiteral("P");
    if (t == u"DOMICILIO")
        return QStringLiteral("D");
    return {};
}

QString SqlColunasCatalogo()
{
    // A column's type sits in the field definition that RDB$FIELD_SOURCE points to, hence the
    // join. COALESCE turns a null scale or sub-type into 0, which LetraDoTipo reads as a plain
    // type.
    return QStringLiteral("SELECT RF.RDB$FIELD_NAME AS CAMPO, F.RDB$FIELD_TYPE AS TIPO, "
                          "COALESCE(F.RDB$FIELD_SCALE, 0) AS ESCALA, COALESCE(F.RDB$FIELD_SUB_TYPE, 0) AS SUBTIPO "
                          "FROM RDB$RELATION_FIELDS RF LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                          "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABELA ORDER BY RF.RDB$FIELD_NAME");
}

QList<TColunaFiltro> ColunasDoCatalogo(data::DataSet &Linhas)
{
    QList<TColunaFiltro> colunas;
    // Walks the caller's dataset itself and leaves it at its end.
    for (Linhas.first(); !Linhas.eof(); Linhas.next()) {
        const auto letra = LetraDoTipo(Linhas.fieldByName(QStringLiteral("TIPO"))->asInteger(),
                                       Linhas.fieldByName(QStringLiteral("ESCALA"))->asInteger(),
                                       Linhas.fieldByName(QStringLiteral("SUBTIPO"))->asInteger());
        if (!letra)
            continue;
        TColunaFiltro c;
        // The system tables pad names with blanks, which would otherwise end up inside the quoted
        // identifier.
        c.Nome = Linhas.fieldByName(QStringLiteral("CAMPO"))->asString().trimmed();
        c.Letra = *letra;
        // The letter "C" no longer tells a SMALLINT from real text, so the difference is kept here
        // for ColunaSql and MontaCondicao.
        c.Inteiro16 = Linhas.fieldByName(QStringLiteral("TIPO"))->asInteger() == Smallint;
        colunas << c;
    }
    return colunas;
}

TNovaCondicao MontaCondicao(bool Primeira, bool Ou, const QString &Alias, const TColunaFiltro &Coluna,
                            TOperadorFiltro Operador, const QString &Valor)
{
    TCondicaoFiltro c;
    // The first condition gets no connector, whatever Ou says.
    c.Conector = Primeira ? TConectorFiltro::Nenhum : (Ou ? TConectorFiltro::Ou : TConectorFiltro::E);
    c.Alias = Alias;
    c.Coluna = Coluna;
    c.Operador = Operador;
    QString mostrado;
    if (Operador != TOperadorFiltro::EmBranco) {
        const QString v = Valor.trimmed();
        const QChar letra = Coluna.Letra;
        // A code kept as SMALLINT compares as a number, except under the text operators.
        if (letra == u'N' || (Coluna.Inteiro16 && !OperadorDeTexto(Operador))) {
            bool ok = false;
            // An empty value or "12,5" does not convert and is refused.
            const qlonglong n = v.toLongLong(&ok);
            if (!ok)
                return {std::nullopt, ValorInvalido};
            c.Valor = n;
            // A code is shown in quotes like text though it is bound as a number: "007" typed on a
            // SMALLINT column binds 7 and shows '7'.
            mostrado = letra == u'N' ? QString::number(n) : u'\'' + QString::number(n) + u'\'';
        } else if (letra == u'$') {
            const auto normal = text::normalizeDecimal(v);
            bool ok = normal.has_value();
            const double d = ok ? normal->toDouble(&ok) : 0;
            if (!ok)
                return {std::nullopt, ValorInvalido};
            c.Valor = d;
            // Rounded to two places for display only: 1234.5 shows as 1234,50, while the parameter
            // keeps the full double.
            mostrado = QString::number(d, 'f', 2).replace(u'.', u',');
        } else if (letra == u'D' || letra == u'T') {
            const auto data = text::parseDate(v);
            if (!data.ok())
                return {std::nullopt, ValorInvalido};
            // A timestamp is compared with midnight of the day typed.
            c.Valor = letra == u'D' ? QVariant(*data.value) : QVariant(QDateTime(*data.value, QTime(0, 0)));
            mostrado = DataSQL(*data.value);
        } else {
            // Any text, "NULL" included, is that text: "Em branco" selects empty columns.
            c.Valor = Valor;
            mostrado = u'\'' + Valor + u'\'';
        }
    }
    const QString conector = c.Conector == TConectorFiltro::E ? QStringLiteral("AND")
        : c.Conector == TConectorFiltro::Ou                   ? QStringLiteral("OR")
                                                              : QString();
    // A second condition on P.NOME equal to ANA reads " AND (P.NOME = 'ANA')". Under "Em branco"
    // mostrado is still null, so nothing follows the operator.
    c.Linha = u' ' + conector + QStringLiteral(" (") + Alias + u'.' + Coluna.Nome + u' ' +
        QString::fromUtf8(::Operador(Operador).Sql) + (mostrado.isNull() ? QString() : u' ' + mostrado) + u')';
    return {c, {}};
}

QString SqlDasCondicoes(const QList<TCondicaoFiltro> &Condicoes, QVariantMap &Parametros, const QString &Prefixo)
{
    QString sql;
    int numero = 0;
    for (qsizetype i = 0; i < Condicoes.size(); ++i) {
        const TCondicaoFiltro &c = Condicoes[i];
        // The first condition's own connector is ignored, so the list stays valid SQL when a later
        // condition has become the first. A later one marked Nenhum joins with AND. No inner
        // brackets are added, so AND binds before OR.
        if (i > 0)
            sql += c.Conector == TConectorFiltro::Ou ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        sql += ColunaSql(c) + u' ' + QString::fromUtf8(Operador(c.Operador).Sql);
        if (c.Operador != TOperadorFiltro::EmBranco) {
            // The number advances only when a value is bound: "=", "Em branco", "=" give FA1 and
            // FA2. An existing key in Parametros would be replaced, so two filters sharing one map
            // need different prefixes.
            const QString parametro = Prefixo + QString::number(++numero);
            Parametros.insert(parametro, c.Valor);
            sql += QStringLiteral(" :") + parametro;
        }
    }
    // The outer brackets keep an OR inside the filter from taking in the conditions the caller
    // puts around it.
    return sql.isEmpty() ? sql : u'(' + sql + u')';
}

QString TextoDasCondicoes(const QList<TCondicaoFiltro> &Condicoes)
{
    QString texto;
    for (const TCondicaoFiltro &c : Condicoes)
        texto += c.Linha;
    return texto;
}
