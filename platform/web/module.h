#pragma once
// web::Module: a non-visual container of a session (a data module). The
// session's main module owns the session's other modules; a module owns its
// datasets and helpers as ordinary components. Lives on the session thread.

#include "platform/base/component.h"

namespace web {

class Module : public base::Component {
public:
    Module() = default;
};

} // namespace web
