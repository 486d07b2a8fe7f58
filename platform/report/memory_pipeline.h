#pragma once
// A pipeline over rows held in memory: fixed headers for built-in prints, test fixtures and the
// benchmark. Owns its rows.
#include "platform/report/pipeline.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace report {

class MemoryPipeline : public Pipeline {
public:
    explicit MemoryPipeline(QStringList fieldNames = {}) : fields_(std::move(fieldNames)) {}

    // Appends a row; values beyond the field count are dropped, missing ones are null.
    void append(QVariantList row);
    void clear()
    {
        rows_.clear();
        pos_ = 0;
    }
    int rowCount() const { return int(rows_.size()); }

    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int index) const override { return fields_.value(index); }
    void first() override { pos_ = 0; }
    void next() override
    {
        if (pos_ < rows_.size())
            ++pos_;
    }
    bool eof() const override { return pos_ >= rows_.size(); }
    QVariant value(int index) const override;

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    qsizetype pos_ = 0;
};

} // namespace report
