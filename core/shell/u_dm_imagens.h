#pragma once
// TdmImg: the session's image lists. A list names, by index, the icons of the system's
// style sheet (css/velantri.css) that buttons, dialogs and the side menu show; screens
// pick an icon by its index in a list, as they were designed.

#include "platform/web/module.h"

#include <QStringList>

class TImageList : public base::Component {
public:
    explicit TImageList(QStringList icones = {}) : m_icones(std::move(icones)) {}
    const QStringList &Icones() const { return m_icones; }
    // The icon at `indice`; empty outside the list.
    QString Icone(int indice) const { return m_icones.value(indice); }

private:
    QStringList m_icones;
};

class TdmImg : public web::Module {
public:
    TdmImg();

    TImageList *UniImageIcon16; // the buttons of nearly every screen
    TImageList *iml16Verdes;
    TImageList *iml24Brancos;
    TImageList *imlDialogos; // the pictures of MostraDialogo by kind
    TImageList *iml20Brancos;
    TImageList *iml16Brancos;
};

TdmImg *dmImg();
