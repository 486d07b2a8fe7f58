#pragma once
// Controls that show and take no input: label, image, progress bar.

#include "platform/web/control.h"

namespace web {

// Text shown as text; line breaks are kept. A label that names an input
// (its focus control) is that input's label for screen readers.
class Label : public Control {
public:
    explicit Label(const QString &text = {}) { setText(text); }
    QString kind() const override { return QStringLiteral("label"); }
    void setFocusControl(const Control *control);
    // The id of the control this label names; 0 for none.
    int focusControlId() const { return m_focusControl; }
    bool isClickable() const { return m_clicked.isConnected(); }
    base::Signal<> &clicked() { return m_clicked; }
    bool handleEvent(const UiEvent &event) override;
    void writeProperties(QJsonObject &out) const override;

private:
    base::Signal<> m_clicked;
    int m_focusControl = 0;
};

// A picture from a URL of the application, or a named icon of the style sheet.
class Image : public Control {
public:
    QString kind() const override { return QStringLiteral("image"); }
    const QString &url() const { return m_url; }
    void setUrl(const QString &url);
    const QString &icon() const { return m_icon; }
    void setIcon(const QString &name);
    base::Signal<> &clicked() { return m_clicked; }
    bool handleEvent(const UiEvent &event) override;
    void writeProperties(QJsonObject &out) const override;

private:
    QString m_url;
    QString m_icon;
    base::Signal<> m_clicked;
};

// The bar's fill: the style sheet's (by the control's style classes) unless the
// screen gives colours: one colour fills it, several make a gradient running
// from `direction` ("top", "bottom", "left", "right" or an angle "45deg").
struct BarFill {
    QStringList colors;
    QString direction = QStringLiteral("top");
    bool operator==(const BarFill &) const = default;
};

class ProgressBar : public Control {
public:
    QString kind() const override { return QStringLiteral("progress"); }
    int position() const { return m_position; }
    void setPosition(int position);
    int maximum() const { return m_maximum; }
    void setMaximum(int maximum);
    const BarFill &fill() const { return m_fill; }
    void setFill(const BarFill &fill);
    void writeProperties(QJsonObject &out) const override;

private:
    int m_position = 0;
    int m_maximum = 100;
    BarFill m_fill;
};

} // namespace web
