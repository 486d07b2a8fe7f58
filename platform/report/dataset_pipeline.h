#pragma once
// A pipeline over a dataset of the data layer: the screens' client datasets and the shared ones of the
// main data module print through this. The print moves the dataset's cursor, as browsing would; the
// dataset stays the caller's.
#include "platform/report/pipeline.h"

namespace data {
class DataSet;
}

namespace report {

class DataSetPipeline : public Pipeline {
public:
    explicit DataSetPipeline(data::DataSet& dataSet) : dataSet_(dataSet) {}

    int fieldCount() const override;
    QString fieldName(int index) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    // Null for SQL NULL; exact decimals (NUMERIC columns) as double, the type calcs and formats take.
    QVariant value(int index) const override;

private:
    data::DataSet& dataSet_;
};

}  // namespace report
