#pragma once
// The kinds of control the screen routines (states, set-up) tell apart, as the screens'
// designer knows them. A kind takes its derived kinds too (the system's word combo is a
// data combo), but a few platform classes derive from one another only to share their
// drawing: a memo is no single-line edit, a data or lookup combo no plain combo, and the
// bit, speed and menu buttons are no plain button. Each kind here is the C++ class minus
// those.

#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/inputs.h"

namespace tipos {

// `c` as a T that is none of `Exceto`; nullptr otherwise.
template <class T, class... Exceto> T *Como(base::Component *c)
{
    if ((dynamic_cast<Exceto *>(c) || ...))
        return nullptr;
    return dynamic_cast<T *>(c);
}

// A screen the routines act on: a form or a frame.
inline bool Tela(base::Component *c)
{
    return dynamic_cast<web::Form *>(c) || dynamic_cast<web::Frame *>(c);
}

inline web::Edit *Edit(base::Component *c)
{
    return Como<web::Edit, web::Memo>(c);
}
inline web::ComboBox *ComboBox(base::Component *c)
{
    return Como<web::ComboBox, web::DBComboBase>(c);
}
inline web::Button *Botao(base::Component *c)
{
    return Como<web::Button, web::BitButton, web::SpeedButton, web::MenuButton>(c);
}

} // namespace tipos
