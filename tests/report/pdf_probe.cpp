/*
 * Runs poppler's command-line tools on a PDF and turns their standard output into text, positioned
 * words, document properties, fonts and image sizes that tests can compare. The public functions
 * that read a PDF go through run, which starts one process and blocks until it ends or a minute
 * passes. Separately, ensureGuiApplication sets up the Qt application that printing needs.
 */
#include "pdf_probe.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

namespace report_test {

void ensureGuiApplication()
{
    // Qt allows one application object per process, so later calls must not create another.
    if (QGuiApplication::instance())
        return;
    // Qt reads this variable while the application object is being constructed, so it has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they must outlive this call; hence the
    // statics.
    static int argc = 1;
    static char name[] = "report_tests";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

static QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

std::vector<Word> pdfWords(const QString &path)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<Word> words;
    // Matching page tags together with words, in document order, lets the loop count pages as it
    // goes and give each word its page.
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    // PDF coordinates are in points, 72 to the inch: a word at 72 pt comes out at 25.4 mm.
    constexpr double mmPerPt = 25.4 / 72;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back({text, page, m.captured(1).toDouble() * mmPerPt, m.captured(2).toDouble() * mmPerPt,
                         m.captured(3).toDouble() * mmPerPt, m.captured(4).toDouble() * mmPerPt});
    }
    return words;
}

const Word *findWord(const std::vector<Word> &words, const QString &text, int occurrence)
{
    // occurrence counts from 0 and drops only on a matching text, since && skips the decrement
    // otherwise. The result points into words, so it is valid only while that vector is alive and
    // unchanged.
    for (const Word &w : words)
        if (w.text == text && occurrence-- == 0)
            return &w;
    return nullptr;
}

QMap<QString, QString> pdfInfo(const QString &path)
{
    QMap<QString, QString> info;
    for (const QString &line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Splitting at the first colon keeps values that contain colons, such as times, whole.
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

QString pdfFonts(const QString &path)
{
    return run(QStringLiteral("pdffonts"), {path});
}

QStringList pdfImageSizes(const QString &path)
{
    QStringList sizes;
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column names and a rule; in the rows after them, columns 3 and 4
    // are width and height.
    for (const QString &line : lines.mid(2)) {
        const QStringList cols = line.simplified().split(QLatin1Char(' '));
        if (cols.size() > 4)
            sizes << cols[3] + QLatin1Char('x') + cols[4];
    }
    return sizes;
}

int pdfImageCount(const QString &path)
{
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With no output at all the subtraction would give -2, so the count is held at 0.
    return std::max(0, int(lines.size()) - 2);
}

} // namespace report_test
