#pragma once
// Colours as the system stores them in text columns (USUARIOS.COR_GRID): the name of one of
// the standard colours ("clRed", "clMoneyGreen") or the number of any other, blue first, as
// "$00BBGGRR" (decimal numbers are read too). Other programs of the health system write
// these columns, so every form they may have written is read; this module writes only the
// two forms above.

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// The colour a stored text names; nothing for a blank or unreadable text. Names compare
// without regard to case (an upper-case edit may have typed "CLRED"); besides the standard
// colours the window colours "clBtnFace", "clWindow", "clWindowText" and "clInfoBk" read
// as this system draws them.
std::optional<QColor> CorDoTexto(const QString &Texto);

// The stored form of a colour: its standard name, else "$00BBGGRR" in capitals.
QString TextoDaCor(const QColor &Cor);

// A colour given as the system's number, blue in the high byte (16777215 is white).
QColor CorDoNumero(quint32 Numero);

// The standard colours a user may choose, in the order offered, each with its caption.
struct TCorPadrao {
    QString Nome;    // "clRed"
    QString Legenda; // "Vermelho"
    QColor Cor;
};
const QList<TCorPadrao> &CoresPadrao();

// What the platform's buttons are painted with; a row without a colour of its own takes it.
inline const QColor CorFaceBotao(0xF0, 0xF0, 0xF0);
