#pragma once
// The engine benchmark's listing, shared with the print-road benchmark: 10,000 patients
// grouped by city and neighbourhood (about 250 pages) and the template that lists them
// (main pipeline "ppRel").
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace benchlisting {

QByteArray templateXml();
QStringList fieldNames();
// Row i of the listing, in the order of fieldNames().
QVariantList row(int i);
constexpr int kRows = 10000;

} // namespace benchlisting
