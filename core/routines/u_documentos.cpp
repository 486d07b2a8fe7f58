/*
 * Checks identification numbers by recomputing their modulo 11 sums. The three validators share
 * two helpers, one turning a character into its value and one requiring a run of leading digits
 * before any arithmetic. Only ValidaCNS can also tell the user.
 */
#include "core/routines/u_documentos.h"

#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"

namespace {

// Accepts just ASCII 0 to 9, unlike QChar::isDigit, which takes digits of other scripts. The -1
// can never equal a computed check digit.
int digito(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9' ? c.unicode() - u'0' : -1;
}

// Tests the first `quantos` characters and ignores what follows; a true answer also means those
// positions exist.
bool digitos(const QString &texto, qsizetype quantos)
{
    if (texto.size() < quantos)
        return false;
    for (qsizetype i = 0; i < quantos; ++i) {
        if (digito(texto.at(i)) < 0)
            return false;
    }
    return true;
}

bool CNSConfere(const QString &numero)
{
    if (!digitos(numero, 15))
        return false;
    // A 1, thirteen zeros and a 7 sum to 15 + 7 = 22, a multiple of 11, and pass.
    int soma = 0;
    for (int i = 0; i < 15; ++i)
        soma += digito(numero.at(i)) * (15 - i);
    // The all-zero test compares the whole text, so only exactly fifteen zeros are refused.
    return soma % 11 == 0 && numero != QStringLiteral("000000000000000");
}

} // namespace

bool ValidaCNS(const QString &numero, bool mostraMensagem)
{
    const bool valido = CNSConfere(numero);
    if (!valido && mostraMensagem)
        MostraMensagemSimples(MensagemCNSInvalido, TipoMensagem::Erro);
    return valido;
}

bool ValidaCPF(const QString &numero)
{
    if (!digitos(numero, 9) || numero.size() < 11)
        return false;
    int d[9];
    bool iguais = true;
    for (int i = 0; i < 9; ++i) {
        d[i] = digito(numero.at(i));
        iguais = iguais && d[i] == d[0];
    }
    // Repeated digits need their own refusal because the arithmetic can accept them: nine 1s give
    // s1 = 54 and s2 = 65, so both check digits come out as 1.
    if (iguais)
        return false;
    int s1 = 0;
    int s2 = 0;
    for (int i = 0; i < 9; ++i) {
        s1 += d[i] * (10 - i);
        s2 += d[i] * (11 - i);
    }
    // For 123456789, s1 is 210 with remainder 1, so 10 becomes 0; s2 is 255 with remainder 2,
    // giving 9. The full number is 12345678909.
    int c1 = 11 - s1 % 11;
    if (c1 >= 10)
        c1 = 0;
    s2 += c1 * 2;
    int c2 = 11 - s2 % 11;
    if (c2 >= 10)
        c2 = 0;
    return digito(numero.at(9)) == c1 && digito(numero.at(10)) == c2;
}

bool ValidaPIS(const QString &numero)
{
    if (numero.trimmed().isEmpty() || numero.size() < 11 || numero.at(10) == u' ')
        return false;
    if (!digitos(numero, 11))
        return false;
    static const int pesos[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += digito(numero.at(i)) * pesos[i];
    // A 1 followed by nine zeros sums to 3, so the eleventh digit must be 8.
    const int resto = soma % 11;
    const int verificador = resto < 2 ? 0 : 11 - resto;
    return verificador == digito(numero.at(10));
}
