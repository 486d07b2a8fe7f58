#pragma once
// TDataSetClasse: the one way a screen or a data module opens a table class's rows as
// an editable client dataset and saves them.
//
// CriaDataSetClasse makes, as components of the given owner (a screen, a data module),
// for a base name X: the query `sqlX` on the given database, the provider `dspX` over
// it, which writes the given table, and the client dataset `cdsX`, which finds `dspX` by
// name among its owner's components. Before every open, `cdsX` gets the fields of the
// result (AddFields) and the class's column rules (SetFieldsProperties); before every
// row it writes, `dspX` applies the class's update flags (SetProviderFlags).
//
// That set-up is connected to the components' signals and is a base to build on: a data
// module adds key numbering and the audit row to dspX's beforeUpdateRecord and
// afterUpdateRecord, a screen its own after-open or new-record handlers, and the
// class's set-up still runs first. The components belong to the owner, which destroys
// them; a TDataSetClasse is only the handle that names them.
#include "tables/u_classe_base.h"

#include <QVariantMap>

namespace base {
class Component;
}
namespace data {
class ClientDataSet;
class Database;
class Provider;
class QueryDataSet;
} // namespace data

struct TDataSetClasse {
    TClasse Classe = nullptr;
    QString Tabela; // the table dspX writes
    data::QueryDataSet *sql = nullptr;
    data::Provider *dsp = nullptr;
    data::ClientDataSet *cds = nullptr;

    // Closes cdsX and opens it with the class's text of query kind `Tipo` (TipoSQL::...
    // or a class's own number) and the named parameters the text takes. A kind the
    // class does not define raises data::Error and leaves the dataset as it was.
    void Abre(int Tipo, const QVariantMap &Parametros = {}) const;
};

TDataSetClasse CriaDataSetClasse(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                                 const QString &Tabela, data::Database &Banco);
// Only `sqlX` and `dspX` (cds stays null): for a provider whose client dataset belongs to
// someone else (a screen's dataset saved through a data module's provider).
TDataSetClasse CriaProvedorClasse(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                                  const QString &Tabela, data::Database &Banco);
