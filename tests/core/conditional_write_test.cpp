// A write that counts on a column keeping its loaded value, against a real database and a
// second session: the row changed, still held, or untouched; a blank value; another failure.
#include "core/data/u_escrita_condicionada.h"
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/field.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EscritaCondicionada : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *sql : {
                 "CREATE TABLE T_BOLSA (CODIGO VARCHAR(10) NOT NULL PRIMARY KEY, SITUACAO VARCHAR(1), "
                 "VOLUME INTEGER CHECK (VOLUME > 0))",
                 "INSERT INTO T_BOLSA VALUES ('A', 'E', 100)",
                 "INSERT INTO T_BOLSA VALUES ('B', NULL, 100)",
                 "INSERT INTO T_BOLSA VALUES ('C', '', 100)",
             })
            Executa(QString::fromUtf8(sql));
        // The screen's connection gives up on a held row after a second.
        fb::ConnectionParams apressada = banco.params();
        apressada.lockTimeoutSeconds = 1;
        conexao = std::make_unique<fb::Connection>(apressada);
        db = std::make_unique<data::Database>(*conexao);
        sql = dono.create<data::QueryDataSet>(QStringLiteral("sqlBolsa"), db.get());
        sql->setSQL(QStringLiteral("SELECT CODIGO, SITUACAO, VOLUME FROM T_BOLSA ORDER BY CODIGO"));
        provedor = dono.create<data::Provider>(QStringLiteral("dspBolsa"), sql);
        // The table class's flags come first, as on the screens.
        provedor->events().beforeUpdateRecord.connect(
            [](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind, bool &) {
                for (data::Field *f : delta.fields())
                    f->setProviderFlags(data::ProviderFlag::InUpdate);
                delta.fieldByName(QStringLiteral("CODIGO"))
                    ->setProviderFlags(data::ProviderFlag::InUpdate | data::ProviderFlag::InWhere |
                                       data::ProviderFlag::InKey);
            });
        // The failed rows as a save hands them to the screen that asked.
        provedor->events().onUpdateError =
            [this](data::Provider &, data::DeltaDataSet &delta, const std::exception &erro, data::UpdateKind tipo,
                   data::UpdateErrorResponse &) { falhas << FalhaDaLinha(delta, erro, tipo); };
        cds = dono.create<data::ClientDataSet>(QStringLiteral("cdsBolsa"));
        cds->setProviderName(QStringLiteral("dspBolsa"));
        cds->open();
    }

    void Executa(const QString &comando)
    {
        fb::Statement st(banco.connection(), comando);
        st.execute();
    }

    // "situação|volume" of a bag as the database holds it now.
    QString NoBanco(const QString &codigo)
    {
        fb::Statement st(banco.connection(),
                         QStringLiteral("SELECT SITUACAO, VOLUME FROM T_BOLSA WHERE CODIGO = :CODIGO"));
        st.setParam(QStringLiteral("CODIGO"), codigo);
        st.execute();
        if (!st.next())
            return {};
        const QVariant situacao = st.value(0);
        return (situacao.isNull() ? QStringLiteral("<null>") : situacao.toString()) + QLatin1Char('|') +
            st.value(1).toString();
    }

    // The screen changes the volume of bag `codigo` and saves it under the guard; the name of
    // the row found changed, empty when the save went through.
    QString MudaVolume(const QString &codigo, int volume, int *erros = nullptr)
    {
        cds->cancelUpdates(); // a refused save before is shown again, as the screens do
        EXPECT_TRUE(cds->locate(QStringLiteral("CODIGO"), codigo));
        cds->edit();
        cds->fieldByName(QStringLiteral("VOLUME"))->setValue(volume);
        cds->post();
        falhas.clear();
        int n = 0;
        {
            TEscritaCondicionada escrita(*provedor, QStringLiteral("SITUACAO"));
            n = cds->applyUpdates(0);
        }
        const QString alterada = TEscritaCondicionada::Alterada(falhas, QStringLiteral("CODIGO"));
        if (erros)
            *erros = n;
        else
            EXPECT_EQ(n, alterada.isEmpty() ? 0 : 1);
        return alterada;
    }

    // Its own table, made and written by its owner.
    testsupport::TestDatabase banco{QStringLiteral("log"), {}, testsupport::TestDatabase::Login::Administrator};
    std::unique_ptr<fb::Connection> conexao;
    std::unique_ptr<data::Database> db;
    base::Component dono;
    data::QueryDataSet *sql = nullptr;
    data::Provider *provedor = nullptr;
    data::ClientDataSet *cds = nullptr;
    TFalhasGravacao falhas;
};

TEST_F(EscritaCondicionada, AnUntouchedRowIsWrittenAndABlankValueMatchesAsItWasRead)
{
    for (const char *codigo : {"A", "B", "C"}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(MudaVolume(QString::fromLatin1(codigo), 250), QString());
    }
    EXPECT_EQ(NoBanco(QStringLiteral("A")), QStringLiteral("E|250"));
    EXPECT_EQ(NoBanco(QStringLiteral("B")), QStringLiteral("<null>|250"));
    EXPECT_EQ(NoBanco(QStringLiteral("C")), QStringLiteral("|250"));
}

TEST_F(EscritaCondicionada, ARowAnotherSessionChangedOrStillHoldsIsNamedAndKeptAsThatSessionLeftIt)
{
    // Changed and committed since the screen loaded it: not found under its loaded status.
    Executa(QStringLiteral("UPDATE T_BOLSA SET SITUACAO = 'R' WHERE CODIGO = 'A'"));
    EXPECT_EQ(MudaVolume(QStringLiteral("A"), 250), QStringLiteral("A"));
    EXPECT_EQ(NoBanco(QStringLiteral("A")), QStringLiteral("R|100"));

    // Still held by the other session's open transaction: the wait for it runs out.
    fb::Connection outra(banco.params());
    fb::Transaction aberta(outra);
    aberta.begin();
    fb::Statement reserva(outra, QStringLiteral("UPDATE T_BOLSA SET SITUACAO = 'R' WHERE CODIGO = 'B'"), &aberta);
    reserva.execute();
    EXPECT_EQ(MudaVolume(QStringLiteral("B"), 250), QStringLiteral("B"));
    aberta.commit();
    EXPECT_EQ(NoBanco(QStringLiteral("B")), QStringLiteral("R|100"));
}

TEST_F(EscritaCondicionada, AnyOtherFailureIsNoChangeOfAnotherSessionAndTheGuardEndsWithTheSave)
{
    int erros = 0;
    EXPECT_EQ(MudaVolume(QStringLiteral("A"), -1, &erros), QString());
    EXPECT_EQ(erros, 1);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_FALSE(falhas[0].AlteradaPorOutraSessao);
    EXPECT_EQ(falhas[0].Tipo, data::UpdateKind::Modify);
    EXPECT_EQ(falhas[0].Valores.value(QStringLiteral("VOLUME")).toInt(), 100);
    EXPECT_EQ(NoBanco(QStringLiteral("A")), QStringLiteral("E|100"));

    // Gone with the guard: the status is no longer part of the key.
    cds->cancelUpdates();
    Executa(QStringLiteral("UPDATE T_BOLSA SET SITUACAO = 'R' WHERE CODIGO = 'C'"));
    ASSERT_TRUE(cds->locate(QStringLiteral("CODIGO"), QStringLiteral("C")));
    cds->edit();
    cds->fieldByName(QStringLiteral("VOLUME"))->setValue(300);
    cds->post();
    EXPECT_EQ(cds->applyUpdates(0), 0);
    EXPECT_EQ(NoBanco(QStringLiteral("C")), QStringLiteral("R|300"));
}

} // namespace
