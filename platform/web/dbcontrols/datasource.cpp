/*
 * Stands between one dataset and the clients registered with it, turning each dataset callback
 * into a Notice that tell() hands to the clients in the order they were added. After Data and
 * State notices it also fires the stateChanged signal. Neither the dataset nor the clients are
 * owned: the destructor and dataSetDestroyed() cut the pointers when one side goes first.
 */
#include "platform/web/dbcontrols/datasource.h"

#include "platform/data/dataset.h"

#include <algorithm>

namespace web {

DataSource::DataSource(data::DataSet *dataSet)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->removeLink(this);
    // Works on a copy, as a client may take itself off m_clients while it is told.
    const auto clients = m_clients;
    for (Client *c : clients)
        c->dataSourceDestroyed(*this);
}

void DataSource::setDataSet(data::DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeLink(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addLink(this);
    // Also told when the dataset is now null, so bound controls can drop what they showed.
    tell(Notice::Data);
}

void DataSource::setAutoEdit(bool on)
{
    if (m_autoEdit == on)
        return;
    m_autoEdit = on;
    tell(Notice::State);
}

bool DataSource::isEditable() const
{
    if (!m_dataSet || !m_dataSet->isActive() || !m_dataSet->canModify())
        return false;
    return m_dataSet->isEditing() || m_autoEdit;
}

bool DataSource::edit()
{
    if (!isEditable())
        return false;
    if (!m_dataSet->isEditing()) {
        // An empty dataset has no row to change: a control's value starts a new one.
        if (m_dataSet->isEmpty())
            m_dataSet->append();
        else
            m_dataSet->edit();
    }
    // Asks the dataset again instead of assuming that append() or edit() took effect.
    return m_dataSet->isEditing();
}

void DataSource::addClient(Client *client)
{
    // A second registration is ignored, so a client gets each notice once.
    if (std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end())
        m_clients.push_back(client);
}

void DataSource::removeClient(Client *client)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

DataSource::Link::~Link()
{
    if (m_source)
        m_source->removeClient(m_client);
}

bool DataSource::Link::setSource(DataSource *source)
{
    if (m_source == source)
        return false;
    if (m_source)
        m_source->removeClient(m_client);
    m_source = source;
    if (m_source)
        m_source->addClient(m_client);
    return true;
}

void DataSource::tell(Notice notice, data::Field *field)
{
    // A client may unbind itself while it is told.
    const auto clients = m_clients;
    // A client added during the round waits for the next notice.
    for (Client *c : clients)
        if (std::find(m_clients.begin(), m_clients.end(), c) != m_clients.end())
            c->dataSourceNotice(*this, notice, field);
    if (notice == Notice::State || notice == Notice::Data)
        m_stateChanged.fire();
}

void DataSource::dataChanged(data::DataSet &)
{
    tell(Notice::Data);
}
void DataSource::recordMoved(data::DataSet &)
{
    tell(Notice::Moved);
}
void DataSource::recordChanged(data::DataSet &, data::Field *field)
{
    tell(Notice::Record, field);
}
void DataSource::stateChanged(data::DataSet &)
{
    tell(Notice::State);
}

void DataSource::dataSetDestroyed(data::DataSet &)
{
    // Cleared first, so clients that ask for dataSet() while they are told find none.
    m_dataSet = nullptr;
    tell(Notice::Data);
}

} // namespace web
