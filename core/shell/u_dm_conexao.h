#pragma once
// TdmConexao: the session's user record `cdsUser`, one row built from the portal's JSON
// (one text field of 256 characters per key of the first object, values trimmed, an empty
// value null), or, in the development run, user 1's row of USUARIOS. The getters read the
// current row; a key the row lacks reads as empty. Set once when the session starts.

#include "platform/data/clientdataset.h"
#include "platform/web/module.h"

class TdmConexao : public web::Module {
public:
    TdmConexao();

    data::ClientDataSet *cdsUser;
    // The development run's locations (the settings' default set) and working folder.
    QString _DBCONEXAO;
    QString _LGCONEXAO;
    QString _FTCONEXAO;
    QString _DIRETORIO;

    // Drops the session's attachments (they connect again with the session's locations)
    // and loads the user record from strJSON; in the development run without a parameter
    // (empty strJSON) from user 1 of the database, after putting the settings' default
    // locations into the session. True when the record then has a row.
    bool CarregaVariaveisGlobais(const QString &strJSON);

    QString getCODIGO() const;
    QString getNOME() const;
    QString getNOMECOMPLETO() const;
    QString getDE_CARGO() const;
    // In the development run the bin form of CODIGO under the general key.
    QString getCODIGO_CRIP() const;
    // With "\" for every "|"; in the development run the settings' locations.
    QString getCAMINHODB() const;
    QString getCAMINHOLOG() const;
    QString getCAMINHOFOTOS() const;

private:
    QString Campo(const QString &nome) const;
    bool m_desenvolvimento = false; // the record is the development run's user 1
};

TdmConexao *dmConexao();
