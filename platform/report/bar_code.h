#pragma once
// Bar code symbols through the zint library. The result is the bar pattern only; the engine scales it
// into the component's frame and prints the human-readable text with the template's font.
#include "platform/report/template.h"

#include <vector>

namespace report {

struct BarPattern {
    struct Bar {
        double x;     // modules from the left
        double width; // modules
    };
    std::vector<Bar> bars;
    double width = 0; // modules, whole symbol
};

// Encodes `text`; text the symbology cannot hold (a Code 39 with "ç", an EAN-13 with letters) is a
// DataError carrying the library's reason.
BarPattern encodeBarCode(Symbology symbology, const QString &text);

} // namespace report
