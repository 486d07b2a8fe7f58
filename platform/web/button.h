#pragma once
// web::Button: a push button. Its caption may mark its access key ("&Salvar": Alt+S
// clicks it); the form makes the keys of the buttons shown unique (access_keys.h). A
// button with a modal result closes its modal form with that result after its click
// handlers ran. While the click handler runs, the form shows the button's wait mask text
// when it has one.
//
// BitButton (a button with a picture from an image list) and SpeedButton (a flat
// tool button) are buttons the page draws the same way; they are kinds of their
// own so code that walks a form can treat each by its own rule.

#include "platform/web/access_keys.h"
#include "platform/web/control.h"
#include "platform/web/form.h"

#include <QStringList>

namespace web {

class Button : public Control {
public:
    explicit Button(const QString &caption = {}) { setText(caption); }
    QString kind() const override { return QStringLiteral("button"); }

    ModalResult modalResult() const { return m_modalResult; }
    void setModalResult(ModalResult result) { m_modalResult = result; }

    // The default button answers Enter anywhere in its form and takes the focus.
    bool isDefault() const { return m_default; }
    void setDefault(bool on);
    // The cancel button answers Escape anywhere in its window, while it can be pressed.
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on);

    // Icon by name (a style-sheet class "icon-<name>"); empty for none.
    const QString &icon() const { return m_icon; }
    void setIcon(const QString &name);

    // Runs the click as the browser's click would, without the event checks.
    void click();

    // The letter Alt presses this button with and the place of its underline; its form
    // hands the keys out (Form::updateAccessKeys), none while the button is not showing.
    const AccessKey &accessKey() const { return m_accessKey; }
    void setAccessKey(const AccessKey &key);

    base::Signal<> &clicked() { return m_clicked; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    void writeWhileHidden(QJsonObject &out) const override;

private:
    ModalResult m_modalResult = ModalResult::None;
    bool m_default = false;
    bool m_cancel = false;
    QString m_icon;
    AccessKey m_accessKey;
    base::Signal<> m_clicked;
};

// The picture is the icon at `imageIndex` of its image list (style-sheet icon
// names); an index outside the list shows none.
class BitButton : public Button {
public:
    using Button::Button;
    const QStringList &images() const { return m_images; }
    void setImages(const QStringList &icons);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

private:
    void showImage();
    QStringList m_images;
    int m_imageIndex = -1;
};

class SpeedButton : public Button {
public:
    using Button::Button;
};

} // namespace web
