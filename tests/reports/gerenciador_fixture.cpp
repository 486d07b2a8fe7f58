/*
 * Drives the layout manager screen through a user session and checks what it leaves behind. Tests
 * seed the RELATORIO table, open the manager, answer its prompts, then read rows and layouts back
 * by SQL. Other helpers build and unpack 7z packages in the test's own folder, under the same
 * configuration that set-up installs.
 */
#include "gerenciador_fixture.h"

#include "core/shell/MainModule.h"
#include "platform/data/clientdataset.h"
#include "platform/data/xmlpacket.h"
#include "platform/firebird/statement.h"
#include "reports/u_compactacao.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace impressaotest {

void GerenciadorTest::SetUp()
{
    // Installed before the base set-up, so whatever that starts already finds this configuration;
    // TearDown undoes it in the reverse order.
    DefineConfigLayout(Config());
    ImpressaoTest::SetUp();
}

void GerenciadorTest::TearDown()
{
    ImpressaoTest::TearDown();
    DefineConfigLayout(TConfigLayout());
}

TConfigLayout GerenciadorTest::Config()
{
    TConfigLayout c;
    c.SenhaPacote = QStringLiteral("pacotedetestes");
    return c;
}

void GerenciadorTest::Abre()
{
    NaSessao([] {
        uMM()->AbrirGerenciadorLayout(Tela(), QStringLiteral("LIS_USUARIOS"), QStringLiteral("Usuários"),
                                      Tela()->repLista->Relatorio, Tela()->repLista->Relatorio);
    });
    // A failed ASSERT leaves only this function: the calling test goes on unless it checks for a
    // fatal failure itself.
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRelatorios"));
}

bool GerenciadorTest::Responde(const QString &texto)
{
    // The && chain stops at the first step that fails, so nothing is typed or confirmed when
    // another form is on top.
    return user->topForm() == u"PromptBox" && user->type(QStringLiteral("PromptBox.value"), texto) &&
        user->answer(QStringLiteral("OK"));
}

QStringList GerenciadorTest::Linhas()
{
    // Each row becomes NOME|DESCRICAO|ORIGEM|PADRAO; COALESCE turns a null flag into an empty last
    // field, so such a line ends in "|". NOME breaks ties between equal descriptions, which keeps
    // the order stable.
    fb::Statement st(bancos->saude.connection(),
                     QStringLiteral("SELECT NOME, DESCRICAO, ORIGEM, COALESCE(FLG_PADRAO, '') AS PADRAO FROM RELATORIO "
                                    "ORDER BY DESCRICAO, NOME"));
    st.execute();
    QStringList linhas;
    while (st.next())
        linhas << QStringList{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                              st.value(3).toString()}
                      .join(u'|');
    return linhas;
}

QByteArray GerenciadorTest::LayoutDe(const QString &nome)
{
    fb::Statement st(bancos->saude.connection(), QStringLiteral("SELECT LAYOUT FROM RELATORIO WHERE NOME = :NOME"));
    st.setParam(QStringLiteral("NOME"), nome);
    st.execute();
    // An empty result can mean a missing row as well as an empty layout.
    return st.next() ? st.value(0).toByteArray() : QByteArray();
}

void GerenciadorTest::GravaLayoutDescrito(const QString &nome, const QString &descricao, const QString &padrao,
                                          const QByteArray &layout)
{
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, LAYOUT, FLG_PADRAO) "
                           "VALUES (:NOME, :DESCRICAO, 'LIS_USUARIOS', :LAYOUT, :PADRAO)"),
            {{"NOME", nome}, {"DESCRICAO", descricao}, {"LAYOUT", layout}, {"PADRAO", padrao}});
}

QString GerenciadorTest::PastaDoTeste() const
{
    return bancos->saude.dir();
}

QByteArray GerenciadorTest::Pacote(const ConteudoPacote &c)
{
    // A fresh UUID per call lets one test build several packages without mixing their parts.
    const QString pasta =
        QDir(PastaDoTeste()).filePath(QStringLiteral("partes-") + QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(pasta);
    QStringList arquivos;
    if (c.comCabecalho) {
        data::ClientDataSet cabecalho;
        for (const char *campo : {"FORMNAME", "REPORTNAME", "REPORTTITLE"})
            cabecalho.fieldDefs().add(QLatin1String(campo), data::FieldType::String, 100);
        cabecalho.createDataSet();
        cabecalho.appendRecord({c.formName, c.reportName, QStringLiteral("Usuários")});
        arquivos << QDir(pasta).filePath(QStringLiteral("CABREL.XML"));
        data::saveXmlPacket(cabecalho, arquivos.last());
    }
    // The model's entry name is upper-cased: reportName "ficha" gives FICHA.RTM.
    arquivos << QDir(pasta).filePath(c.reportName.toUpper() + QStringLiteral(".RTM"));
    QFile modelo(arquivos.last());
    modelo.open(QIODevice::WriteOnly);
    modelo.write(c.modelo);
    // Closing flushes the buffered bytes before the archiver reads the file by its path.
    modelo.close();

    TConfigLayout config = Config();
    // A non-empty senha yields a package that Config()'s own password may not open.
    if (!c.senha.isEmpty())
        config.SenhaPacote = c.senha;
    const QString pacote = pasta + QStringLiteral(".7z");
    EXPECT_TRUE(Compactar7z(arquivos, pacote, true, config));
    QFile f(pacote);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString GerenciadorTest::Extrai(const QString &pacote)
{
    const QString pasta =
        QDir(PastaDoTeste()).filePath(QStringLiteral("extraido-") + QUuid::createUuid().toString(QUuid::Id128));
    // A null string signals that unpacking failed.
    return Descompactar7z(pacote, pasta, true, Config()) ? pasta : QString();
}

QStringList GerenciadorTest::PastasDeExtracao() const
{
    // Gives bare folder names, not paths.
    return QDir(Pasta()).entryList({QStringLiteral("QVXREL*"), QStringLiteral("pacote-*")}, QDir::Dirs);
}

} // namespace impressaotest
