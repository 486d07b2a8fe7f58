// The health database's indexes for the address and medicine registers: every column
// their deletes look a code up by and their merges and code change rewrite (the lists of
// patients/u_referencias_cadastro.h, whatever is added to them later), and every column
// their searches filter by, leads an index of its table, so each of those statements stays
// an index read as the tables grow; the prescribable-product search's "Começando" has the
// upper-case names indexed.

#include "patients/u_referencias_cadastro.h"
#include "platform/firebird/statement.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(IndicesDosCadastros, EveryColumnTheRegistersRewriteOrSearchLeadsAnIndex)
{
    testsupport::TestDatabase banco;
    QList<std::pair<QString, QString>> colunas;
    for (const QList<TReferenciaCadastro> *lista :
         {&ReferenciasMunicipio(), &ReferenciasBairro(), &ReferenciasLogradouro(), &ReferenciasMedicamento()})
        for (const TReferenciaCadastro &r : *lista)
            colunas.append({r.Tabela, r.Coluna});
    // The streets' search, the neighbourhoods of a municipality (the postal-code lookup),
    // the neighbourhood filter, and a product's stock summed over the units.
    for (const char *coluna : {"RUAS.CD_TIPOLOGR", "RUAS.CD_BAIRRO", "RUAS.CD_MUNICIPIO", "RUAS.NOME",
                               "REGIAO.CD_MUNICIPIO", "ESTOQUE.CADPRO"})
        colunas.append({QString::fromLatin1(coluna).section(u'.', 0, 0), QString::fromLatin1(coluna).section(u'.', 1)});

    fb::Statement indice(banco.connection(),
                         QStringLiteral("SELECT COUNT(*) AS TOTAL FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                                        "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :TABELA AND "
                                        "S.RDB$FIELD_NAME = :COLUNA AND S.RDB$FIELD_POSITION = 0"));
    for (const auto &[tabela, coluna] : colunas) {
        indice.setParam(QStringLiteral("TABELA"), tabela);
        indice.setParam(QStringLiteral("COLUNA"), coluna);
        indice.execute();
        ASSERT_TRUE(indice.next());
        EXPECT_GT(indice.value(QStringLiteral("TOTAL")).toInt(), 0) << (tabela + u'.' + coluna).toStdString();
        indice.close();
    }

    fb::Statement expressao(
        banco.connection(),
        QStringLiteral("SELECT COUNT(*) AS TOTAL FROM RDB$INDICES WHERE RDB$RELATION_NAME = :TABELA "
                       "AND UPPER(RDB$EXPRESSION_SOURCE) = :EXPRESSAO"));
    for (const auto &[tabela, expressaoIndexada] :
         {std::pair{"CADEST", "(UPPER(DISC1))"}, std::pair{"CADEST", "(UPPER(APDOS))"},
          std::pair{"CADEST_OUTROS", "(UPPER(DISC1))"}}) {
        expressao.setParam(QStringLiteral("TABELA"), QLatin1String(tabela));
        expressao.setParam(QStringLiteral("EXPRESSAO"), QLatin1String(expressaoIndexada));
        expressao.execute();
        ASSERT_TRUE(expressao.next());
        EXPECT_EQ(expressao.value(QStringLiteral("TOTAL")).toInt(), 1) << tabela << " " << expressaoIndexada;
        expressao.close();
    }
}

} // namespace
