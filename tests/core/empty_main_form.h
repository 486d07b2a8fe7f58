#pragma once
// An application whose main form is empty, for the tests of a prompt that opens over it.
#include "platform/web/form.h"
#include "platform/web/registry.h"

namespace coretest {

class FormPrincipalVazio : public web::Form {
public:
    FormPrincipalVazio() { setName(QStringLiteral("frmPrincipal")); }
};

inline web::ApplicationRegistry RegistroComPrincipalVazio()
{
    web::ApplicationRegistry r;
    r.setMainForm<FormPrincipalVazio>();
    return r;
}

} // namespace coretest
