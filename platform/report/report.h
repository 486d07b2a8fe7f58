#pragma once
// A screen's report: its current template, the main pipeline its code set, and its hooks. Loading a
// stored layout replaces the template but keeps the main pipeline and the hooks, so a user's layout
// prints the screen's data with the screen's handlers. A failed load leaves the current template as
// it was, so the caller can go on with its built-in one. Owned by the screen; one thread at a time.
#include "platform/report/hooks.h"
#include "platform/report/pdf_output.h"
#include "platform/report/template.h"

class QIODevice;

namespace report {

class Report {
public:
    Report() = default;
    explicit Report(Template tmpl) : template_(std::move(tmpl)) {}

    const Template &layout() const { return template_; }
    Template &layout() { return template_; }
    void setLayout(Template tmpl);

    // Throw TemplateError and keep the current template when the input is not a readable template.
    void loadLayout(QIODevice &in);
    void loadLayoutBlob(const QByteArray &blob);
    void loadLayoutFile(const QString &path);
    QByteArray layoutBlob() const;
    void saveLayoutFile(const QString &path) const;

    // The pipeline that drives the detail band; empty: the one the template names.
    void setMainPipeline(const QString &name);
    QString mainPipeline() const { return template_.body.pipeline; }

    Hooks &hooks() { return hooks_; }
    const Hooks &hooks() const { return hooks_; }

    PrintResult printToPdf(const PipelineRegistry &pipelines, const QString &path, const PrintOptions &options = {});

private:
    Template template_;
    QString mainPipeline_;
    Hooks hooks_;
};

} // namespace report
