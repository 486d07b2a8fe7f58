/*
 * Encodes text as a bar code with zint and returns the total width with the position and width of
 * the bars, or throws DataError with zint's message when the text does not suit the symbology.
 */
#include "platform/report/bar_code.h"

#include "platform/report/error.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

int zintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Code128: return BARCODE_CODE128;
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::Interleaved2of5: return BARCODE_C25INTER;
    }
    return BARCODE_CODE39;
}

} // namespace

BarPattern encodeBarCode(Symbology symbology, const QString &text)
{
    if (text.isEmpty())
        throw DataError(QStringLiteral("Código de barras sem conteúdo."));
    // The deleter also runs when a throw below leaves the function, after errtxt has been copied
    // into the message.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        throw DataError(QStringLiteral("Não foi possível criar o código de barras."));
    symbol->symbology = zintSymbology(symbology);
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray utf8 = text.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    // Codes below ZINT_ERROR are success or warnings, which still leave a usable symbol; from
    // ZINT_ERROR up there is nothing to lay out.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0)
        throw DataError(
            QStringLiteral("Código de barras \"%1\" inválido: %2").arg(text, QString::fromUtf8(symbol->errtxt)));
    BarPattern pattern;
    pattern.width = symbol->vector->width;
    // The rectangles belong to the symbol and go with it on return, so their numbers are copied
    // out.
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        pattern.bars.push_back({r->x, r->width});
    return pattern;
}

} // namespace report
