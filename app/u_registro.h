#pragma once
// What the server registers before it serves: the session's data modules in their order,
// the main form, the main module and the exception hook; and the screens and the report
// object the core opens by class name (RegistroTelas), as their subsystems come.

namespace web {
class ApplicationRegistry;
}

void RegistraAplicacao(web::ApplicationRegistry &registro);
