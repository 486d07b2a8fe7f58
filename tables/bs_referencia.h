#pragma once
// The texts shared by the blood bank's reference registers: a code and a description
// searched by kind 3.
#include "tables/u_classe_base.h"

#include <QString>

struct TTabelaReferenciaBs {
    QString tabela;
    QString codigo;
    QString descricao;
    bool codigoTexto; // a text code: the empty dataset compares it with ''
};

inline QString SqlReferenciaBs(const TTabelaReferenciaBs &t, int Tipo)
{
    const QString base = "SELECT * FROM " + t.tabela;
    switch (Tipo) {
    case TipoSQL::Base:
    case TipoSQL::Todos: return base;
    case TipoSQL::Vazio: return base + " WHERE " + t.codigo + (t.codigoTexto ? " = '' " : " = 0 ");
    case TipoSQL::PorChave: return base + " WHERE " + t.codigo + " = :" + t.codigo + " ";
    case TipoSQL::Descricao: return base + " WHERE " + t.descricao + " LIKE :" + t.descricao + " ";
    default: return {};
    }
}
