#include "platform/report/pipeline.h"

#include "platform/report/error.h"

namespace report {

int Pipeline::fieldIndex(const QString &name) const
{
    const int count = fieldCount();
    for (int i = 0; i < count; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void PipelineRegistry::add(const QString &name, Pipeline &pipeline)
{
    pipelines_.insert(name.toUpper(), &pipeline);
}

void PipelineRegistry::addShared(const PipelineRegistry &shared)
{
    for (auto it = shared.pipelines_.cbegin(); it != shared.pipelines_.cend(); ++it)
        if (!pipelines_.contains(it.key()))
            pipelines_.insert(it.key(), it.value());
}

Pipeline *PipelineRegistry::find(const QString &name) const
{
    return pipelines_.value(name.toUpper(), nullptr);
}

Pipeline &PipelineRegistry::get(const QString &name) const
{
    if (Pipeline *p = find(name))
        return *p;
    if (name.isEmpty())
        throw BindingError(QStringLiteral("O relatório não tem pipeline de dados principal."));
    throw BindingError(QStringLiteral("Pipeline de dados \"%1\" não encontrado.").arg(name));
}

} // namespace report
