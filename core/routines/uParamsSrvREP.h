#pragma once
// pParamsSrvRep: what a print screen hands to the report data module it makes for one
// print: the attachments the module's queries run on (the session main data module's,
// which stay its own), the unit and municipality the print is for, and the title the
// print's file is named after. A screen fills what its print reads and leaves the rest
// empty.

#include <QString>

namespace data {
class Database;
}

struct pParamsSrvRep {
    data::Database *_ConREP = nullptr; // report database
    data::Database *_ConQVX = nullptr; // main database
    int _Municipio = 0;
    int _Unidade = 0;
    QString _Titulo;
};
