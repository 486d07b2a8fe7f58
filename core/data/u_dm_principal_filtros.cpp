// The filter texts of the search panels. Tdm::MontaFiltro turns one typed value into one
// condition whose values are parameters: "A,B" an IN list (of at most MaximoItensLista
// values, the engine's limit), "MAR%" a LIKE, anything else an equality; numbers are bound
// as numbers when the column's type says so.
#include "core/data/u_dm_principal_filtros.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_entrada_recusada.h"
#include "core/data/u_identificadores_sql.h"
#include "platform/data/error.h"
#include "platform/data/params.h"
#include "platform/text/decimal_text.h"

namespace {

// A number typed for a numeric column: whole numbers stay exact, others are decimals. A
// text that is not a number is refused as the conversion of a typed value always is.
QVariant Numero(const QString &texto)
{
    bool inteiro = false;
    const qint64 n = texto.trimmed().toLongLong(&inteiro);
    if (inteiro)
        return n;
    if (const auto normal = text::normalizeDecimal(texto.trimmed()))
        return normal->toDouble();
    throw data::Error(data::ErrorCode::InvalidFloat,
                      QStringLiteral("'%1' is not a valid floating point value").arg(texto), {.value = texto});
}

// A name no parameter of the query has yet, so that several conditions (and the base
// statement's own parameters) never share one.
QString NovoParametro(const data::Params &parametros)
{
    for (int n = parametros.count() + 1;; ++n) {
        const QString nome = QStringLiteral("FILTRO_%1").arg(n);
        if (!parametros.find(nome))
            return nome;
    }
}

} // namespace

QString ClausulaWhere(const QString &SQL)
{
    return SQL.toUpper().contains(QLatin1String("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
}

QString AdicionaCondicao(const QString &Filtro, const QString &Condicao)
{
    if (Filtro.contains(QLatin1String("WHERE")))
        return Filtro + QStringLiteral(" AND ") + Condicao;
    return QStringLiteral(" WHERE ") + Condicao;
}

QString Tdm::MontaFiltro(const QString &Campo, const QString &TipoCampo, const QString &Filtro_Atual,
                         const QString &Filtro_Adicionar, data::Params &Parametros)
{
    const QString valor = Filtro_Adicionar.trimmed();
    if (valor.isEmpty())
        return Filtro_Atual;
    // The callers write "I" for whole numbers; any part of "I-N" counts, an empty type none.
    const QString tipo = TipoCampo.toUpper();
    const bool numerico = !tipo.isEmpty() && QStringLiteral("I-N").contains(tipo);
    const auto vincula = [&](const QString &texto) {
        const QString nome = NovoParametro(Parametros);
        Parametros.setValue(nome, numerico ? Numero(texto) : QVariant(texto));
        return QLatin1Char(':') + nome;
    };

    const QString coluna = IdentificadorSQL(Campo);
    QString condicao;
    if (valor.contains(QLatin1Char(','))) {
        const QStringList itens = valor.split(QLatin1Char(','));
        ConfereTamanhoLista(int(itens.size()));
        QStringList marcas;
        for (const QString &item : itens)
            marcas << vincula(item);
        condicao = QStringLiteral(" (") + coluna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) +
            QStringLiteral("))");
    } else if (valor.contains(QLatin1Char('%'))) {
        condicao = QStringLiteral(" (") + coluna + QStringLiteral(" LIKE ") + vincula(valor) + QStringLiteral(")");
    } else {
        condicao = QStringLiteral(" (") + coluna + QStringLiteral(" = ") + vincula(valor) + QStringLiteral(")");
    }
    if (!Filtro_Atual.isEmpty())
        return Filtro_Atual + QStringLiteral(" AND") + condicao;
    return QStringLiteral(" WHERE") + condicao;
}
