#pragma once
// Pipelines: the rows a print reads. A template's components name a pipeline and a field; the print
// resolves those names in a PipelineRegistry that the caller fills with the screen's pipelines and the
// session's shared ones. The registry does not own its pipelines and lives for one print call or as
// long as the screen that fills it. Nothing here is shared between sessions.
#include <QHash>
#include <QString>
#include <QVariant>

namespace report {

class Pipeline {
public:
    virtual ~Pipeline() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // Index of a field, letter case ignored; -1 when there is none.
    virtual int fieldIndex(const QString &name) const;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Value of a field of the current row; a null QVariant for SQL NULL.
    virtual QVariant value(int index) const = 0;

    // Called around each pass of a print for every pipeline the template uses, also when the print
    // fails: a pipeline over a screen's dataset keeps its controls still and puts its cursor back.
    virtual void beginPrint() {}
    virtual void endPrint() {}
};

class PipelineRegistry {
public:
    // Registers a pipeline under a name (letter case ignored); a later add of the same name replaces it.
    void add(const QString &name, Pipeline &pipeline);
    // Adds every pipeline of another registry that this one does not name yet (shared pipelines).
    void addShared(const PipelineRegistry &shared);
    Pipeline *find(const QString &name) const;
    // Like find, but a missing name is a BindingError naming it.
    Pipeline &get(const QString &name) const;
    bool isEmpty() const { return pipelines_.isEmpty(); }

private:
    QHash<QString, Pipeline *> pipelines_; // key: upper-case name
};

} // namespace report
