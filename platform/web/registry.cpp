#include "platform/web/registry.h"

namespace web {

std::unique_ptr<Module> ApplicationRegistry::createMainModule() const
{
    // An application without a main module class still gets a plain one to own its modules.
    return m_mainModule ? m_mainModule() : std::make_unique<Module>();
}

} // namespace web
