// Code lookups as the registers use them: a code typed into a field fills the description
// fields of the row, or is refused with its message; a code typed into a search edit shows
// its description; combos filled with descriptions and codes.

#include "tela_de_teste.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

namespace dmtest {
namespace {

class Lookups : public TelaDeTeste {};

// Each case types into one edit of the screen, after the cases before it; the focus is on
// the postal-code edit before each, so a refused code of focus flag "N" is seen moving it.
TEST_F(Lookups, ATypedCodeFillsItsRowOrIsRefusedWithItsMessage)
{
    Executa(QStringLiteral("INSERT INTO COMUNIDADE_TRAD (CD_COMUNIT, DE_COMUNIT) VALUES (7, 'QUILOMBOLAS')"));
    struct Caso {
        const char *edit;
        const char *digitado;
        Valores esperado;
        QStringList mensagens;
        bool focaOCampo;
    };
    const QString nulo = QStringLiteral("<null>");
    const Caso casos[] = {
        {"dbeCD_MUNICIPIO",
         "3509502",
         {{"CD_MUNICIPIO", "3509502"}, {"MUNICIPIO", "CAMPINAS"}, {"UF", "SP"}},
         {},
         false},
        // erased: the descriptions go, without a message
        {"dbeCD_MUNICIPIO", "", {{"CD_MUNICIPIO", nulo}, {"MUNICIPIO", nulo}, {"UF", nulo}}, {}, false},
        {"dbeCD_MUNICIPIO", "3550308", {{"MUNICIPIO", "SAO PAULO"}, {"UF", "SP"}}, {}, false},
        // unknown: the code itself goes too, the message shows once, the focus stays ("S")
        {"dbeCD_MUNICIPIO",
         "9999999",
         {{"CD_MUNICIPIO", nulo}, {"MUNICIPIO", nulo}, {"UF", nulo}},
         {"Município não encontrado!"},
         false},
        // an apostrophe is part of the code looked up, not of the statement
        {"dbeCD_MUNICIPIO",
         "35'0308",
         {{"CD_MUNICIPIO", nulo}, {"MUNICIPIO", nulo}},
         {"Município não encontrado!"},
         false},
        {"dbeMUNNASCTO", "3550308", {{"NATURALIDADE", "SAO PAULO"}, {"NATURALIDADE_UF", "SP"}}, {}, false},
        {"dbeCD_NACIONALIDADE", "045", {{"NACIONALIDADE", "PORTUGUES"}, {"PAIS", "PORTUGAL"}}, {}, false},
        // focus flag "N": the refused field takes the focus
        {"dbeCD_NACIONALIDADE",
         "999",
         {{"CD_NACIONALIDADE", nulo}, {"NACIONALIDADE", nulo}, {"PAIS", nulo}},
         {"Código da nacionalidade não encontrado!"},
         true},
        // one column read twice into two fields
        {"dbeCD_CBO_PROFISSAO", "223505", {{"DE_CBO", "ENFERMEIRO"}, {"PROFISSAO", "ENFERMEIRO"}}, {}, false},
        // the field's own value, under another name, looked up as text
        {"dbeCD_UNIDADE_ORIGEM", "2", {{"NOMEFANTASIA", "HOSPITAL MUNICIPAL"}}, {}, false},
        // an integer key
        {"dbeESUS_CD_COMUNIT", "7", {{"DE_COMUNIT", "QUILOMBOLAS"}}, {}, false},
        {"dbeESUS_CD_COMUNIT",
         "8",
         {{"ESUS_CD_COMUNIT", nulo}, {"DE_COMUNIT", nulo}},
         {"Código de Comunidade Tradicional do Paciente!"},
         true},
        // a neighbourhood fills its municipality, whose own lookup fills the name
        {"dbeCD_BAIRRO",
         "00003",
         {{"BAIRRO", "TAQUARAL"}, {"CD_MUNICIPIO", "3509502"}, {"MUNICIPIO", "CAMPINAS"}},
         {},
         false},
    };
    for (const Caso &c : casos) {
        const QString edit = QString::fromLatin1(c.edit);
        FocaCep();
        ASSERT_TRUE(user->type(edit, QString::fromUtf8(c.digitado))) << c.edit << " " << c.digitado;
        const Valores linha = Linha();
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            EXPECT_EQ(linha.value(it.key()), it.value())
                << c.edit << " " << c.digitado << ": " << it.key().toStdString();
        EXPECT_EQ(NovasMensagens(), c.mensagens) << c.edit << " " << c.digitado;
        EXPECT_EQ(user->focused(), c.focaOCampo ? edit : QStringLiteral("dbeCEP")) << c.edit << " " << c.digitado;
    }
}

// The typed integer of an "I" key that is not a number is refused as any typed number is.
TEST_F(Lookups, AnIntegerKeyThatIsNotANumberIsRefused)
{
    bool recusado = false;
    NaSessao([&] {
        data::ClientDataSet cds;
        cds.addField(QStringLiteral("CD_PROF"), data::FieldType::String, 10);
        cds.addField(QStringLiteral("NM_PROF"), data::FieldType::String, 60);
        cds.createDataSet();
        cds.append();
        cds.fieldByName(QStringLiteral("CD_PROF"))->setValue(QStringLiteral("X1"));
        try {
            ValidaCodigo(QStringLiteral("EX_PROFISSIONAIS"), QStringLiteral("CD_PROF"), QStringLiteral("NM_PROF"),
                         QStringLiteral("NM_PROF"), QStringLiteral("?"), QStringLiteral("I"),
                         *cds.fieldByName(QStringLiteral("CD_PROF")), QStringLiteral("N"));
        } catch (const data::Error &e) {
            recusado = e.isConversionError();
        }
    });
    EXPECT_TRUE(recusado);
    EXPECT_TRUE(NovasMensagens().isEmpty());
}

// Names that are not plain identifiers never reach a statement.
TEST_F(Lookups, TableAndColumnNamesMustBeIdentifiers)
{
    const char *tabelas[] = {"CADMUN WHERE 1=1 --", "CADMUN;DROP", "\"CADMUN\"", "A.B.C"};
    for (const char *tabela : tabelas) {
        bool recusado = false;
        NaSessao([&] {
            data::ClientDataSet cds;
            cds.addField(QStringLiteral("CD_MUNICIPIO"), data::FieldType::String, 7);
            cds.addField(QStringLiteral("MUNICIPIO"), data::FieldType::String, 40);
            cds.createDataSet();
            cds.append();
            cds.fieldByName(QStringLiteral("CD_MUNICIPIO"))->setValue(QStringLiteral("3509502"));
            try {
                ValidaCodigo(QString::fromLatin1(tabela), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("MUNICIPIO"),
                             QStringLiteral("MUNICIPIO"), QStringLiteral("?"), QStringLiteral("S"),
                             *cds.fieldByName(QStringLiteral("CD_MUNICIPIO")), QStringLiteral("S"));
            } catch (const data::Error &e) {
                recusado = e.message().startsWith(QStringLiteral("Nome inválido"));
            }
        });
        EXPECT_TRUE(recusado) << tabela;
    }
}

TEST_F(Lookups, ASearchEditShowsTheDescriptionOfItsCode)
{
    struct Caso {
        const char *codigo;
        const char *mensagem;
        const char *codigoDepois;
        const char *descricaoDepois;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"00002", "Bairro não encontrado!", "00002", "CAMBUI", {}},
        {"  ", "Bairro não encontrado!", "  ", "", {}},
        {"00099", "Bairro não encontrado!", "", "", {"Bairro não encontrado!"}},
        {"00099", " ", "", "", {}}, // a blank message is not shown
    };
    for (const Caso &c : casos) {
        QString codigo, descricao;
        NaSessao([&] {
            web::Edit edCodigo, edDescricao;
            edCodigo.setText(QString::fromLatin1(c.codigo));
            edDescricao.setText(QStringLiteral("ANTES"));
            BuscaDescricao(QStringLiteral("REGIAO"), QStringLiteral("CD_BAIRRO"), QStringLiteral("DESCRICAO"), edCodigo,
                           &edDescricao, QString::fromUtf8(c.mensagem));
            codigo = edCodigo.text();
            descricao = edDescricao.text();
        });
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigoDepois)) << c.codigo;
        EXPECT_EQ(descricao, QString::fromLatin1(c.descricaoDepois)) << c.codigo;
        EXPECT_EQ(NovasMensagens(), c.mensagens) << c.codigo;
    }
}

TEST_F(Lookups, ACombosItemsCarryTheCodesWithTodosFirst)
{
    struct Caso {
        bool limpa, todos;
        QStringList itens;
        QList<int> codigos;
    };
    const Caso casos[] = {
        {true, true, {"Todos", "CAMPINAS", "RIBEIRAO PRETO", "SAO PAULO"}, {0, 3509502, 3543402, 3550308}},
        {true, false, {"CAMPINAS", "RIBEIRAO PRETO", "SAO PAULO"}, {3509502, 3543402, 3550308}},
        {false, false, {"ANTIGO", "CAMPINAS", "RIBEIRAO PRETO", "SAO PAULO"}, {-1, 3509502, 3543402, 3550308}},
    };
    for (const Caso &c : casos) {
        QStringList itens;
        QList<int> codigos;
        int escolhido = -2;
        bool fechado = false;
        NaSessao([&] {
            web::ComboBox combo;
            combo.addItem(QStringLiteral("ANTIGO"), -1);
            data::ClientDataSet &dados = *dm()->cdsAux;
            CarregaComboSQL(combo, dados,
                            QStringLiteral("SELECT CD_MUNICIPIO, MUNICIPIO FROM CADMUN ORDER BY MUNICIPIO"),
                            QStringLiteral("CD_MUNICIPIO"), QStringLiteral("MUNICIPIO"), c.limpa, c.todos);
            itens = combo.items();
            for (int i = 0; i < itens.size(); ++i)
                codigos << combo.itemData(i).toInt();
            escolhido = combo.itemIndex();
            fechado = !dados.isActive();
        });
        EXPECT_EQ(itens, c.itens);
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(escolhido, 0);
        EXPECT_TRUE(fechado);
    }
}

} // namespace
} // namespace dmtest
