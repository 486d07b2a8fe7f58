// The stored default layout of a report origin, on the embedded database: which row loads,
// what makes the answer False (silently, with one log line), and that the print after it
// uses the template the answer promised. Then what a stored layout keeps of the screen:
// its main pipeline and hooks, and never a secret of the municipality's settings row.

#include "impressao_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"

#include <QDir>

#include <vector>

namespace impressaotest {
namespace {

const QString embutido = QStringLiteral("LISTA DE USUÁRIOS");

QByteArray Layout(const QString &titulo)
{
    LayoutArmazenado l;
    l.titulo = titulo;
    return l.xml();
}

// A layout of another report engine as the old desktop program stored it: a binary form
// stream, not our XML.
QByteArray OutroMotor()
{
    return QByteArray("TPF0\x09TppReport\x06ppRel1\x0bLAYOUT ESTRANGEIRO\x00\x00", 36);
}

// A layout cut in the middle, after its title.
QByteArray Truncado()
{
    const QByteArray inteiro = Layout(QStringLiteral("LAYOUT TRUNCADO"));
    return inteiro.left(inteiro.indexOf("</band>"));
}

struct Linha {
    const char *nome;
    const char *origem;
    const char *padrao; // nullptr: NULL
    QByteArray layout;
};

struct Caso {
    const char *descricao;
    std::vector<Linha> linhas;
    const char *pedida;
    bool carrega;
    QString titulo;       // what the print that follows shows
    const char *marcado;  // the row whose failure is logged; nullptr: no log line
    const char *conteudo; // text of the failing blob that no log line may hold
};

TEST_F(ImpressaoTest, TheDefaultLayoutOfAnOriginLoadsOrTheBuiltInTemplatePrints)
{
    const std::vector<Caso> casos = {
        {"nenhuma linha da origem", {}, "LIS_USUARIOS", false, embutido, nullptr, nullptr},
        {"só linhas N e NULL",
         {{"LAY_N", "LIS_USUARIOS", "N", Layout("LAYOUT N")},
          {"LAY_NULO", "LIS_USUARIOS", nullptr, Layout("LAYOUT NULO")}},
         "LIS_USUARIOS",
         false,
         embutido,
         nullptr,
         nullptr},
        {"padrão de outra origem",
         {{"LAY_ESTO", "BS_REL_ESTO", "S", Layout("LAYOUT ESTOQUE")}},
         "LIS_USUARIOS",
         false,
         embutido,
         nullptr,
         nullptr},
        {"duas linhas S: a de menor NOME",
         {{"LAY_B", "LIS_USUARIOS", "S", Layout("LAYOUT B")}, {"LAY_A", "LIS_USUARIOS", "S", Layout("LAYOUT A")}},
         "LIS_USUARIOS",
         true,
         QStringLiteral("LAYOUT A"),
         nullptr,
         nullptr},
        // Right after a stored layout printed: the built-in template comes back.
        {"origem pedida em minúsculas",
         {{"LAY_A", "LIS_USUARIOS", "S", Layout("LAYOUT A")}},
         "lis_usuarios",
         false,
         embutido,
         nullptr,
         nullptr},
        {"layout de outro motor",
         {{"LAY_OUTRO", "LIS_USUARIOS", "S", OutroMotor()}},
         "LIS_USUARIOS",
         false,
         embutido,
         "LAY_OUTRO",
         "ESTRANGEIRO"},
        {"XML truncado",
         {{"LAY_CORTADO", "LIS_USUARIOS", "S", Truncado()}},
         "LIS_USUARIOS",
         false,
         embutido,
         "LAY_CORTADO",
         "TRUNCADO"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ApagaLayouts();
        for (const Linha &l : caso.linhas)
            GravaLayout(QString::fromLatin1(l.nome), QString::fromLatin1(l.origem),
                        l.padrao ? QVariant(QString::fromLatin1(l.padrao)) : QVariant(), l.layout);
        const QString pedida = QString::fromLatin1(caso.pedida);
        bool carregou = !caso.carrega, layoutAberto = true;
        NaSessao([&] {
            Tela()->Origem = pedida;
            carregou = uMM()->CarregarLayoutPadrao(Tela()->repLista->Relatorio, pedida);
            layoutAberto = dm()->cdsLayout->isActive();
        });
        EXPECT_EQ(carregou, caso.carrega);
        EXPECT_FALSE(layoutAberto);

        const QString pdf = Imprime();
        ASSERT_FALSE(pdf.isEmpty());
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains(caso.titulo)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("MARIA DA SILVA SOUZA")));
        EXPECT_TRUE(user->messages().isEmpty());

        const QStringList linhas = LinhasDeRelatorio();
        if (!caso.marcado) {
            EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u'\n').toStdString();
            continue;
        }
        ASSERT_FALSE(linhas.isEmpty());
        for (const QString &linha : linhas) {
            EXPECT_TRUE(linha.contains(pedida) && linha.contains(QString::fromLatin1(caso.marcado)))
                << linha.toStdString();
            EXPECT_FALSE(linha.contains(QString::fromLatin1(caso.conteudo))) << linha.toStdString();
        }
    }
}

// The user's layout names another main pipeline and carries the label the screen hooks:
// the rows are still the screen's, and the hook still writes the login.
TEST_F(ImpressaoTest, AStoredLayoutKeepsTheScreensMainPipelineAndHooks)
{
    LayoutArmazenado l;
    l.titulo = QStringLiteral("LAYOUT DO USUÁRIO");
    l.pipelinePrincipal = QStringLiteral("ppResumo");
    GravaLayout(QStringLiteral("LAY_USUARIO"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
    const QString texto = TextoPdf(Imprime());
    EXPECT_TRUE(texto.contains(QStringLiteral("LAYOUT DO USUÁRIO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Impresso por: recepcao")));
    for (const char *nome :
         {"ADMINISTRADOR DO SISTEMA", "PERFIL DA RECEPCAO DO BANCO DE SANGUE", "MARIA DA SILVA SOUZA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(nome))) << nome;
    QString principal;
    NaSessao([&] { principal = Tela()->repLista->Relatorio.mainPipeline(); });
    EXPECT_EQ(principal, QStringLiteral("ppLista"));
}

TEST_F(ImpressaoTest, ALayoutWithoutTheHookedComponentStillPrints)
{
    LayoutArmazenado l;
    l.titulo = QStringLiteral("SEM O RÓTULO DO USUÁRIO");
    l.rotuloUsuario = false;
    GravaLayout(QStringLiteral("LAY_SEM"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
    const QString texto = TextoPdf(Imprime());
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM O RÓTULO DO USUÁRIO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Impresso por")));
    EXPECT_TRUE(user->messages().isEmpty());
}

// The municipality's header offers every column of the settings row but the national
// register's login and the certificate: a layout naming one fails as for a field that does
// not exist, whatever its letter case, and nothing of it reaches a file.
TEST_F(ImpressaoTest, ALayoutNamingASecretOfTheMunicipalityPrintsNoSecret)
{
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET CNS_USUARIO = 'usuario-cns-secreto', "
                           "CNS_SENHA = 'senha-cns-secreta', CR_SENHA = 'senha-certificado-secreta', "
                           "CR_ID = 'impressao-digital-secreta', CR_CPF_CNPJ = '123.456.789-09', "
                           "SENHA_LIBERAR_AGENDA = 'senha-agenda'"));
    struct Caso {
        const char *campo;
        const char *impresso; // nullptr: the print fails
    };
    const Caso casos[] = {
        {"CLIENTE", "PREFEITURA MUNICIPAL DE CAMPINAS"},
        {"municipio", "CAMPINAS"},
        {"CNS_USUARIO", nullptr},
        {"CNS_SENHA", nullptr},
        {"cns_senha", nullptr},
        {"CR_SENHA", nullptr},
        {"CR_ID", nullptr},
        {"CR_CPF_CNPJ", nullptr},
        {"CR_ARQUIVO", nullptr},
        {"SENHA_LIBERAR_AGENDA", nullptr},
    };
    qsizetype vistas = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campo);
        ApagaLayouts();
        LayoutArmazenado l;
        l.campoMunicipio = QString::fromLatin1(caso.campo);
        GravaLayout(QStringLiteral("LAY_MUN"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
        const QStringList antes = Pdfs();
        const QString pdf = Imprime();
        const QStringList mensagens = user->messages().mid(vistas);
        vistas = user->messages().size();
        if (caso.impresso) {
            ASSERT_FALSE(pdf.isEmpty());
            EXPECT_TRUE(TextoPdf(pdf).contains(QString::fromLatin1(caso.impresso)));
            EXPECT_TRUE(mensagens.isEmpty());
            continue;
        }
        EXPECT_TRUE(pdf.isEmpty());
        EXPECT_EQ(Pdfs(), antes);
        EXPECT_EQ(mensagens,
                  QStringList{QStringLiteral("Não foi possível gerar a impressão do documento!\n\nErro: "
                                             "Campo \"%1\" não encontrado no pipeline \"CabMunicipio\" "
                                             "(componente \"txtMunicipio\").")
                                  .arg(QString::fromLatin1(caso.campo))});
        ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    }
    for (const QString &arquivo : Pdfs())
        for (const char *segredo : {"secret", "123.456.789-09", "senha-agenda"})
            EXPECT_FALSE(TextoPdf(QDir(Pasta()).filePath(arquivo)).contains(QString::fromLatin1(segredo)))
                << arquivo.toStdString();
}

} // namespace
} // namespace impressaotest
