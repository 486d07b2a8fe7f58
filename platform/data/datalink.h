#pragma once
// data::DataLink: how a data-aware control follows a dataset.
//
// A link registers with DataSet::addLink and is told, on the dataset's thread, about every
// change a control must show. While controls are disabled (disableControls) nothing is sent;
// enableControls sends one dataChanged(). The dataset does not own its links; a link must
// remove itself (removeLink) before it is destroyed, and a dataset tells its links
// dataSetDestroyed() when it goes first.
namespace data {

class DataSet;
class Field;

class DataLink {
public:
    virtual ~DataLink() = default;
    // Opened, closed, refilled, filtered, re-sorted: everything may have changed.
    virtual void dataChanged(DataSet &) {}
    // The cursor moved to another row.
    virtual void recordMoved(DataSet &) {}
    // A field of the current row was assigned (nullptr: the whole row, e.g. after cancel).
    virtual void recordChanged(DataSet &, Field *) {}
    // Browse/edit/insert/inactive changed.
    virtual void stateChanged(DataSet &) {}
    virtual void dataSetDestroyed(DataSet &) {}
};

} // namespace data
