#pragma once
// The built-in template of the registers' list prints, written once and configured per
// register: Letter paper with 6.35 mm margins; a page header with the current unit
// (ppCabUni: its name and three header lines) or with the municipality and its coat of
// arms (ppCabMun, ppLogo); the register's title in bold and the column captions; one line
// per row of the session's list copy (ppLista); "Quantidade:" with the count of rows; a
// footer with the print's date and time after "Emitido em ".
//
// The blood bank's registers print it through the session's report object, which never
// consults a stored layout for their lists; the patient register's address registers print
// a user's stored default layout of their origin instead when there is one.

#include "platform/report/template.h"

#include <QList>
#include <QString>

enum class TCabecalhoLista {
    Unidade,   // the current health unit (ppCabUni)
    Municipio, // the municipality's name, address and coat of arms (ppCabMun, ppLogo)
};

// A column of the list: its caption (none when empty), the field of ppLista, the width in
// millimetres, the alignment and, for dates and numbers, the display format.
struct TColunaImpressa {
    QString Titulo;
    QString Campo;
    double Largura = 20;
    report::Align Alinhamento = report::Align::Left;
    QString Formato = {};
};

struct TModeloLista {
    QString Titulo;
    QList<TColunaImpressa> Colunas; // left to right
    TCabecalhoLista Cabecalho = TCabecalhoLista::Unidade;
};

report::Template ModeloLista(const TModeloLista &Modelo);
