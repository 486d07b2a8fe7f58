/*
 * Checks the validators of Brazilian document numbers against tables of good and bad input. The
 * plain functions ValidaCPF, ValidaPIS and ValidaCNS are run through confere and expect bare
 * digits, while the checker classes for CPF and CNPJ accept typed text with separators and treat
 * an empty field as valid. The last test covers the number a checker stores and the validity that
 * follows from it.
 */
#include "core/EChkCNPJ.h"
#include "core/EChkCPF.h"
#include "core/u_documentos.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *numero;
    bool valido;
};

// Takes any validator with this signature. The text is decoded as UTF-8 so that full-width digits
// arrive as real characters, and the number is printed to identify a failing row.
void confere(bool (*valida)(const QString &), std::initializer_list<Caso> casos)
{
    for (const Caso &c : casos)
        EXPECT_EQ(valida(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// For 529982247 the weights 10 down to 2 give 295, which leaves 9 over 11, so the first digit is
// 11 - 9 = 2. Weights 11 down to 2 over ten digits give 347, remainder 6, so the second is 5.
TEST(ValidaCPF, ChecksBothDigitsOfDigitOnlyNumbers)
{
    confere(ValidaCPF, {
        {"52998224725", true},
        {"11144477735", true},
        {"00000000191", true},
        {"52998224726", false},      // second digit wrong
        {"52998224715", false},      // first digit wrong
        {"11111111111", false},      // equal digits, even with right check digits
        {"11111111100", false},      // first nine equal
        {"529.982.247-25", false},   // callers pass digits only
        {"5299822472", false},       // ten digits
        {"", false},
        {"52998224A25", false},
        {"529982247AB", false},
        {"５２９９８２２４７２５", false}, // full-width digits are not digits here
    });
}

TEST(ValidaPIS, ChecksTheDigitAndAnswersInvalidForNonDigits)
{
    confere(ValidaPIS, {
        {"12034567899", true},
        {"17012345673", true},
        {"10000000105", true},
        {"12034567898", false},
        {"1203456789", false},       // ten digits
        {"1203456789 ", false},      // blank eleventh character
        {"", false},
        {"           ", false},
        {"1203456789X", false},      // never an exception
        {"12O34567899", false},
    });
}

// Weights run from 15 down to 1 and the sum must divide by 11: 700000000000005 gives 7 * 15 + 5 =
// 110. Fifteen zeros would also divide, hence their own row.
TEST(ValidaCNS, ChecksTheWeightedSumOfFifteenDigits)
{
    confere(ValidaCNS, {
        {"700000000000005", true},
        {"180000000000005", true},
        {"898001221002009", true},
        {"898001221002008", false},
        {"000000000000000", false},
        {"0000000000000000", true},  // the all-zero test compares the whole text
        {"70000000000000", false},   // fourteen digits
        {"7000000000000O5", false},
        {"", false},
    });
}

TEST(TEvCheckCPF, AcceptsSeparatorsAnywhereAndRejectsLetters)
{
    TEvCheckCPF check;
    struct { const char *numero; bool valido; } casos[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"5 2 9/9_8.2-2 4 7 2 5", true},
        {"", true},                  // nothing typed
        {"___.___.___-__", true},    // an empty mask
        {"529.982.247-26", false},
        {"111.111.111-11", false},
        {"529.982.247-2", false},    // ten digits
        {"529.982.247-255", false},  // twelve digits
        {"529.982.247-25a", false},  // a letter, though the digits are right
        {"529,982,247-25", false},   // "," is not a separator
    };
    for (const auto &c : casos)
        EXPECT_EQ(check.IsValid(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// The same rules as for CPF, with fourteen digits. Ending 82 breaks the second check digit, 91 the
// first.
TEST(TEvCheckCNPJ, AcceptsSeparatorsAnywhereAndRejectsLetters)
{
    TEvCheckCNPJ check;
    struct { const char *numero; bool valido; } casos[] = {
        {"11.222.333/0001-81", true},
        {"11444777000161", true},
        {"", true},
        {"__.___.___/____-__", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-91", false},
        {"00.000.000/0000-00", false},
        {"11.222.333/0001-8", false},
        {"11.222.333/0001-81X", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(check.IsValid(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// Validity cannot be set by hand: it comes from the number, which is kept as typed, separators
// included. The CNPJ half goes from a good number to a bad one, so an old true result must not
// survive.
TEST(TEvCheckCPF, ValidFollowsTheStoredNumber)
{
    TEvCheckCPF check;
    check.setCPF(QStringLiteral("529.982.247-26"));
    EXPECT_FALSE(check.Valid());
    check.setValid(true); // writing recomputes from the number
    EXPECT_FALSE(check.Valid());
    check.setCPF(QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(check.Valid());
    EXPECT_EQ(check.CPF(), QStringLiteral("529.982.247-25"));

    TEvCheckCNPJ cnpj;
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(cnpj.Valid());
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-80"));
    EXPECT_FALSE(cnpj.Valid());
}

} // namespace
