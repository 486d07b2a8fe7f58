#include "platform/report/report.h"

#include "platform/report/template_xml.h"

namespace report {

void Report::setLayout(Template tmpl)
{
    template_ = std::move(tmpl);
    if (!mainPipeline_.isEmpty())
        template_.body.pipeline = mainPipeline_;
}

void Report::loadLayout(QIODevice &in)
{
    setLayout(readTemplate(in));
}

void Report::loadLayoutBlob(const QByteArray &blob)
{
    setLayout(readTemplateBlob(blob));
}

void Report::loadLayoutFile(const QString &path)
{
    setLayout(readTemplateFile(path));
}

QByteArray Report::layoutBlob() const
{
    return templateToBlob(template_);
}

void Report::saveLayoutFile(const QString &path) const
{
    writeTemplateFile(template_, path);
}

void Report::setMainPipeline(const QString &name)
{
    mainPipeline_ = name;
    if (!name.isEmpty())
        template_.body.pipeline = name;
}

PrintResult Report::printToPdf(const PipelineRegistry &pipelines, const QString &path, const PrintOptions &options)
{
    return report::printToPdf(template_, pipelines, hooks_, path, options);
}

} // namespace report
