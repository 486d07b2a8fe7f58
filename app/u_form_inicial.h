#pragma once
// The session's first form until the application's own main form exists: the module's
// header and the version line of the health database's server, read on the session's
// thread with the session's own connection (so it shows that sessions reach the database).

#include "platform/firebird/connection_params.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"

class TFormInicial : public web::Form {
public:
    TFormInicial();

    // The health database the sessions open; set once before the server starts.
    static void DefineBanco(const fb::ConnectionParams &banco);

    web::Label *lblTitulo;
    web::Label *lblVersaoFirebird;
};
