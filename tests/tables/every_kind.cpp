/*
 * Checks the query texts of table classes against a real database in two passes per class. The
 * first only prepares each complete kind, which catches wrong names without needing rows or
 * parameter values. The second runs kinds 0, 1 and 2 and compares their column aliases and row
 * counts. Failures and exceptions are recorded and the loops go on, so one run reports every
 * broken kind.
 */
#include "every_kind.h"

#include "platform/firebird/statement.h"

#include <gtest/gtest.h>

namespace {
constexpr int UltimoTipo = 99;

struct Resultado {
    QStringList colunas;
    int linhas = 0;
};

Resultado Executa(fb::Connection &database, const QString &sql)
{
    fb::Statement st(database, sql);
    // Every parameter is bound to null, so kinds run without knowing what their parameters mean; a
    // comparison with null matches no row.
    for (const QString &nome : st.paramNames())
        st.setParam(nome, QVariant());
    st.execute();
    Resultado r;
    for (int i = 0; i < st.columnCount(); ++i)
        r.colunas << st.column(i).alias;
    while (st.next())
        ++r.linhas;
    st.close();
    return r;
}

bool Completo(TClasse classe, int tipo)
{
    return !classe->Get_SQL(tipo).isEmpty() && !classe->TiposCompletadosPeloChamador().contains(tipo);
}
} // namespace

void ExpectEveryKindWorks(fb::Connection &database, const QList<TClasse> &classes, const QSet<QString> &kind1HasRows)
{
    for (TClasse classe : classes) {
        const QString nome = classe->ClassName();
        for (int tipo = 0; tipo <= UltimoTipo; ++tipo) {
            if (!Completo(classe, tipo))
                continue;
            try {
                fb::Statement st(database);
                st.prepare(classe->Get_SQL(tipo));
            } catch (const std::exception &e) {
                ADD_FAILURE() << nome.toStdString() << " kind " << tipo << ": " << e.what();
            }
        }
        // A class that lacks one of the three still had its kinds prepared above.
        if (!Completo(classe, 0) || !Completo(classe, 1) || !Completo(classe, 2))
            continue;
        try {
            const Resultado r0 = Executa(database, classe->Get_SQL(0));
            const Resultado r1 = Executa(database, classe->Get_SQL(1));
            const Resultado r2 = Executa(database, classe->Get_SQL(2));
            EXPECT_EQ(r1.colunas, r0.colunas) << nome.toStdString() << ": kinds 1 and 0";
            EXPECT_EQ(r2.colunas, r0.colunas) << nome.toStdString() << ": kinds 2 and 0";
            if (!kind1HasRows.contains(nome)) {
                EXPECT_EQ(r1.linhas, 0) << nome.toStdString() << ": kind 1 must open empty";
            }
        } catch (const std::exception &e) {
            ADD_FAILURE() << nome.toStdString() << " kinds 0, 1, 2: " << e.what();
        }
    }
}
