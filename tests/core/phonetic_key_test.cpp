#include "core/routines/u_fonetica.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nome;
    const char *armazenada;
    const char *busca;
};

// Keys already stored in NOME_FONETICO: any difference here makes rows unreachable.
const Caso casos[] = {
    {"José da Silva", "JOZESILVA", "JOZESILVA"},
    {"Maria das Graças", "MARIAGRAKAS", "MARIAGRAKA"},
    {"Luiz Antônio Queiroz", "LUISANTONIOKUEIROS", "LUISANTONIOKUEIRO"},
    {"Thereza Cristina", "TEREZACRISTINA", "TEREZACRISTINA"},
    {"Wagner Chaves", "VAGNERXAVES", "VAGNERXAVE"},
    {"Philippe", "FILIPE", "FILIPE"},
    {"Cecília", "SESILIA", "SESILIA"},
    {"Jéssica", "JEZIKA", "JEZIKA"},
    {"Geraldo Sousa", "JERALDOSOUZA", "JERALDOSOUZA"},
    {"Guilherme", "GUILERME", "GUILERME"},
    {"Yara", "IARA", "IARA"},
    {"Mattos", "MATOS", "MATO"},
    {"Isaac Newton", "IZACNEVTON", "IZACNEVTON"},
    // particles
    {"", "", ""},
    {"Maria de", "MARIA", "MARIA"},
    {"Maria d", "MARIA", "MARIA"},
    {"Ana dos", "ANA", "ANA"},
    {"Da Silva", "DASILVA", "DASILVA"},
    {"Pedro e Paulo", "PEDROPAULO", "PEDROPAULO"},
    {"Ana da da Cruz", "ANACRUS", "ANACRU"},
    // coding around the end and the wildcard
    {"Carlos 2", "KARLOS", "KARLOS"},
    {"Luiz%", "LUIS%", "LUIS%"},
    {"Souza%", "SOUZA%", "SOUZA%"},
    {"Luiz", "LUIS", "LUI"},
    {"Gilberto Phelipe", "GILBERTOFELIPE", "GILBERTOFELIPE"},
    {"Shirley", "XIRLEI", "XIRLEI"},
    {"Roc", "ROC", "RO"},
    // case and accents
    {"antônia", "ANTONIA", "ANTONIA"},
    {"ANTONIA", "ANTONIA", "ANTONIA"},
    {"çÿñ", "SIN", "SIN"},
    {"AAA", "AA", "AA"},
    {"Anna", "ANA", "ANA"},
};

TEST(Fonetica, GivesTheStoredAndSearchKeys)
{
    for (const Caso &c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(Fonetica(nome, false), QString::fromUtf8(c.armazenada)) << c.nome;
        EXPECT_EQ(Fonetica(nome, true), QString::fromUtf8(c.busca)) << c.nome;
    }
}

TEST(Fonetica, UpperCasesOneCharacterAtATime)
{
    // Upper-casing the whole text would turn ß into SS; one character at a time it stays a
    // non-ASCII character, which becomes a blank and adds nothing.
    EXPECT_EQ(Fonetica(QStringLiteral("Weiß"), false), QStringLiteral("VEI"));
    EXPECT_EQ(Fonetica(QStringLiteral("Strauß Ana"), false), QStringLiteral("STRAUANA"));
    // Other characters of code 128 and above become blanks, which still separate letters.
    EXPECT_EQ(Fonetica(QStringLiteral("Asæo"), false), QStringLiteral("ASO"));
}

TEST(Fonetica, KeepsOnlyCapitalLettersAndWildcard)
{
    const QString chave = Fonetica(QStringLiteral("D'Ávila-Souza, Mª 3º Jr. 😀 %"), false);
    for (const QChar c : chave)
        EXPECT_TRUE((c >= u'A' && c <= u'Z') || c == u'%') << chave.toStdString();
}

} // namespace
