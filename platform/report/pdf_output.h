#pragma once
// Printing a template to a PDF file: lay out, paint through QPdfWriter (fonts embedded as subsets),
// set title and author. The file is written under a temporary name and renamed at the end, so a failed
// print leaves no file, not even half of one. Needs a QGuiApplication (offscreen is enough); each call
// keeps its own state, so sessions print at the same time from their own threads.
#include "platform/report/hooks.h"
#include "platform/report/layout.h"
#include "platform/report/pipeline.h"

namespace report {

struct PrintOptions {
    QString title;
    QString author;
    LayoutOptions layout;
};

struct PrintResult {
    int pageCount = 0;
    QStringList warnings; // components skipped; the print went on without them
};

PrintResult printToPdf(Template &tmpl, const PipelineRegistry &pipelines, const Hooks &hooks, const QString &path,
                       const PrintOptions &options = {});

} // namespace report
