#pragma once
// TJsonTrabalho: the job handed to the report program or to the converter. The programs
// read a fixed text, so the job is written exactly: one object as the only element of an
// array, its members in the order they were added, no blank anywhere, numbers unquoted,
// strings escaped by the JSON standard (a quote, a backslash, a line break in a name
// read back as themselves), Latin-1 characters written as they are and any character
// above U+00FF as a \uXXXX escape: the report program's cipher keeps only 8 bits of a
// character and the converter's hex pieces are only unambiguous for 8-bit characters,
// so such a character would otherwise reach the program as another one.
//
// A plain value type; the caller builds it and hands it to TclRep.

#include <QList>
#include <QString>

class TJsonTrabalho {
public:
    TJsonTrabalho &AdicionaTexto(const QString &nome, const QString &valor);
    TJsonTrabalho &AdicionaNumero(const QString &nome, qint64 valor);

    bool Contem(const QString &nome) const;
    // The member's value as text (a number in decimal); empty when absent.
    QString Valor(const QString &nome) const;
    // Sets a text member where it stands; a member not yet present goes first.
    void DefineTextoNoInicio(const QString &nome, const QString &valor);

    // "[{...}]".
    QString Texto() const;

private:
    struct Membro {
        QString Nome;
        QString Valor;
        bool Numero = false;
    };
    QList<Membro> m_membros;
};

// A string as the jobs write it, quotes included.
QString TextoJson(const QString &valor);
