// The cipher's hex form arrives from outside (the portal's user parameter): each input,
// read as UTF-8, is deciphered directly and through the property setter.
//
// Findings: any crash or sanitizer report; an error other than the invalid-hex one; a
// deciphered text that does not encipher back to the same digits (upper case, an odd
// last character dropped); a refused value that changed the properties.

#include "core/routines/ECripto.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char *what, const QString &input)
{
    std::fprintf(stderr, "FINDING: %s: %s\n", what, qPrintable(input.left(200)));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString hex = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TEvCriptografa cripto(QStringLiteral("chave-de-teste-do-fuzz"));
    try {
        const QString text = cripto.CriptoHexToText(hex);
        if (cripto.TextToCriptoHex(text) != hex.left(hex.size() / 2 * 2).toUpper())
            finding("deciphered text does not encipher back", hex);
    } catch (const ECriptografia &e) {
        if (e.motivo() != ECriptografia::Motivo::HexInvalido)
            finding("unexpected cipher error", hex);
    }

    cripto.setText(QStringLiteral("estado anterior"));
    const QString before = cripto.CriptoHex();
    try {
        cripto.setCriptoHex(hex);
        if (cripto.CriptoHex() != hex)
            finding("the hex property does not hold the value set", hex);
    } catch (const ECriptografia &) {
        if (cripto.Text() != QStringLiteral("estado anterior") || cripto.CriptoHex() != before)
            finding("a refused value changed the properties", hex);
    }
    return 0;
}
