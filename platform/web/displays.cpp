/*
 * Holds the state of the label, image and progress bar and writes it as JSON properties for the
 * page. Setters store a value and mark the control changed; those of the image and the bar return
 * early on an equal value, so repeating one marks nothing. Clicks on labels and images arrive as
 * events and fire a signal.
 */
#include "platform/web/displays.h"

#include "platform/web/protocol.h"

#include <QJsonArray>

namespace web {

bool Label::handleEvent(const UiEvent &event)
{
    // A click counts as handled even when no handler is connected.
    if (event.type == QLatin1String("click")) {
        m_clicked.fire();
        return true;
    }
    return Control::handleEvent(event);
}

void Label::setFocusControl(const Control *control)
{
    // Keeps the id, not the pointer, so the label never touches that control later; null clears
    // the link with 0.
    m_focusControl = control ? control->id() : 0;
    changed();
}

void Label::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["clickable"] = isClickable();
    if (m_focusControl)
        out["for"] = m_focusControl;
}

void Image::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    changed();
}

void Image::setIcon(const QString &name)
{
    if (m_icon == name)
        return;
    m_icon = name;
    changed();
}

bool Image::handleEvent(const UiEvent &event)
{
    if (event.type == QLatin1String("click")) {
        m_clicked.fire();
        return true;
    }
    return Control::handleEvent(event);
}

void Image::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["url"] = m_url;
    out["icon"] = m_icon;
    out["clickable"] = m_clicked.isConnected();
}

void ProgressBar::setPosition(int position)
{
    if (m_position == position)
        return;
    m_position = position;
    changed();
}

void ProgressBar::setMaximum(int maximum)
{
    if (m_maximum == maximum)
        return;
    m_maximum = maximum;
    changed();
}

void ProgressBar::setFill(const BarFill &fill)
{
    // Compares colours and direction together, so a new direction alone is a change.
    if (m_fill == fill)
        return;
    m_fill = fill;
    changed();
}

void ProgressBar::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["position"] = m_position;
    out["maximum"] = m_maximum;
    out["fillColors"] = QJsonArray::fromStringList(m_fill.colors);
    out["fillDirection"] = m_fill.direction;
}

} // namespace web
