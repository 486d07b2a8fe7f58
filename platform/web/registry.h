#pragma once
// web::ApplicationRegistry: the classes an application registers once at
// start-up: the session's main module, the data modules in registration order,
// and the main form. Every new session creates the main module, then one
// instance of each registered module in that order (owned by the main module),
// then the main form, which it shows. The exception hook receives every exception
// other than Abort that escapes a handler, in every session. Filled before the
// server starts and only read afterwards, so sessions share it without a lock.

#include "platform/web/form.h"
#include "platform/web/module.h"

#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace web {

using ExceptionHook = std::function<void(const std::exception &)>;

class ApplicationRegistry {
public:
    using ModuleFactory = std::function<std::unique_ptr<Module>()>;
    using FormFactory = std::function<std::unique_ptr<Form>()>;

    struct ModuleClass {
        std::type_index type;
        ModuleFactory create;
    };

    template <class T> void registerModule()
    {
        m_modules.push_back({typeid(T), [] { return std::make_unique<T>(); }});
    }
    template <class T> void setMainModule()
    {
        m_mainModule = [] { return std::make_unique<T>(); };
    }
    template <class T> void setMainForm()
    {
        m_mainForm = [] { return std::make_unique<T>(); };
        m_mainFormType = typeid(T);
    }
    void setExceptionHook(ExceptionHook hook) { m_exceptionHook = std::move(hook); }

    const std::vector<ModuleClass> &modules() const { return m_modules; }
    std::unique_ptr<Module> createMainModule() const;
    std::unique_ptr<Form> createMainForm() const { return m_mainForm ? m_mainForm() : nullptr; }
    std::type_index mainFormType() const { return m_mainFormType; }
    const ExceptionHook &exceptionHook() const { return m_exceptionHook; }

private:
    std::vector<ModuleClass> m_modules;
    ModuleFactory m_mainModule;
    FormFactory m_mainForm;
    std::type_index m_mainFormType = typeid(void);
    ExceptionHook m_exceptionHook;
};

} // namespace web
