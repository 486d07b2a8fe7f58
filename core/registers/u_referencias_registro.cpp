/*
 * Asks the database, with at most one query per listed column, whether a code is still in use, and
 * words the answer for the user.
 */
#include "core/registers/u_referencias_registro.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_identificadores_sql.h"

QStringList UsosDoCodigo(const QList<TReferenciaCadastro> &Referencias, const QVariant &Codigo)
{
    QStringList usos;
    for (const TReferenciaCadastro &r : Referencias) {
        // Several columns may share a description; once one of them has counted, the others cost
        // no query.
        if (usos.contains(r.Descricao))
            continue;
        // Table and column names cannot be bound as parameters, so they pass through
        // IdentificadorSQL. One row is enough for an answer.
        const QVariantMap linha =
            dm()->LeValores(QStringLiteral("SELECT FIRST 1 1 AS USADO FROM ") + IdentificadorSQL(r.Tabela) +
                                QStringLiteral(" WHERE ") + IdentificadorSQL(r.Coluna) + QStringLiteral(" = :CODIGO"),
                            {{QStringLiteral("CODIGO"), Codigo}});
        if (!linha.isEmpty())
            usos << r.Descricao;
    }
    return usos;
}

QString MensagemEmUso(const QString &MensagemExclusao, const QStringList &Usos)
{
    return MensagemExclusao + QStringLiteral("\r\rO registro ainda é usado em: ") + Usos.join(QStringLiteral(", ")) +
        QLatin1Char('.');
}
