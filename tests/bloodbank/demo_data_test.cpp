// The demo's rows as the system itself would have written them: the duplicate checks of
// the registers compare phonetic keys, so a hand-typed key would never meet its name.

#include "banco_sangue_fixture.h"

#include "core/routines/u_fonetica.h"

#include <gtest/gtest.h>

namespace bstest {
namespace {

using DemoData = BancoSangueTest;

TEST_F(DemoData, PhoneticKeysAreTheOnesTheRegistersWrite)
{
    for (const char *tabela : {"CADSOCIAL", "BS_DOADOR"}) {
        for (const QString &linha :
             Consulta(QStringLiteral("SELECT NOME, NOME_FONETICO FROM %1").arg(QLatin1String(tabela)))) {
            const QString nome = linha.section(u'|', 0, 0);
            EXPECT_EQ(linha.section(u'|', 1), Fonetica(nome, false)) << tabela << ": " << nome.toStdString();
        }
    }
}

} // namespace
} // namespace bstest
