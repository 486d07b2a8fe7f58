#pragma once
// A pipeline over a dataset of the data layer: the screens' client datasets and the shared ones of the
// main data module print through this. While a print walks the rows the dataset's controls stay still
// (a grid on the screen does not follow every row to the browser); afterwards the cursor is back on the
// row it was on. The dataset stays the caller's.
#include "platform/data/dataset.h"
#include "platform/report/pipeline.h"

namespace report {

class DataSetPipeline : public Pipeline {
public:
    explicit DataSetPipeline(data::DataSet &dataSet) : dataSet_(dataSet) {}

    data::DataSet &dataSet() const { return dataSet_; }

    int fieldCount() const override;
    QString fieldName(int index) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    // Null for SQL NULL; exact decimals (NUMERIC columns) as double, the type calcs and formats take.
    QVariant value(int index) const override;
    void beginPrint() override;
    void endPrint() override;

private:
    data::DataSet &dataSet_;
    data::Bookmark mark_;
    bool controlsDisabled_ = false;
};

} // namespace report
