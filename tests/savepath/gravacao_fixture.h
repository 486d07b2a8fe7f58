#pragma once
// The save path's tests in a settled session of the demo's receptionist (login
// "recepcao", unit 1), with the four databases of the run.

#include "shell_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "platform/data/clientdataset.h"

#include <cstdio>

namespace gravacaotest {

class GravacaoTest : public shelltest::SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        ASSERT_FALSE(user->ended());
    }
    void TearDown() override
    {
        if (HasFailure() && user)
            std::fprintf(stderr, "mensagens:\n%s\n", qPrintable(user->messages().join(QLatin1Char('\n'))));
        SessaoTest::TearDown();
    }

    // The rows of a query, each "A|B|..." ("<null>" for NULL), on the health database or
    // on another of the run.
    QStringList Linhas(const QString &sql, testsupport::TestDatabase *banco = nullptr);
    // The LOG texts of the audit rows of a table, oldest first.
    QStringList TextosLog(const QString &tabela);
    void ExecutaFotos(const QString &sql);
};

// A value set on the current row of a dataset in edit or insert state.
inline void Poe(data::DataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QString::fromLatin1(campo))->setValue(valor);
}
inline QVariant Le(const data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QString::fromLatin1(campo))->value();
}

} // namespace gravacaotest
