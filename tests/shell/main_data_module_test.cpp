// The session's main data module: the load path through the shared reader, the readers'
// own rules, the current unit's header lines, the audit rows of the session and the
// attachments, which connect only when first used and stay.

#include "shell_fixture.h"

#include "core/shell/MainModule.h"
#include "core/shell/u_dm_FuncUniDBGrid.h"
#include "core/data/u_dm_principal.h"
#include "tables/u_classe_caduni.h"

namespace shelltest {
namespace {

// Drives the session's main data module inside a live receptionist session and compares what it
// leaves behind with fixed values. The tests that need the module run their work through NaSessao,
// copy the results into local variables and check those once it has returned. Carrega is the load
// path under test: it fills a destination dataset from SQL by way of the shared reader
// cdsGet_Data, so a reader left open or a handler left connected would carry over into later
// loads. The log, header and connection tests rely on the session having settled its unit before
// the body starts.
class MainDataModule : public SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        // A fatal failure during set up keeps the test body from running, so no test works on a
        // session that was refused.
        ASSERT_FALSE(user->ended());
    }
};

TEST_F(MainDataModule, OpenSetDataToCopiesAndDetachesUnlessTheProviderIsShared)
{
    struct Caso {
        const char *provedor;
        const char *depois;
    };
    // Two provider names survive a load, dspAux and dspGet_Values. With another name the
    // destination ends with a blank one, detached from its provider, as dspPaciente does; DSPAUX
    // differs from dspAux only in case and is cleared too.
    const Caso casos[] = {
        {"dspAux", "dspAux"},
        {"dspGet_Values", "dspGet_Values"},
        {"dspPaciente", ""},
        {"DSPAUX", ""}, // the shared names are compared exactly
        {"", ""},
    };
    for (const Caso &c : casos) {
        // A blank name is one of the expected results, so the start value has to be something
        // else, or a lambda that never ran would pass for a cleared name. The -1 in the counts
        // serves the same end.
        QString depois = QStringLiteral("?");
        int linhas = -1, colunas = -1;
        NaSessao([&] {
            Tdm *d = dm();
            data::ClientDataSet destino;
            destino.setProviderName(QString::fromLatin1(c.provedor));
            // The same query is used for each case, so rows and columns must come out as 2 and 5
            // whether or not the provider stays attached.
            d->Carrega(destino, TCaduni::Class().Get_SQL(6));
            depois = destino.providerName();
            linhas = destino.recordCount();
            colunas = destino.fieldCount();
        });
        EXPECT_EQ(depois, QString::fromLatin1(c.depois)) << c.provedor;
        EXPECT_EQ(linhas, 2) << c.provedor;
        EXPECT_EQ(colunas, 5) << c.provedor;
    }
}

// One destination is loaded three times: first with a query that finds nothing, then with two
// rows, then again over an edited copy. Each load must replace rows, columns and pending changes
// rather than add to them.
TEST_F(MainDataModule, AQueryWithoutRowsAndASecondLoadReplaceEverything)
{
    int vazio = -1, colunas = -1, depois = -1, pendentes = -1;
    bool aberto = false, cdsGetDataFechado = false;
    NaSessao([&] {
        Tdm *d = dm();
        data::ClientDataSet destino;
        d->Carrega(destino, TCaduni::Class().Get_SQL(1));
        // No rows is not a failure: the dataset is open with a count of 0 and still has its
        // columns.
        aberto = destino.isActive();
        vazio = destino.recordCount();
        colunas = destino.fieldCount();
        d->Carrega(destino, TCaduni::Class().Get_SQL(6));
        destino.first();
        // The posted edit leaves a change pending in the destination. The next load has to drop
        // it, which is why the count of changes must be 0 afterwards and the rows 2, not 4.
        destino.edit();
        destino.fieldByName(QStringLiteral("NOMEFANTASIA"))->setValue(QStringLiteral("MUDOU"));
        destino.post();
        d->Carrega(destino, TCaduni::Class().Get_SQL(6));
        depois = destino.recordCount();
        pendentes = destino.changeCount();
        // The shared reader must be closed again after a load, since the next one sets it up for
        // another command.
        cdsGetDataFechado = !d->cdsGet_Data->isActive();
    });
    EXPECT_TRUE(aberto);
    EXPECT_EQ(vazio, 0);
    // Only a lower bound is checked, so a column added to this wide query does not break the test.
    EXPECT_GT(colunas, 40);
    EXPECT_EQ(depois, 2);
    EXPECT_EQ(pendentes, 0);
    EXPECT_TRUE(cdsGetDataFechado);
}

// A first pass that fails is tried once more, leaving the destination's provider as it
// was; a second failure reaches the caller.
TEST_F(MainDataModule, AFailedCopyIsTriedOnceMore)
{
    struct Caso {
        int falhas;
        bool chegaAoChamador;
        const char *provedor;
    };
    // With one failure the second pass fills the two rows and the caller sees nothing. With two,
    // both passes fail and the exception comes out. The provider stays dspPaciente in both, unlike
    // a load that works at first try, which clears it.
    const Caso casos[] = {{1, false, "dspPaciente"}, {2, true, "dspPaciente"}};
    for (const Caso &c : casos) {
        bool erro = false;
        QString provedor;
        int linhas = -1;
        NaSessao([&] {
            Tdm *d = dm();
            int restantes = c.falhas;
            // The handler holds a reference to the local counter, so it must not outlive this
            // lambda.
            const auto ligacao = d->cdsGet_Data->events().beforeOpen.connect([&restantes](data::DataSet &) {
                // The counter is compared before it drops. Starting at 1, the first opening sees 1
                // and throws, the second sees 0 and goes through; starting at 2, the second still
                // sees 1 and throws as well.
                if (restantes-- > 0)
                    throw std::runtime_error("lost connection");
            });
            data::ClientDataSet destino;
            destino.setProviderName(QString::fromLatin1(c.provedor));
            try {
                d->Carrega(destino, TCaduni::Class().Get_SQL(6));
            } catch (const std::exception &) {
                erro = true;
            }
            // Disconnected on both paths, because the exception is caught above. The reader
            // belongs to the session and would otherwise call a handler whose counter is gone.
            d->cdsGet_Data->events().beforeOpen.disconnect(ligacao);
            provedor = destino.providerName();
            // After two failures the destination must be closed, which is told here by -1 instead
            // of a row count.
            linhas = destino.isActive() ? destino.recordCount() : -1;
        });
        EXPECT_EQ(erro, c.chegaAoChamador) << c.falhas;
        EXPECT_EQ(provedor, QString::fromLatin1(c.provedor)) << c.falhas;
        EXPECT_EQ(linhas, c.chegaAoChamador ? -1 : 2) << c.falhas;
    }
}

// A reader left sorted by a column of its last command opens the next command with that
// command's columns alone; the other reader, open meanwhile, keeps its order.
TEST_F(MainDataModule, EachAuxiliaryReaderOpensWithItsOwnColumnsOnly)
{
    QStringList aux2;
    QString ordemAux;
    NaSessao([&] {
        Tdm *d = dm();
        d->cdsAux->setCommandText(QStringLiteral("SELECT CD_UNIDADE, NOMEFANTASIA FROM CADUNI"));
        d->cdsAux->open();
        // This order is set before the second reader is touched and read back after it, to show
        // that the two readers share no sort state.
        d->cdsAux->setIndexFieldNames(QStringLiteral("NOMEFANTASIA"));
        d->cdsAux2->setCommandText(QStringLiteral("SELECT NOME FROM USUARIOS"));
        d->cdsAux2->open();
        // NOME exists in this command but not in the next one. If the sort survived the change of
        // command, the reader would open looking for a column it does not have.
        d->cdsAux2->setIndexFieldNames(QStringLiteral("NOME"));
        d->cdsAux2->close();
        d->cdsAux2->setCommandText(QStringLiteral("SELECT CODIGO, NOMECOMPLETO FROM USUARIOS"));
        d->cdsAux2->open();
        for (const data::Field *f : d->cdsAux2->fields())
            aux2 << f->fieldName();
        // Read while the first reader is still open, as closing it comes only afterwards.
        ordemAux = d->cdsAux->indexFieldNames();
        d->cdsAux->close();
        d->cdsAux2->close();
    });
    EXPECT_EQ(aux2, (QStringList{"CODIGO", "NOMECOMPLETO"}));
    EXPECT_EQ(ordemAux, QStringLiteral("NOMEFANTASIA"));
}

TEST_F(MainDataModule, TheCurrentUnitCarriesItsHeaderLines)
{
    QStringList cab;
    int servicos = -1;
    NaSessao([&] {
        Tdm *d = dm();
        // The order of these names is the order of the expected list below.
        for (const char *campo : {"CAB1", "CAB2", "CAB3", "CAB4", "CAB_OPERACIONAL"})
            cab << d->cdsUA->fieldByName(QString::fromLatin1(campo))->asString();
        // -1 stands for a closed dataset, so the expected 0 means that the unit's services were
        // opened and there are none.
        servicos = d->cdsUA_Serv->isActive() ? d->cdsUA_Serv->recordCount() : -1;
    });
    // The unit has no complement and no CNPJ: the blanks and separators stay.
    EXPECT_EQ(
        cab,
        (QStringList{"AV. ANCHIETA, 200   - CENTRO", "CAMPINAS-SP  CEP: 13015-904", "CNPJ:   Fone: (019)2116-0600",
                     "AV. ANCHIETA, 200    CENTRO CAMPINAS-SP  CEP: 13015-904  CNPJ:   Fone: (019)2116-0600",
                     "HEMOCENTRO MUNICIPAL / CAMPINAS-SP"}));
    EXPECT_EQ(servicos, 0);
}

TEST_F(MainDataModule, FreeTextRowsGoToTheLogAtOnce)
{
    NaSessao([&] {
        Tdm *d = dm();
        d->Conexao->startTransaction(); // a save under way does not hold the audit rows back
        d->Log_SQL_Simples(QStringLiteral("maria"), QStringLiteral("UNIFICOU PACIENTES: 1 - A -> 2 - B"));
        d->Log_SQL(QStringLiteral("maria"), QStringLiteral("ERRO AO IMPRIMIR"), TAcao::acErro);
        d->Log_Login_Modulo(QStringLiteral("3"), QStringLiteral("maria"), QStringLiteral("UBS CENTRO"),
                            QStringLiteral("12"), QStringLiteral("BS"));
        d->Log_Logout_Modulo(QStringLiteral("3"), QStringLiteral("maria"), QStringLiteral("UBS CENTRO"),
                             QStringLiteral("12"), QStringLiteral("BS"));
        // Rows written inside this transaction would disappear here. The four lines expected below
        // show that the log does not depend on it.
        d->Conexao->rollback();
    });
    // The second part of each line is the action word: SQL for the simple form, ERRO for acErro,
    // MSG for entering and leaving a module. "(Web)" closes each text, and the module lines carry
    // it once more after the module's name.
    EXPECT_EQ(LinhasLog(),
              (QStringList{"maria|SQL|<null>|UNIFICOU PACIENTES: 1 - A -> 2 - B (Web)",
                           "maria|ERRO|<null>|ERRO AO IMPRIMIR (Web)",
                           "maria|MSG|<null>|ENTROU NO MÓDULO BS (Web) -> 12-UBS CENTRO (Web)",
                           "maria|MSG|<null>|SAIU DO MÓDULO BS (Web) -> 12-UBS CENTRO (Web)"}));
}

TEST_F(MainDataModule, ActionWordsKeepTheirOrder)
{
    // The position in this list is the numeric value of the action, from 0 for INCLUIU to 8 for
    // MSG. A new action placed before acMsg shifts those after it, and its word has to go in at
    // the same position here.
    const QStringList palavras = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL", "ERRO", "MSG"};
    for (int i = 0; i <= int(TAcao::acMsg); ++i)
        EXPECT_EQ(PalavraAcao(TAcao(i)), palavras.at(i));
}

// The session connected only what it used, and read the versions once.
TEST_F(MainDataModule, AttachmentsConnectOnFirstUseAndStay)
{
    QStringList conectadas, depois;
    QString servidor, banco;
    bool tratadores = false;
    NaSessao([&] {
        Tdm *d = dm();
        // Taken before the test touches a database, so it shows what starting the session
        // connected by itself. The names come out in the order of this list, here and in the
        // second pass.
        for (data::Database *b : {d->Conexao, d->CnxLog, d->CnxFoto, d->ConexaoFD, d->CnxFotoFD, d->CnxRepFD})
            if (b->isConnected())
                conectadas << b->name();
        d->cdsGet_Foto->setCommandText(QStringLiteral("SELECT COUNT(*) FROM FOTOS"));
        d->cdsGet_Foto->open();
        // Closing the dataset must not drop the attachment: CnxFoto is still expected in the list
        // gathered afterwards.
        d->cdsGet_Foto->close();
        // Asking for the connection is enough to make it; no dataset is opened on this one.
        d->CnxRepFD->connection();
        for (data::Database *b : {d->Conexao, d->CnxLog, d->CnxFoto, d->ConexaoFD, d->CnxFotoFD, d->CnxRepFD})
            if (b->isConnected())
                depois << b->name();
        // The session's providers and client datasets have the save handling from their making.
        tratadores = d->find<data::Provider>(QStringLiteral("dspGet_Data"))->events().onUpdateError &&
            d->cdsGet_Data->events().onPostError && d->cdsGet_Data->applyEvents().onReconcileError;
        servidor = uMM()->FB_Versao_Conexao;
        banco = uMM()->FB_Versao_Banco;
    });
    EXPECT_EQ(conectadas, QStringList{"Conexao"});
    EXPECT_EQ(depois, (QStringList{"Conexao", "CnxFoto", "CnxRepFD"}));
    EXPECT_TRUE(servidor.contains(QStringLiteral("Firebird"))) << servidor.toStdString();
    // This is the name that NomeVersaoOds gives for structure 12.0, as the next test lists it.
    EXPECT_EQ(banco, QStringLiteral("FireBird 3.0"));
    EXPECT_TRUE(tratadores);
}

TEST_F(MainDataModule, OnDiskStructureNames)
{
    struct Caso {
        int major, minor;
        const char *nome;
    };
    // Major and minor must both match a known pair. 11.2 gives "FireBird 2.5", while 12.1 has no
    // name of its own and falls back to the bare numbers, though 12.0 is known.
    const Caso casos[] = {{10, 0, "FireBird 1.0"},      {10, 1, "FireBird 1.5"},     {11, 0, "FireBird 2.0"},
                          {11, 1, "FireBird 2.1"},      {11, 2, "FireBird 2.5"},     {12, 0, "FireBird 3.0"},
                          {13, 0, "FireBird OSD 13.0"}, {12, 1, "FireBird OSD 12.1"}};
    for (const Caso &c : casos)
        EXPECT_EQ(Tdm::NomeVersaoOds(c.major, c.minor), QString::fromLatin1(c.nome));
}

TEST_F(MainDataModule, TheGridToolsTakeACopyOfTheSettingsRow)
{
    QString cliente;
    NaSessao([&] {
        data::ClientDataSet *copia = dm_FuncUniDBGrid()->cdsCliente;
        // The copy is opened and closed by its user, so the field has to be read between the two.
        copia->open();
        cliente = copia->fieldByName(QStringLiteral("CLIENTE"))->asString();
        copia->close();
    });
    EXPECT_EQ(cliente, QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS"));
}

} // namespace
} // namespace shelltest
