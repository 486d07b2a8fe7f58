#pragma once
// Reading and writing templates in the engine's XML format (FORMAT.md beside this file). Anything that
// is not a complete template of a known version — another engine's stored layout, a truncated blob,
// garbage — is a TemplateError; the reader never returns half a template.
#include "platform/report/template.h"

class QIODevice;

namespace report {

Template readTemplate(QIODevice &in);
Template readTemplateBlob(const QByteArray &blob);
Template readTemplateFile(const QString &path);

void writeTemplate(const Template &tmpl, QIODevice &out);
QByteArray templateToBlob(const Template &tmpl);
// Writes through a temporary file renamed at the end, so a failed write leaves the old file as it was.
void writeTemplateFile(const Template &tmpl, const QString &path);

// A deep copy, as a screen keeps of its built-in template.
Template cloneTemplate(const Template &tmpl);

} // namespace report
