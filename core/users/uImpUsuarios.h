#pragma once
// TfimpUsuarios: the print dialog of the users listing ("Listagem dos Usuários"). The users
// register sets _SQL and _Parametros (its last list query and the values of its named
// parameters) and shows the session's instance modally; it is freed when it closes.
//
// "Imprimir" prints the rows of that query (every user and profile when none was handed)
// through a report data module of its own (u_dmr_usuarios.h), and only while the session's
// report-program switch QVX_REPORTS is "N": this listing prints only here, so with any other
// value the user is told so. "Layout" opens the layout manager of the listing's origin
// whatever the switch. Both put the page's wait mask over their button while they work and
// block while the print viewer or the manager shows. Enter prints, Escape leaves ("Sair").

#include "core/shell/UniVelantriPanel.h"
#include "platform/web/button.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"

#include <QVariantMap>

#include <functional>

struct pdmusuarios;
class Tdmr_usuarios;

class TfimpUsuarios : public web::Form {
public:
    TfimpUsuarios();

    // The register's list query and its parameter values, set before showing.
    QString _SQL;
    QVariantMap _Parametros;

    TUniVelantriPanel *pnTitulo;
    web::Label *lblTitulo;
    web::Panel *pnBotoes;
    web::BitButton *BitImprimir;
    web::BitButton *BitLayout;
    web::BitButton *BitSair;

    void BitImprimirClick();
    void BitLayoutClick();

private:
    // Runs `passo` on a report data module made for it with these parameters, owned by the
    // dialog and freed afterwards, whatever happens.
    void ComModulo(const pdmusuarios &Parametros, const std::function<void(Tdmr_usuarios &)> &passo);
};

// The session's instance (made on first use, freed when it closes).
TfimpUsuarios *fimpUsuarios();
