#pragma once
// The pickers of the registers' lookup buttons: each fills the generic search dialog
// (TfrmPesquisa_Simples) with what is searched, shows it modally and, when the user chooses
// a row, puts its code where the caller wants it. They BLOCK until the dialog closes.
//
// A picker opened while the session's dialog is already shown (a lookup of a register that
// was itself opened from a picker's "Novo") gets a dialog of its own, freed after use, so
// the dialog below keeps its rows and its choices.
//
// Descricao says what is searched ("Municípios"); Tabela, Codigo (the column handed back),
// Nomes (the columns shown, the first searched) and Filtro are the program's own texts (see
// TfrmPesquisa_Simples).

#include <QString>

namespace data {
class Field;
}
namespace web {
class Edit;
}

// The chosen row's code into Campo, its dataset put into edit first when it is not being
// edited (the field's own lookup then runs); nothing changes when the user cancels. With
// Classe_Novo (a class of the screen registry) the dialog offers "Novo".
void PesquisaCampo(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                   data::Field &Campo, const QString &Classe_Novo = {});
void PesquisaCampoSimples(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                          data::Field &Campo);
// Only the rows that pass Filtro ("(FLG_ATIVO='T')") are offered.
void PesquisaCampoFiltro(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                         const QString &Filtro, data::Field &Campo);
// The chosen row's code as the edit's text; a cancelled dialog says "Nenhum Registro foi
// Selecionado!". Uses the session's dialog.
void PesquisaEdit(const QString &Descricao, const QString &Tabela, const QString &Codigo, const QString &Nomes,
                  web::Edit &Edit);
