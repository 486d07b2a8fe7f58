#pragma once
// web::Module: a non-visual container of a session (a data module). The
// session's main module owns the session's other modules; a module owns its
// datasets and helpers as ordinary components. Lives on the session thread.

#include "platform/web/component.h"

namespace web {

class Module : public Component {
public:
    Module() = default;
};

} // namespace web
