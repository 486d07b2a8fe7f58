#include "platform/web/button.h"

#include "platform/web/protocol.h"

namespace web {

void Button::setDefault(bool on)
{
    if (m_default == on)
        return;
    m_default = on;
    changed();
}

void Button::setCancel(bool on)
{
    if (m_cancel == on)
        return;
    m_cancel = on;
    changed();
}

void Button::setIcon(const QString &name)
{
    if (m_icon == name)
        return;
    m_icon = name;
    changed();
}

void Button::setAccessKey(const AccessKey &key)
{
    if (m_accessKey == key)
        return;
    m_accessKey = key;
    changed();
}

void Button::click()
{
    m_clicked.fire();
    // Like a dialog button: the result closes the modal form after the handlers ran.
    if (m_modalResult != ModalResult::None)
        if (Form *f = form())
            f->setModalResult(m_modalResult);
}

void Button::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["default"] = m_default;
    out["cancel"] = m_cancel;
    out["icon"] = m_icon;
    out["accessKey"] = m_accessKey.key.isNull() ? QString() : QString(m_accessKey.key);
    out["accessAt"] = m_accessKey.at;
    // The page presses a box's Cancel (or No) button when the user hits Escape.
    out["modalResult"] = int(m_modalResult);
}

void Button::writeWhileHidden(QJsonObject &out) const
{
    out["accessKey"] = QString();
}

bool Button::handleEvent(const UiEvent &event)
{
    if (event.type == QLatin1String("click")) {
        click();
        return true;
    }
    return Control::handleEvent(event);
}

void BitButton::setImages(const QStringList &icons)
{
    m_images = icons;
    // A picture the button was given by name, without an index into a list, stays.
    if (m_imageIndex >= 0)
        showImage();
}

void BitButton::setImageIndex(int index)
{
    m_imageIndex = index;
    showImage();
}

void BitButton::showImage()
{
    setIcon(m_images.value(m_imageIndex));
}

} // namespace web
