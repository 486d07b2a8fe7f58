/*
 * Lets a print walk a dataset row by row with the dataset's own cursor, which therefore moves
 * while pages are laid out. beginPrint() remembers the row and silences the controls, and
 * endPrint() undoes both. A closed or empty dataset reads as already finished.
 */
#include "platform/report/dataset_pipeline.h"

#include "platform/data/field.h"
#include "platform/data/values.h"

namespace report {

int DataSetPipeline::fieldCount() const
{
    return dataSet_.fieldCount();
}

QString DataSetPipeline::fieldName(int index) const
{
    const data::Field *f = dataSet_.field(index);
    return f ? f->fieldName() : QString();
}

void DataSetPipeline::first()
{
    if (dataSet_.isActive())
        dataSet_.first();
}

void DataSetPipeline::next()
{
    if (dataSet_.isActive())
        dataSet_.next();
}

bool DataSetPipeline::eof() const
{
    return !dataSet_.isActive() || dataSet_.isEmpty() || dataSet_.eof();
}

QVariant DataSetPipeline::value(int index) const
{
    const data::Field *f = dataSet_.field(index);
    // A missing field or a closed dataset reads like SQL NULL, not as an error.
    if (!f || !dataSet_.isActive())
        return {};
    // Read once: a print reads every field of every row, so a listing of many columns pays
    // for each read.
    const QVariant v = f->value();
    if (data::values::isNull(v))
        return {};
    if (f->dataType() == data::FieldType::Numeric)
        return f->asFloat();
    return v;
}

void DataSetPipeline::beginPrint()
{
    mark_ = dataSet_.isActive() && !dataSet_.isEmpty() ? dataSet_.bookmark() : data::Bookmark();
    dataSet_.disableControls();
    controlsDisabled_ = true;
}

void DataSetPipeline::endPrint()
{
    // The cursor goes back while the controls are still disabled, so they see only the final row.
    if (mark_.isValid() && dataSet_.isActive() && dataSet_.bookmarkValid(mark_))
        dataSet_.gotoBookmark(mark_);
    if (controlsDisabled_)
        dataSet_.enableControls();
    controlsDisabled_ = false;
}

} // namespace report
