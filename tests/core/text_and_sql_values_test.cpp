/*
 * Pins the text helpers and the writing of SQL literals to exact pairs of input and output. The
 * text helpers clean, cut, join or parse strings and fall back to an empty text or zero when
 * nothing usable is found. ValorSQL picks the format from a type name and gives a literal, the
 * word Null, or an empty text for a type name it doesn't know. No state is shared between the
 * tests.
 */
#include "core/routines/u_texto.h"
#include "core/data/u_valores_sql.h"
#include "platform/web/inputs.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

TEST(Texto, CleansTrimsAndPicksPartsOfTexts)
{
    EXPECT_EQ(RemoveAcentos(QStringLiteral("  Atenção Médica  ")), QStringLiteral("Atencao Medica"));
    // Only some letters are mapped: Ÿ comes back unchanged.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("ÁÉÍÓÚ àèìòù ÇçÑñ Ÿ")), QStringLiteral("AEIOU aeiou CcNn Ÿ"));
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("Maria da Silva")), QStringLiteral("Maria"));
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("Maria")), QStringLiteral("Maria"));
    // The superscript two is dropped, so a character merely classed as numeric is not enough to be
    // kept.
    EXPECT_EQ(ApenasNumeros(QStringLiteral("529.982.247-25 ²")), QStringLiteral("52998224725"));
    EXPECT_EQ(ApenasDigitos(QStringLiteral("(11) 9876-5432")), QStringLiteral("1198765432"));
    EXPECT_EQ(TextoAposBarra(QStringLiteral("a/b/c.pdf")), QStringLiteral("c.pdf"));
    EXPECT_EQ(TextoAposBarra(QStringLiteral("c.pdf")), QStringLiteral("c.pdf"));
    // Each break character becomes its own space, so "\r\n" between the lines leaves two, and the
    // ends are trimmed.
    EXPECT_EQ(QuebrasParaEspaco(QStringLiteral("\r\n linha 1\r\nlinha 2\n")), QStringLiteral("linha 1  linha 2"));
    // A blank first text counts as empty, so no leading comma is written.
    EXPECT_EQ(AcrescentaTexto(QStringLiteral("  "), QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(AcrescentaTexto(QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("A,B"));
    web::Edit edit;
    AcrescentaTexto(edit, QStringLiteral("A"));
    AcrescentaTexto(edit, QStringLiteral("B"));
    EXPECT_EQ(edit.text(), QStringLiteral("A,B"));
    EXPECT_EQ(BoolParaTexto(true), QStringLiteral("TRUE"));
    EXPECT_EQ(BoolParaTexto(false), QStringLiteral("FALSE"));
}

TEST(Texto, AlinhaCutsOrPads)
{
    // The last argument picks the side: true pads on the left, false on the right.
    EXPECT_EQ(Alinha(QStringLiteral("12"), QStringLiteral("0"), 5, true), QStringLiteral("00012"));
    EXPECT_EQ(Alinha(QStringLiteral(" 12 "), QStringLiteral("."), 5, false), QStringLiteral("12..."));
    EXPECT_EQ(Alinha(QStringLiteral("123456"), QStringLiteral("0"), 4, true), QStringLiteral("1234"));
    // Text that is too long is cut from the left end untrimmed, so the two leading spaces use up
    // two of the four places. Only the padded case above drops the outer spaces.
    EXPECT_EQ(Alinha(QStringLiteral("  123456"), QStringLiteral("0"), 4, true), QStringLiteral("  12"));
    EXPECT_EQ(Alinha(QStringLiteral("123"), QStringLiteral("0"), 3, true), QStringLiteral("123"));
}

TEST(Texto, ValorInteiroIsZeroForAnythingButAWholeNumber)
{
    // Outer spaces are accepted, but a fraction, trailing letters or a number beyond 32 bits gives
    // 0 rather than a partial value.
    struct {
        const char *texto;
        int valor;
    } casos[] = {
        {" 42 ", 42}, {"-7", -7}, {"", 0}, {"4.2", 0}, {"12a", 0}, {"99999999999", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorInteiro(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(Texto, ValorRespostaCEPReadsOneItemOfTheAnswer)
{
    const QString resposta = QStringLiteral("cep:01001000|logradouro:Praça da Sé|bairro:Sé|ibge:3550308");
    // Items are counted from 1, and the value is what follows the colon, in capitals and without
    // accents.
    EXPECT_EQ(ValorRespostaCEP(1, resposta), QStringLiteral("01001000"));
    EXPECT_EQ(ValorRespostaCEP(2, resposta), QStringLiteral("PRACA DA SE"));
    EXPECT_EQ(ValorRespostaCEP(3, resposta), QStringLiteral("SE"));
    EXPECT_EQ(ValorRespostaCEP(4, resposta), QString()); // the last item has no closing "|"
    EXPECT_EQ(ValorRespostaCEP(4, resposta + QLatin1Char('|')), QStringLiteral("3550308"));
    EXPECT_EQ(ValorRespostaCEP(3, QStringLiteral("erro:true")), QString());
    EXPECT_EQ(ValorRespostaCEP(3, QStringLiteral("cep:01001000|")), QString());
    EXPECT_EQ(ValorRespostaCEP(5, resposta), QString());
}

TEST(ValorSQL, WritesLiteralsByTypeName)
{
    // ponto chooses a point or a comma for decimals, and zero asks for "0" in place of Null on an
    // empty number. The "-PK" suffix and text types still give Null. DOUBLE writes five decimals
    // unless the value is whole, while FLOAT2 to FLOAT4 keep theirs: 2 as FLOAT4 is "2,0000". The
    // large INT64 is 2^53 + 1, which a double can't hold exactly. Dates given as text are read day
    // first and written month first.
    struct {
        const char *tipo;
        QVariant valor;
        bool ponto;
        bool zero;
        const char *sql;
    } casos[] = {
        {"DOUBLE", 2.5, true, false, "2.50000"},
        {"DOUBLE", 2.5, false, false, "2,50000"},
        {"DOUBLE", -2.5, true, false, "-2.50000"}, // a negative fraction keeps its decimals
        {"DOUBLE", 3.0, true, false, "3"},
        {"INT64", QVariant(qint64(9007199254740993)), true, false, "9007199254740993"},
        {"INT64", QVariant(), true, true, "0"},
        {"INT64-PK", QVariant(), true, true, "Null"},
        {"INT64", QVariant(), true, false, "Null"},
        {"VARYING", QString(), true, true, "Null"},
        {"FLOAT2", 1.239, true, false, "1.24"},
        {"FLOAT3", QStringLiteral("1,5"), true, false, "1.500"},
        {"FLOAT4", 2, false, false, "2,0000"},
        {"SHORT", 7.0, true, false, "7"},
        {"VARYING", QStringLiteral("O'HARA"), true, false, "'O''HARA'"},
        {"BLOB", QStringLiteral("a\r\nb"), true, false, "'a\r\nb'"},
        {"DATE", QDate(2024, 4, 9), true, false, "'04/09/2024'"},
        {"TIMESTAMP", QDateTime(QDate(2024, 4, 9), QTime(8, 5, 3)), true, false, "'04/09/2024 08:05:03'"},
        {"TIME", QStringLiteral("09/04/2024 08:05:03"), true, false, "'08:05:03'"},
        {"DATE", QStringLiteral("09/04/2024"), true, false, "'04/09/2024'"},
        {"DATE", QStringLiteral("not a date"), true, false, "Null"},
        {"GUID", 1, true, false, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorSQL(QString::fromUtf8(c.tipo), c.valor, c.ponto, false, c.zero), QString::fromUtf8(c.sql))
            << c.tipo << " " << c.valor.toString().toStdString();
    // With the fourth argument true, breaks turn into spaces and the ends are trimmed; the next
    // check shows the break kept when it is false.
    EXPECT_EQ(ValorSQL(QStringLiteral("TEXT"), QStringLiteral(" a\r\nb "), true, true, false),
              QStringLiteral("'a  b'"));
    EXPECT_EQ(ValorSQL(QStringLiteral("TEXT"), QStringLiteral("a\nb"), true, false, false), QStringLiteral("'a\nb'"));
}

TEST(ValorSQL, VarianteNaoVaziaTurnsBlankIntoNull)
{
    EXPECT_TRUE(VarianteNaoVazia(QStringLiteral("   ")).isNull());
    EXPECT_TRUE(VarianteNaoVazia(QVariant()).isNull());
    EXPECT_EQ(VarianteNaoVazia(QStringLiteral(" x ")), QVariant(QStringLiteral(" x ")));
    // Zero is a value, not a blank, so it must survive.
    EXPECT_EQ(VarianteNaoVazia(0), QVariant(0));
}

} // namespace
