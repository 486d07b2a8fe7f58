#pragma once
// TUniVelantriPanel: a panel with the system's "panel-top" look (css/velantri.css): the
// strips at the top and the bottom of the dialogs, where their buttons sit.

#include "platform/web/containers.h"

class TUniVelantriPanel : public web::Panel {
public:
    TUniVelantriPanel() { addStyleClass(QStringLiteral("panel-top")); }
};
