// The patient search by fingerprint, through a fake reader: the button shows only where a
// reader is configured; each failure of the reader is told to the user; a finger that
// matches a stored one searches its patient; nothing of a search outlives it.

#include "search_fixture.h"

#include "core/search/f_pesquisa_paciente.h"
#include "core/search/u_biometria.h"

#include <optional>

namespace searchtest {
namespace {

// What the fake reader does, and what it saw; read and written on the session's thread
// while the test waits.
struct TLeitorFalso {
    bool inicia = true;
    bool leitor = true;
    std::optional<QByteArray> dedo; // the record the reader captures
    int vivos = 0;                  // TBiometria objects alive
    bool aberto = false;            // the reader is open
    int aberturas = 0;
};
TLeitorFalso leitor;

class TBiometriaFalsa : public TBiometria {
public:
    TBiometriaFalsa() { ++leitor.vivos; }
    ~TBiometriaFalsa() override { --leitor.vivos; }
    bool Inicia() override { return leitor.inicia; }
    bool AdicionaDigital(const QByteArray &Digital, qint64 Matricula) override
    {
        if (Digital.startsWith("RUIM"))
            return false;
        m_indice.insert(Digital, Matricula);
        return true;
    }
    bool AbreLeitor() override
    {
        if (!leitor.leitor)
            return false;
        leitor.aberto = true;
        ++leitor.aberturas;
        return true;
    }
    std::optional<QByteArray> Captura() override { return leitor.dedo; }
    void FechaLeitor() override { leitor.aberto = false; }
    std::optional<qint64> Identifica(const QByteArray &Digital) override
    {
        if (!m_indice.contains(Digital))
            return std::nullopt;
        return m_indice.value(Digital);
    }

private:
    QHash<QByteArray, qint64> m_indice;
};

class Fingerprint : public SearchTest {
protected:
    void SetUp() override
    {
        leitor = {};
        DefineBiometria([] { return std::make_unique<TBiometriaFalsa>(); });
        SearchTest::SetUp();
        Insere({101, "MARIA DA SILVA", {{"ATIVO", "T"}}});
        Executa(QStringLiteral("INSERT INTO DIGITAL (ID_DIGITAL, NMATRICULA, DEDO, DIGITAL) VALUES (1, 101, 1, "
                               "'DEDO-101')"));
        Executa(QStringLiteral("INSERT INTO DIGITAL (ID_DIGITAL, NMATRICULA, DEDO, DIGITAL) VALUES (2, 999, 1, "
                               "'DEDO-999')"));
        NovasMensagens();
    }
    void TearDown() override
    {
        SearchTest::TearDown();
        DefineBiometria({});
    }

    void Abre()
    {
        user->run([] { frmPesq_Paciente()->showModal(); });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
    }
};

TEST_F(Fingerprint, EachOutcomeOfTheReaderIsToldOrSearched)
{
    struct Caso {
        bool inicia, comLeitor;
        std::optional<QByteArray> dedo;
        bool registroRuim; // a stored record the reader cannot read
        QStringList mensagens;
        QStringList matriculas;
    };
    const Caso casos[] = {
        {false, true, "DEDO-101", false, {"Falha ao iniciar sistema de biometria!"}, {}},
        {true, false, "DEDO-101", false, {"Falha ao carregar leitor biométrico!"}, {}},
        {true, true, std::nullopt, false, {"Falha na extração da biometria!"}, {}},
        {true, true, "DEDO-000", false, {"Paciente não identificado!"}, {}},
        {true, true, "DEDO-999", false, {"Paciente não localizado no banco de dados"}, {}},
        {true, true, "DEDO-101", false, {}, {"101"}},
        // the record that cannot be read is told, and the others still count
        {true, true, "DEDO-101", true, {"Erro ao ler dados"}, {"101"}},
    };
    Abre();
    ASSERT_TRUE(user->isVisible(QStringLiteral("sbDigital")));
    for (const Caso &c : casos) {
        Executa(c.registroRuim ? QStringLiteral("INSERT INTO DIGITAL (ID_DIGITAL, NMATRICULA, DIGITAL) VALUES (3, 101, "
                                                "'RUIM')")
                               : QStringLiteral("DELETE FROM DIGITAL WHERE ID_DIGITAL = 3"));
        int vivos = -1, aberturas = -1;
        bool aberto = true;
        user->run([&] {
            leitor.inicia = c.inicia;
            leitor.leitor = c.comLeitor;
            leitor.dedo = c.dedo;
            leitor.aberturas = 0;
        });
        ASSERT_TRUE(user->click(QStringLiteral("sbDigital")));
        user->run([&] {
            vivos = leitor.vivos;
            aberto = leitor.aberto;
            aberturas = leitor.aberturas;
        });
        EXPECT_EQ(NovasMensagens(), c.mensagens);
        if (!c.matriculas.isEmpty()) {
            EXPECT_EQ(Coluna(QStringLiteral("dbgFixo"), 1), c.matriculas);
            EXPECT_EQ(user->shownText(QStringLiteral("cmbCampo")), QStringLiteral("Matrícula"));
            EXPECT_EQ(user->text(QStringLiteral("edConteudo")), QStringLiteral("101"));
        }
        EXPECT_EQ(vivos, 0) << "no reader object outlives its search";
        EXPECT_FALSE(aberto) << "the reader is closed whatever the outcome";
        EXPECT_EQ(aberturas, c.inicia && c.comLeitor ? 1 : 0);
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QString()));
    }
}

TEST_F(Fingerprint, WithoutAReaderTheButtonIsHidden)
{
    DefineBiometria({});
    Abre();
    EXPECT_FALSE(user->isVisible(QStringLiteral("sbDigital")));
    EXPECT_FALSE(user->click(QStringLiteral("sbDigital")));
}

} // namespace
} // namespace searchtest
