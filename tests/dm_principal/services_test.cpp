// Services of the main data module: one right of a user, neighbourhoods by name, one
// statement, the merge screens' texts, postal codes, and the patient's mandatory fields.

#include "shell_fixture.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_servicos.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "tables/u_classe_regiao.h"

namespace dmtest {
namespace {

class Services : public shelltest::SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        ASSERT_FALSE(user->ended());
    }

    QString Valor(const QString &sql)
    {
        fb::Connection conexao(bancos->saude.params());
        fb::Statement st(conexao);
        st.prepare(sql);
        st.execute();
        return st.next() ? st.value(0).toString() : QStringLiteral("<none>");
    }
};

// Holders: 0 (the system), 4 (no rights rows at all), 5 (rows in another module only),
// 3 (the demo's receptionist, through her profile: insert and change, no delete) and 6
// (a row of his own that may insert only).
TEST_F(Services, OneRightOfAUser)
{
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, FLG_PERFIL) VALUES (4, 'semdireitos', 'N')"));
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, FLG_PERFIL) VALUES (5, 'outromodulo', 'N')"));
    Executa(QStringLiteral(
        "INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (5, 'Fa_Algo', 'FA', 'S', 'S', 'S')"));
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, FLG_PERFIL) VALUES (6, 'soinclui', 'N')"));
    Executa(QStringLiteral(
        "INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (6, 'Bs_Doacao', 'BS', 'S', 'N', 'N')"));
    struct Caso {
        int usuario;
        const char *opcao;
        const char *respostas; // INC ALT EXC VIS BLQ, "S" yes, "N" no
    };
    const Caso casos[] = {
        {0, "Bs_Doacao", "SSSSN"}, {4, "Bs_Doacao", "SSSSN"},    {5, "Bs_Doacao", "SSSSN"},
        {3, "Bs_Doacao", "SSNSS"}, {3, "BS_DOACAO", "SSNSS"},    {3, "Bs_Cad_Aborh", "NNNNN"},
        {6, "Bs_Doacao", "SNNSS"}, {1, "Bs_Cad_Aborh", "SSSSS"},
    };
    const char *tipos[] = {"INC", "ALT", "EXC", "VIS", "BLQ"};
    for (const Caso &c : casos) {
        QString respostas;
        NaSessao([&] {
            for (const char *tipo : tipos)
                respostas +=
                    dm()->VerificaPermissaoBotao(QString::fromLatin1(c.opcao), c.usuario, QString::fromLatin1(tipo))
                    ? QLatin1Char('S')
                    : QLatin1Char('N');
        });
        EXPECT_EQ(respostas, QString::fromLatin1(c.respostas)) << c.usuario << " " << c.opcao;
    }
}

// The name typed exactly first; else, ignoring accents and letter case, the lowest code of
// those that differ only so ("SÉ" is not made again as "SE").
TEST_F(Services, ANeighbourhoodIsFoundByItsNameInItsMunicipalityDespiteAccentsAndCase)
{
    for (const char *bairro : {"'00040', 'SAO JOSE'", "'00050', 'SÃO JOSÉ'", "'00060', 'São José'"})
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES (%1, '3509502')")
                    .arg(QString::fromUtf8(bairro)));
    struct Caso {
        const char *nome, *municipio;
        const char *codigo;
    };
    const Caso casos[] = {
        {"CENTRO", "3509502", "00001"},   {"CENTRO", "3550308", ""}, // only in another municipality
        {"centro", "3509502", "00001"},   {" Centro ", "3509502", "00001"},
        {"CENT%", "3509502", ""}, // wildcards match nothing but themselves
        {"C_NTRO", "3509502", ""},        {"   ", "3509502", ""},
        {"SÃO JOSÉ", "3509502", "00050"}, // the exact name, though a lower code differs only in accents
        {"São José", "3509502", "00060"}, {"SAO JOSE", "3509502", "00040"},
        {"são josé", "3509502", "00040"}, // no exact name: the lowest code of the alike
    };
    for (const Caso &c : casos) {
        QString codigo = QStringLiteral("?");
        NaSessao(
            [&] { codigo = dm()->RetornaBairro(QString::fromUtf8(c.nome), QString::fromLatin1(c.municipio), false); });
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo)) << c.nome;
    }
}

// A missing neighbourhood is made at once with the next code of "REGIAO", on a dataset of
// its own: a row a screen is editing in the neighbourhoods' dataset (which took 00042 when
// it was made) stays as it was. A save the database refuses gives an empty code and leaves
// nothing.
TEST_F(Services, AMissingNeighbourhoodIsCreatedWhenAskedTo)
{
    Executa(QStringLiteral("UPDATE PK SET ID = 41 WHERE TABELA = 'REGIAO'"));
    ExecutaComoDono(QStringLiteral("ALTER TABLE REGIAO ADD CONSTRAINT CK_TESTE CHECK (DESCRICAO <> 'VILA NOVA')"));
    QString novo, recusado, naoCadastra, editado;
    NaSessao([&] {
        Tdm *d = dm();
        data::ClientDataSet &bairros = *d->cdsBairro;
        d->Carrega(bairros, TRegiao::Class().Get_SQL(TipoSQL::Vazio));
        bairros.append();
        bairros.fieldByName(QStringLiteral("DESCRICAO"))->setValue(QStringLiteral("DIGITADO NA TELA"));
        naoCadastra = d->RetornaBairro(QStringLiteral("JARDIM NOVO"), QStringLiteral("3550308"), false);
        novo = d->RetornaBairro(QStringLiteral("Jardim Novo"), QStringLiteral("3550308"), true);
        recusado = d->RetornaBairro(QStringLiteral("VILA NOVA"), QStringLiteral("3550308"), true);
        editado =
            QString::number(int(bairros.state())) + u'|' + bairros.fieldByName(QStringLiteral("DESCRICAO"))->asString();
        bairros.cancel();
    });
    EXPECT_EQ(naoCadastra, QString());
    EXPECT_EQ(novo, QStringLiteral("00043"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRICAO || '/' || CD_MUNICIPIO FROM REGIAO WHERE CD_BAIRRO = '00043'")),
              QStringLiteral("Jardim Novo/3550308"));
    EXPECT_EQ(recusado, QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REGIAO WHERE DESCRICAO = 'VILA NOVA'")), QStringLiteral("0"));
    EXPECT_EQ(editado, QString::number(int(data::DataSetState::Insert)) + QStringLiteral("|DIGITADO NA TELA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REGIAO WHERE CD_BAIRRO = '00042'")), QStringLiteral("0"));
}

TEST_F(Services, AStatementRunsInTheOpenTransactionAndItsErrorsReachTheCaller)
{
    bool erro = false;
    NaSessao([&] {
        Tdm *d = dm();
        d->ExecutarComando(QStringLiteral("UPDATE CADMUN SET CEP = :CEP WHERE CD_MUNICIPIO = :CODIGO"),
                           {{QStringLiteral("CEP"), QStringLiteral("13000-001")},
                            {QStringLiteral("CODIGO"), QStringLiteral("3509502")}});
        d->Conexao->startTransaction();
        d->ExecutarComando(QStringLiteral("UPDATE CADMUN SET CEP = 'DESFEITO' WHERE CD_MUNICIPIO = '3550308'"));
        d->Conexao->rollback();
        try {
            d->ExecutarComando(QStringLiteral("UPDATE TABELA_QUE_NAO_EXISTE SET A = 1"));
        } catch (const std::exception &) {
            erro = true;
        }
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT CEP FROM CADMUN WHERE CD_MUNICIPIO = '3509502'")),
              QStringLiteral("13000-001"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CEP FROM CADMUN WHERE CD_MUNICIPIO = '3550308'")),
              QStringLiteral("01000-000"));
    EXPECT_TRUE(erro);
}

TEST_F(Services, TheMergeScreensTexts)
{
    EXPECT_EQ(
        Tdm::UnificarMontaMensagem(QStringLiteral("Bairros")),
        QStringLiteral("Para realizar a unificação de Bairros, será necessário escolher dois cadastros!\r\r\r"
                       "Siga os seguintes passos para realizar a operação: \r\r"
                       "1) Primeiro clique sobre o cadastro que será excluído do sistema. \r\r"
                       "2) Segurando a tecla CTRL apertada, clique sobre o cadastro que substituirá o excluído.\r\r"
                       "3) Clique no botão Unificar."));
    EXPECT_EQ(Tdm::UnificarMontaConfirmacao(QStringLiteral("00002"), QStringLiteral("CAMBUI"), QStringLiteral("00001"),
                                            QStringLiteral("CENTRO")),
              QStringLiteral("Substituir o cadastro: \r\r00002-CAMBUI\r\rPelo: \r\r00001-CENTRO\r\r\r"
                             "Atenção, pois esta alteração não poderá ser desfeita!\r\rDeseja continuar?"));
    struct Caso {
        const char *tabela, *campo, *codigo, *texto;
    };
    const Caso casos[] = {
        {"REGIAO", "CD_MUNICIPIO", "3509502", " com 3 referência(s)"},
        {"RUAS", "CD_BAIRRO", "00001", " com 1 referência(s)"},
        {"RUAS", "CD_BAIRRO", "0' --", ""}, // an apostrophe is part of the code
        {"REGIAO", "CD_MUNICIPIO", "3550308", ""},
    };
    for (const Caso &c : casos) {
        QString texto = QStringLiteral("?");
        NaSessao([&] {
            texto = dm()->UnificarPegaReferencias(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo),
                                                  QString::fromLatin1(c.codigo));
        });
        EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.tabela << " " << c.codigo;
    }
}

TEST_F(Services, PostalCodesAreCheckedOnceTheTableIsLoaded)
{
    Executa(QStringLiteral("INSERT INTO CEP (CD_CEP, CD_MUNICIPIO) VALUES ('13015904', '350950')"));
    struct Caso {
        bool importou;
        const char *cep, *ibge;
        bool cepValido, doMunicipio;
    };
    const Caso casos[] = {
        {false, "99999-999", "3550308", true, true},
        {true, "13015-904", "3509502", true, true},
        {true, "13015904", " 3509502 ", true, true},
        {true, "99999-999", "3509502", false, false},
        {true, "13015-904", "3550308", true, false},
        {true, "13015-904", "", true, true}, // no municipality: not compared
        {true, "", "3550308", true, true},   // passes while the code is empty
        {true, "-", "3550308", true, true},
    };
    for (const Caso &c : casos) {
        bool cep = false, municipio = false;
        NaSessao([&] {
            dm()->ImportouCEP = c.importou;
            cep = dm()->Validar_CEP(QString::fromLatin1(c.cep));
            municipio = dm()->Validar_CEP_Municipio(QString::fromLatin1(c.cep), QString::fromLatin1(c.ibge));
        });
        EXPECT_EQ(cep, c.cepValido) << c.cep << " " << c.ibge;
        EXPECT_EQ(municipio, c.doMunicipio) << c.cep << " " << c.ibge;
    }
}

// The demo's rules: NOME and DATANASCIMENTO mandatory on both registers, MAE mandatory on
// the patient's and advisory on the floating patient's, NCARTAO advisory on the patient's
// only; the test adds a mandatory rule on a number and one on a column no row has.
TEST_F(Services, MandatoryFieldsAreRefusedAndAdvisoryOnesAsked)
{
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_OBRIGATORIOS (CAMPO, DESCRICAO, FLG_PACIENTE, FLG_FLUTUANTE) "
                           "VALUES ('NUMERO_FILHOS', 'Filhos', 'S', 'S')"));
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_OBRIGATORIOS (CAMPO, DESCRICAO, FLG_PACIENTE, FLG_FLUTUANTE) "
                           "VALUES ('NAO_EXISTE', 'Nenhum', 'S', 'S')"));
    struct Caso {
        const char *coluna;
        QStringList vazios;    // fields left null ("NOME=" holds an empty text)
        QStringList respostas; // to the questions, in order
        bool aceito;
        QStringList caixas;
    };
    const QString pergunta = QStringLiteral(" deveria ser preenchido!\rDeseja continuar mesmo assim?");
    const Caso casos[] = {
        {"FLG_PACIENTE", {}, {}, true, {}},
        {"FLG_PACIENTE", {"NOME="}, {}, false, {"O Campo Nome é obrigatório!"}},
        {"FLG_PACIENTE", {"MAE", "NOME"}, {}, false, {"O Campo Nome é obrigatório!"}},
        {"FLG_PACIENTE", {"NCARTAO"}, {"Não"}, false, {"O Campo Cartão SUS" + pergunta}},
        {"FLG_PACIENTE", {"NCARTAO"}, {"Sim"}, true, {"O Campo Cartão SUS" + pergunta}},
        {"FLG_FLUTUANTE", {"MAE", "NCARTAO"}, {"Sim"}, true, {"O Campo Nome da Mãe" + pergunta}},
        {"FLG_FLUTUANTE", {"DATANASCIMENTO"}, {}, false, {"O Campo Data de Nascimento é obrigatório!"}},
    };
    for (const Caso &c : casos) {
        const qsizetype antes = user->messages().size();
        bool aceito = !c.aceito;
        data::ClientDataSet paciente;
        NaSessao([&] {
            paciente.addField(QStringLiteral("NOME"), data::FieldType::String, 70);
            paciente.addField(QStringLiteral("DATANASCIMENTO"), data::FieldType::Date);
            paciente.addField(QStringLiteral("MAE"), data::FieldType::String, 70);
            paciente.addField(QStringLiteral("NCARTAO"), data::FieldType::String, 15);
            paciente.addField(QStringLiteral("NUMERO_FILHOS"), data::FieldType::Integer);
            paciente.createDataSet();
            paciente.appendRecord({QStringLiteral("MARIA"), QDate(1980, 5, 1), QStringLiteral("ANA"),
                                   QStringLiteral("898001160370009"), 0});
            paciente.edit();
            for (const QString &vazio : c.vazios) {
                if (vazio.endsWith(QLatin1Char('=')))
                    paciente.fieldByName(vazio.chopped(1))->setValue(QStringLiteral(""));
                else
                    paciente.fieldByName(vazio)->clear();
            }
        });
        NaSessao([&] { aceito = VerificaObrigatorios(paciente, QString::fromLatin1(c.coluna)); });
        for (const QString &resposta : c.respostas)
            ASSERT_TRUE(user->answer(resposta)) << c.coluna << " " << c.vazios.join(',').toStdString();
        const QStringList caixas = user->messages().mid(antes);
        for (qsizetype i = c.respostas.size(); i < caixas.size(); ++i)
            EXPECT_TRUE(user->answer(QStringLiteral("OK")));
        EXPECT_EQ(aceito, c.aceito) << c.coluna << " " << c.vazios.join(',').toStdString();
        EXPECT_EQ(caixas, c.caixas) << c.coluna << " " << c.vazios.join(',').toStdString();
        NaSessao([&] { paciente.close(); });
    }
}

} // namespace
} // namespace dmtest
