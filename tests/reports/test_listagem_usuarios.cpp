// The users listing: its dialog, the report-program switch, the rows it prints (the
// register's last query with its values, else every user and profile), the columns it
// counts, its built-in template and a stored default layout, and the columns no layout can
// reach. Each print runs in a session of the demo's receptionist with the application's
// report object, behind a recorder that keeps what each print and the layout manager were
// lent.

#include "impressao_fixture.h"

#include "core/users/uImpUsuarios.h"
#include "core/users/u_dmr_usuarios.h"
#include "core/data/u_pipeline_sem_segredos.h"
#include "core/shell/u_registro_telas.h"
#include "platform/firebird/statement.h"
#include "platform/report/report.h"
#include "platform/web/session.h"
#include "reports/ReportClass.h"
#include "reports/f_impressao.h"
#include "tables/u_classe_usuarios.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace impressaotest {
namespace {

// The application's report object, which also keeps what it was lent: per print its name,
// the fields of "Cab" and "Rel" and the rows of "Rel" ("CODIGO|ATIVO|QTD_UNIDADES|
// QTD_ACOES"); per opening of the layout manager its owner, origin, description and
// whether both reports were the same.
class RelatorioGravador : public TReportClass {
public:
    struct Impressao {
        QString nome;
        QStringList camposCab, camposRel, linhasRel;
    };
    static inline QList<Impressao> impressoes;
    static inline QStringList gerenciador;

    explicit RelatorioGravador(const QString &Caminho) : m_real(Caminho) {}

    bool Rel_CarregarLayoutPadrao(report::Report &Report, const QString &Origem) override
    {
        return m_real.Rel_CarregarLayoutPadrao(Report, Origem);
    }
    void Rel_AbrirGerenciadorLayout(web::Form *Owner, const QString &Origem, report::Report &Relatorio,
                                    report::Report &Original, const QString &Descricao) override
    {
        gerenciador << QStringList{Owner ? Owner->name() : QString(), Origem, Descricao,
                                   &Relatorio == &Original ? QStringLiteral("mesmo") : QStringLiteral("outro")}
                           .join(QLatin1Char('|'));
        m_real.Rel_AbrirGerenciadorLayout(Owner, Origem, Relatorio, Original, Descricao);
    }
    void Rel_GerarRelatorioImpressao(const QString &Nome, report::Report &Report, const QString &Parametros,
                                     const QString &Titulo, const report::PipelineRegistry &Pipelines) override
    {
        Impressao i{Nome, Campos(Pipelines.find(QStringLiteral("Cab"))), {}, {}};
        if (report::Pipeline *rel = Pipelines.find(QStringLiteral("Rel"))) {
            i.camposRel = Campos(rel);
            for (rel->first(); !rel->eof(); rel->next()) {
                QStringList linha;
                for (const char *coluna : {"CODIGO", "ATIVO", "QTD_UNIDADES", "QTD_ACOES"})
                    linha << rel->value(rel->fieldIndex(QString::fromLatin1(coluna))).toString();
                i.linhasRel << linha.join(QLatin1Char('|'));
            }
        }
        impressoes << i;
        m_real.Rel_GerarRelatorioImpressao(Nome, Report, Parametros, Titulo, Pipelines);
    }

private:
    static QStringList Campos(const report::Pipeline *p)
    {
        QStringList campos;
        for (int i = 0; p && i < p->fieldCount(); ++i)
            campos << p->fieldName(i);
        return campos;
    }
    TReportClassLocal m_real;
};

// A user's layout of the listing: a title of its own over one field of a pipeline.
QByteArray LayoutProprio(const QString &titulo, const QString &pipeline, const QString &campo)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repUsuarios" mainPipeline="Rel" deviceType="Screen">
  <page paper="A4" left="10" top="10" right="10" bottom="10"/>
  <band kind="pageHeader" height="8">
    <label name="lblTitulo" left="0" top="0" width="150" height="6" style="bold">%1</label>
  </band>
  <band kind="detail" height="6">
    <dataText name="txtCodigo" left="0" top="0" width="20" height="5" field="CODIGO"/>
    <dataText name="txtCampo" left="22" top="0" width="150" height="5" pipeline="%2" field="%3"/>
  </band>
</bsreport>
)")
        .arg(titulo, pipeline, campo)
        .toUtf8();
}

class ListagemUsuarios : public shelltest::SessaoTest {
protected:
    static void SetUpTestSuite()
    {
        shelltest::Registro(); // the application's own registrations first: the recorder replaces its report object
        RegistroTelas().RegistraRelatorio(
            [](const QString &Caminho) { return std::make_unique<RelatorioGravador>(Caminho); });
    }

    void SetUp() override
    {
        SessaoTest::SetUp();
        RelatorioGravador::impressoes.clear();
        RelatorioGravador::gerenciador.clear();
        // Beside the demo's administrator (1), reception profile (2) and receptionist (3):
        // an active user with units and rights of two modules, an inactive one and one with
        // a blank password who take the profile (one of them kept a rights row of its own),
        // and a login with a quote. Only some hold the module's entry option, themselves or
        // through the profile.
        Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, DE_CARGO) "
                               "VALUES (20, 'joana', 'JOANA PEREIRA', 'SEGREDO-DA-JOANA', 'ENFERMEIRA')"));
        Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, CD_PERFIL) "
                               "VALUES (21, 'pedro', 'PEDRO ALVES', NULL, 2)"));
        Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, CD_PERFIL) "
                               "VALUES (22, 'lucia', 'LUCIA DIAS', '   ', 2)"));
        Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA) "
                               "VALUES (23, 'o''brien', 'PATRICK O''BRIEN', 'x')"));
        for (const char *direito : {"20, 'acModulo_BS', 'BS'", "20, 'Bs_Doacao', 'BS'", "20, 'Lab_Exames', 'LAB'",
                                    "22, 'Bs_Doacao', 'BS'", "23, 'acModulo_BS', 'BS'"})
            Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (%1, "
                                   "'S', 'S', 'S')")
                        .arg(QString::fromLatin1(direito)));
        Executa(QStringLiteral("INSERT INTO USUARIO_UNIDADE (CODIGO, CD_UNIDADE) VALUES (20, 2)"));
    }

    void TearDown() override
    {
        if (HasFailure() && user)
            std::fprintf(stderr, "mensagens:\n%s\n", qPrintable(user->messages().join(QLatin1Char('\n'))));
        SessaoTest::TearDown();
    }

    // A session with the report-program switch `Chave`, the dialog shown as the register
    // shows it, with `Sql` and `Parametros` handed over.
    void Abre(const QString &Chave = QStringLiteral("N"), const QString &Sql = QString(),
              const QVariantMap &Parametros = {})
    {
        config.QVX_REPORTS = Chave;
        IniciaRecepcao();
        ASSERT_FALSE(user->ended());
        user->run([=] {
            TfimpUsuarios *dialogo = fimpUsuarios();
            dialogo->_SQL = Sql;
            dialogo->_Parametros = Parametros;
            dialogo->showModal();
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("fimpUsuarios"));
    }

    // "Imprimir"; when the viewer shows, the PDF it shows (full name), after leaving it.
    QString Imprime()
    {
        if (!user->click(QStringLiteral("BitImprimir")) || user->topForm() != u"frmImpressao")
            return {};
        QString arquivo;
        NaSessao([&] { arquivo = frmImpressao()->Arquivo; });
        EXPECT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
        return arquivo;
    }

    // The codes of a query's rows on the health database, in the order it gives them.
    QStringList Codigos(const QString &Sql, const QVariantMap &Parametros)
    {
        fb::Statement st(bancos->saude.connection());
        st.prepare(Sql);
        for (auto it = Parametros.cbegin(); it != Parametros.cend(); ++it)
            st.setParam(it.key(), it.value());
        st.execute();
        QStringList codigos;
        while (st.next())
            codigos << st.value(QStringLiteral("CODIGO")).toString();
        return codigos;
    }
    static QStringList CodigosImpressos(const RelatorioGravador::Impressao &Impressao)
    {
        QStringList codigos;
        for (const QString &linha : Impressao.linhasRel)
            codigos << linha.section(QLatin1Char('|'), 0, 0);
        return codigos;
    }
};

TEST_F(ListagemUsuarios, TheDialogIsTitledLabelledAndLeftWithSair)
{
    Abre();
    EXPECT_EQ(user->text(QStringLiteral("fimpUsuarios")), QStringLiteral("Relatório"));
    EXPECT_EQ(user->text(QStringLiteral("lblTitulo")), QStringLiteral("Listagem dos Usuários"));
    struct Caso {
        const char *botao, *legenda, *mascara;
        bool enter, escape;
    };
    const Caso casos[] = {
        {"BitImprimir", "Imprimir", "Visualizando Impressão ...", true, false},
        {"BitLayout", "Layout", "Visualizando Impressão ...", false, false},
        {"BitSair", "Sair", "", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao);
        const QJsonObject p = user->properties(QString::fromLatin1(c.botao));
        EXPECT_EQ(p.value("text").toString(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(p.value("wait").toString(), QString::fromUtf8(c.mascara));
        EXPECT_EQ(p.value("default").toBool(), c.enter);
        EXPECT_EQ(p.value("cancel").toBool(), c.escape);
        EXPECT_TRUE(user->isEnabled(QString::fromLatin1(c.botao)));
    }
    ASSERT_TRUE(user->click(QStringLiteral("BitSair")));
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("fimpUsuarios")));
    EXPECT_TRUE(RelatorioGravador::impressoes.isEmpty());
}

// Only the switch "N" prints here; an empty switch counts as another value, and the user
// is told why nothing prints. The layouts are kept whatever the switch.
TEST_F(ListagemUsuarios, ImprimirPrintsOnlyWithTheSwitchNAndLayoutOpensTheManagerAlways)
{
    const QString aviso = QStringLiteral(
        "A Listagem dos Usuários só é impressa quando o programa externo de relatórios não está em uso nesta "
        "instalação (configuração QVX_REPORTS igual a N). Procure o administrador do sistema.");
    struct Caso {
        const char *chave;
        bool imprime;
    };
    const Caso casos[] = {{"N", true}, {"", false}, {"S", false}, {"n", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        RelatorioGravador::impressoes.clear();
        RelatorioGravador::gerenciador.clear();
        ASSERT_NO_FATAL_FAILURE(Abre(QString::fromLatin1(c.chave)));
        const QString pdf = Imprime();
        if (c.imprime) {
            EXPECT_TRUE(QFileInfo::exists(pdf));
            ASSERT_EQ(RelatorioGravador::impressoes.size(), 1);
            EXPECT_EQ(RelatorioGravador::impressoes.first().nome, QStringLiteral("Listagem dos Usuários"));
            EXPECT_TRUE(user->messages().isEmpty());
        } else {
            EXPECT_TRUE(pdf.isEmpty());
            EXPECT_TRUE(RelatorioGravador::impressoes.isEmpty());
            EXPECT_EQ(user->messages(), QStringList{aviso});
            ASSERT_TRUE(user->answer(QStringLiteral("OK")));
        }
        EXPECT_EQ(user->topForm(), QStringLiteral("fimpUsuarios"));

        ASSERT_TRUE(user->click(QStringLiteral("BitLayout")));
        EXPECT_EQ(RelatorioGravador::gerenciador, QStringList{"fimpUsuarios|LIS_USUARIOS|Listagem dos Usuários|mesmo"});
        // The layout manager of the listing's origin shows over the dialog until it is left.
        EXPECT_EQ(user->topForm(), QStringLiteral("frmRelatorios"));
        ASSERT_TRUE(user->click(QStringLiteral("frmRelatorios.btnSair")));
        EXPECT_EQ(user->topForm(), QStringLiteral("fimpUsuarios"));
        EXPECT_TRUE(user->isVisible(QStringLiteral("BitImprimir")));
    }
}

TEST_F(ListagemUsuarios, AnEmptyResultSaysSoAndPrintsNothing)
{
    Abre(QStringLiteral("N"), TUsuarios::Class().Get_SQL(7),
         {{QStringLiteral("NOME"), QStringLiteral("%ninguem%")},
          {QStringLiteral("OPCAO"), QStringLiteral("acModulo_BS")}});
    EXPECT_TRUE(Imprime().isEmpty());
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Não há dados para imprimir.")});
    EXPECT_TRUE(RelatorioGravador::impressoes.isEmpty());
    EXPECT_TRUE(QDir(user->session()->cacheFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// The register hands its search's text and values; the typed text stays a value, so a quote
// in it finds the same rows the register listed.
TEST_F(ListagemUsuarios, TheRegistersSearchPrintsTheRowsItListedEvenWithAQuote)
{
    struct Caso {
        int tipo;
        const char *digitado;
        QStringList codigos;
    };
    const Caso casos[] = {
        {7, "%o'b%", {"23"}},
        {7, "%'%", {"23"}},
        {7, "%' OR ''='%", {}},
        // pedro and the receptionist through the profile, which holds the option.
        {7, "%o%", {"20", "21", "23", "3"}},
        // A blank password is still a password to the active ones' search.
        {16, "%%", {"1", "20", "22", "23", "3"}},
        {17, "%%", {"2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        RelatorioGravador::impressoes.clear();
        const QString sql = TUsuarios::Class().Get_SQL(c.tipo);
        const QVariantMap valores{{QStringLiteral("NOME"), QString::fromUtf8(c.digitado)},
                                  {QStringLiteral("OPCAO"), QStringLiteral("acModulo_BS")}};
        QStringList lista = Codigos(sql, valores);
        lista.sort();
        ASSERT_EQ(lista, c.codigos);
        ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("N"), sql, valores));
        const QString pdf = Imprime();
        if (c.codigos.isEmpty()) {
            EXPECT_TRUE(pdf.isEmpty());
            EXPECT_EQ(user->lastMessage(), QStringLiteral("Não há dados para imprimir."));
            continue;
        }
        ASSERT_EQ(RelatorioGravador::impressoes.size(), 1);
        QStringList impressos = CodigosImpressos(RelatorioGravador::impressoes.first());
        impressos.sort();
        EXPECT_EQ(impressos, c.codigos);
    }
}

// ATIVO: a password kept (a profile is never inactive); the units of the user; the rights
// rows of the module held by the rights holder, which is the profile when there is one.
TEST_F(ListagemUsuarios, WithoutAQueryEveryUserPrintsWithActivityUnitsAndRightsCounted)
{
    const QStringList esperadas = {
        QStringLiteral("1|S|2|%1")
            .arg(Codigos(QStringLiteral("SELECT CODIGO FROM PERMISSAO WHERE CODIGO = 1 AND "
                                        "MODULO = 'BS'"),
                         {})
                     .size()),
        "2|S|0|6",
        "3|S|1|6",
        "20|S|1|2",
        "21|N|0|6",
        "22|N|0|6",
        "23|S|0|1",
    };
    Abre();
    ASSERT_FALSE(Imprime().isEmpty());
    ASSERT_EQ(RelatorioGravador::impressoes.size(), 1);
    QStringList linhas = RelatorioGravador::impressoes.first().linhasRel;
    std::sort(linhas.begin(), linhas.end(), [](const QString &a, const QString &b) {
        return a.section('|', 0, 0).toInt() < b.section('|', 0, 0).toInt();
    });
    EXPECT_EQ(linhas, esperadas);
}

// The built-in template, for real: letter paper, the municipality's header, the title and
// the column titles, one line per row with the counted columns, the count and the time.
TEST_F(ListagemUsuarios, TheBuiltInTemplatePrintsHeaderRowsCountAndTimeOnLetterPaper)
{
    Abre(QStringLiteral("N"), TUsuarios::Class().Get_SQL(16),
         {{QStringLiteral("NOME"), QStringLiteral("%%")}, {QStringLiteral("OPCAO"), QStringLiteral("acModulo_BS")}});
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Listagem dos Usuários-")));
    EXPECT_TRUE(InfoPdf(pdf).value(QStringLiteral("Page size")).endsWith(QStringLiteral("(letter)")));
    const QString texto = TextoPdf(pdf);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString &trecho :
         {QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS"), QStringLiteral("AV. ANCHIETA, 200"),
          QStringLiteral("CAMPINAS SP CEP: 13015-904"), QStringLiteral("Relação de Usuários"),
          QStringLiteral("Código Login Nome Perfil Ativo Cargo Unidades Ações"),
          QStringLiteral("20 joana JOANA PEREIRA S ENFERMEIRA 1 2"), QStringLiteral("23 o'brien PATRICK O'BRIEN S 0 1"),
          QStringLiteral("Quantidade: 5"), QStringLiteral("Impresso em ") + hoje})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("SEGREDO")));
}

TEST_F(ListagemUsuarios, AStoredDefaultLayoutOfTheOriginReplacesTheBuiltInTemplate)
{
    struct Caso {
        const char *origem;
        const char *padrao; // nullptr: NULL
        bool substitui;
    };
    const Caso casos[] = {
        {"LIS_USUARIOS", "S", true},
        {"LIS_USUARIOS", "N", false},
        {"LIS_USUARIOS", nullptr, false},
        {"LIS_PERFIS", "S", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " " + (c.padrao ? c.padrao : "NULL"));
        Executa(QStringLiteral("DELETE FROM RELATORIO"));
        ::GravaLayout(bancos->saude.connection(), QStringLiteral("LAY_USU"), QString::fromLatin1(c.origem),
                      c.padrao ? QVariant(QString::fromLatin1(c.padrao)) : QVariant(),
                      LayoutProprio(QStringLiteral("USUÁRIOS DO HEMOCENTRO"), QStringLiteral("Rel"),
                                    QStringLiteral("NOMECOMPLETO")));
        ASSERT_NO_FATAL_FAILURE(Abre());
        const QString texto = TextoPdf(Imprime());
        EXPECT_EQ(texto.contains(QStringLiteral("USUÁRIOS DO HEMOCENTRO")), c.substitui) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Relação de Usuários")), !c.substitui);
        EXPECT_TRUE(texto.contains(QStringLiteral("JOANA PEREIRA")));
    }
}

// Neither pipeline has a password or a credential of the settings row: a stored layout
// that names one fails like one naming a field that does not exist, and nothing shows it.
TEST_F(ListagemUsuarios, NoPasswordNorSecretColumnIsReachableThroughThePipelines)
{
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET CNS_USUARIO = 'usuario-cns-secreto', "
                           "CNS_SENHA = 'senha-cns-secreta', CR_SENHA = 'senha-certificado-secreta'"));
    Abre();
    ASSERT_FALSE(Imprime().isEmpty());
    ASSERT_EQ(RelatorioGravador::impressoes.size(), 1);
    const RelatorioGravador::Impressao &impressao = RelatorioGravador::impressoes.first();
    for (const QString &campo : {QStringLiteral("CLIENTE"), QStringLiteral("BRASAO")})
        EXPECT_TRUE(impressao.camposCab.contains(campo)) << campo.toStdString();
    for (const QString &campo : {QStringLiteral("NOME"), QStringLiteral("PERFIL"), QStringLiteral("ATIVO"),
                                 QStringLiteral("QTD_UNIDADES"), QStringLiteral("QTD_ACOES")})
        EXPECT_TRUE(impressao.camposRel.contains(campo)) << campo.toStdString();
    for (const QString &campo : impressao.camposCab + impressao.camposRel)
        EXPECT_FALSE(TPipelineSemSegredos::Secreta(campo)) << campo.toStdString();

    struct Caso {
        const char *pipeline, *campo;
    };
    const Caso casos[] = {
        {"Rel", "SENHA"}, {"Rel", "senha"}, {"Cab", "CNS_SENHA"}, {"Cab", "CNS_USUARIO"}, {"Cab", "CR_SENHA"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        Executa(QStringLiteral("DELETE FROM RELATORIO"));
        ::GravaLayout(
            bancos->saude.connection(), QStringLiteral("LAY_SEGREDO"), Tdmr_usuarios::Origem, QStringLiteral("S"),
            LayoutProprio(QStringLiteral("SEGREDOS"), QString::fromLatin1(c.pipeline), QString::fromLatin1(c.campo)));
        ASSERT_NO_FATAL_FAILURE(Abre());
        EXPECT_TRUE(Imprime().isEmpty());
        EXPECT_EQ(user->messages(),
                  QStringList{QStringLiteral("Não foi possível gerar a impressão do documento!\n\nErro: "
                                             "Campo \"%1\" não encontrado no pipeline \"%2\" "
                                             "(componente \"txtCampo\").")
                                  .arg(QString::fromLatin1(c.campo), QString::fromLatin1(c.pipeline))});
        EXPECT_TRUE(QDir(user->session()->cacheFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    }
}

} // namespace
} // namespace impressaotest
