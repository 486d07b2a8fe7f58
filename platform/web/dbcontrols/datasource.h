#pragma once
// web::DataSource: the link between a dataset and the data-aware controls of a
// screen (the "ds" components: dsLista over cdsLista).
//
// The source is the dataset's only link; it passes every notice on to the
// controls bound to it, so a screen can point the source at another dataset and
// every bound control follows. It does not own the dataset. Controls may write
// into the dataset's current row when the source is editable: the dataset is
// open, may be modified, and is editing or the source puts it into edit by
// itself (auto edit, on by default).
//
// Lives on the session thread, like the forms and datasets it joins.

#include "platform/base/component.h"
#include "platform/base/signal.h"
#include "platform/data/datalink.h"

#include <vector>

namespace data {
class DataSet;
class Field;
} // namespace data

namespace web {

class DataSource : public base::Component, private data::DataLink {
public:
    enum class Notice { Data, Moved, Record, State };

    // A bound control; told of every notice while it is registered.
    class Client {
    public:
        virtual ~Client() = default;
        virtual void dataSourceNotice(DataSource &source, Notice notice, data::Field *field) = 0;
        // The source goes away: forget it.
        virtual void dataSourceDestroyed(DataSource &source) = 0;
    };

    // A client's registration with one source at a time: pointing it at another source
    // leaves the old one, and the link leaves its source when it goes. The client calls
    // `forget` from its dataSourceDestroyed.
    class Link {
    public:
        explicit Link(Client *client) : m_client(client) {}
        ~Link();
        Link(const Link &) = delete;
        Link &operator=(const Link &) = delete;

        DataSource *source() const { return m_source; }
        // False when `source` is the one already linked.
        bool setSource(DataSource *source);
        void forget() { m_source = nullptr; }

    private:
        Client *m_client;
        DataSource *m_source = nullptr;
    };

    DataSource() = default;
    explicit DataSource(data::DataSet *dataSet);
    ~DataSource() override;

    data::DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(data::DataSet *dataSet);

    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on);

    // Open and modifiable, and editing or able to start editing by itself.
    bool isEditable() const;
    // Puts a browsing dataset into edit (auto edit); false when it cannot be written.
    bool edit();

    void addClient(Client *client);
    void removeClient(Client *client);

    // The dataset's state changed (browse, edit, insert, closed).
    base::Signal<> &stateChanged() { return m_stateChanged; }

private:
    void dataChanged(data::DataSet &) override;
    void recordMoved(data::DataSet &) override;
    void recordChanged(data::DataSet &, data::Field *field) override;
    void stateChanged(data::DataSet &) override;
    void dataSetDestroyed(data::DataSet &) override;
    void tell(Notice notice, data::Field *field = nullptr);

    data::DataSet *m_dataSet = nullptr;
    bool m_autoEdit = true;
    std::vector<Client *> m_clients;
    base::Signal<> m_stateChanged;
};

} // namespace web
