#pragma once
// The texts shared by the blood bank's reference registers: a code and a description
// searched by kind 3.
#include <QString>

struct TTabelaReferenciaBs {
    QString tabela;
    QString codigo;
    QString descricao;
    bool codigoTexto; // a text code: the empty dataset compares it with ''
};

inline QString SqlReferenciaBs(const TTabelaReferenciaBs& t, int TipoSQL)
{
    const QString base = "SELECT * FROM " + t.tabela;
    switch (TipoSQL) {
    case 0:
    case 9: return base;
    case 1: return base + " WHERE " + t.codigo + (t.codigoTexto ? " = '' " : " = 0 ");
    case 2: return base + " WHERE " + t.codigo + " = :" + t.codigo + " ";
    case 3: return base + " WHERE " + t.descricao + " LIKE :" + t.descricao + " ";
    default: return {};
    }
}
