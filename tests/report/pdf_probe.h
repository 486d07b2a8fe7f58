#pragma once
// Reads back a printed PDF through poppler's command-line tools, as a user's viewer would see it.

#include "tests/support/qstring_printer.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace report_test {

// A QGuiApplication on the offscreen platform, created once for the test binary (text measuring needs it).
void ensureGuiApplication();

struct Word {
    QString text;
    int page;                   // 1-based
    double x, y, right, bottom; // mm from the page's top-left
};

QString pdfText(const QString &path); // pdftotext -layout
std::vector<Word> pdfWords(const QString &path);
const Word *findWord(const std::vector<Word> &words, const QString &text, int occurrence = 0);
QMap<QString, QString> pdfInfo(const QString &path);
QString pdfFonts(const QString &path);
int pdfImageCount(const QString &path);
// "WIDTHxHEIGHT" of every image drawn, in page order.
QStringList pdfImageSizes(const QString &path);

} // namespace report_test

#include <ostream>
