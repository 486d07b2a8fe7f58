#pragma once
// The band engine: walks the main pipeline, breaks groups, runs hooks and calcs, and lays the bands out
// on pages. Everything it keeps lives in one call, so sessions lay out reports at the same time on
// their own threads. Errors (BindingError, DataError, NoDataError, or whatever a hook throws) leave the
// call before any output exists.
#include "platform/report/document.h"
#include "platform/report/hooks.h"
#include "platform/report/pipeline.h"
#include "platform/text/display_format.h"

class QPaintDevice;

namespace report {

struct LayoutOptions {
    text::FormatSettings formats;
    QDateTime printTime = QDateTime::currentDateTime();
};

struct LayoutResult {
    int pageCount = 0;
    QStringList warnings; // components skipped (pictures that are not pictures, bar codes that cannot be encoded)
};

// Lays the report out page by page into `sink`; only the page being filled (and a group held back to
// keep it together) is in memory. Hooks may change the template's components and bands while it
// prints (a caption hidden per row), hence the template is not const. `metricsDevice` is the device
// the pages will be painted on; text is measured against it.
LayoutResult layOut(Template &tmpl, const PipelineRegistry &pipelines, const Hooks &hooks, const LayoutOptions &options,
                    QPaintDevice *metricsDevice, const PageSink &sink);

// Whether some component prints the page count, so no page can be painted before all are laid out.
bool printsPageCount(const Template &tmpl);

} // namespace report
