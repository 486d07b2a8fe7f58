#pragma once
// TGradeDireitos: the rights grid of the users and profiles registers. The session's list
// TdmLista.cdsLisAcao holds one row per entry of the module's main menu, and one per rights
// option that no entry reaches (CODIGO, ACAO the entry's path of captions or the option's
// caption, ACTION the option, MENU the top-level caption, MANUTENCAO "S" for a register, whose insert, change and delete rights apply) with the marks of the
// rights holder being looked at (PERMISSAO, INCLUIR, ALTERAR, EXCLUIR, each "S"/"N").
//
// Options are matched without regard to letter case everywhere: rights rows written by
// other programs in another case are marked, and a save keeps them instead of deleting
// them. The rows of one option (an action reached from two menu entries has two) always
// carry the same marks, so that a save cannot grant and revoke it at once.
//
// The grid shows a check picture per mark (with "Sim"/"Não" for screen readers), the
// three rights only on register rows, and rows in alternating colours. A click on a mark,
// or Enter on a row (the grant), changes it; the screen's state decides when the grid
// takes clicks at all (it is a Tag 9 grid, usable while editing). Runs on the session's
// thread; the two registers are modal, so only one of them uses the list at a time.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {
class ClientDataSet;
class DataSet;
} // namespace data
namespace web {
class Action;
class DBGrid;
class MainMenu;
} // namespace web

class TGradeDireitos {
public:
    // Shows the session's list in `Grade`: its columns, pictures and colours, and the cell
    // clicks and keys that change the marks.
    explicit TGradeDireitos(web::DBGrid &Grade);

    // One row per menu entry of the first three levels whose action is set, in menu order,
    // then one per action of `Avulsos` (rights options no entry reaches) under its caption;
    // nothing granted. Hidden entries count too (the session user's own rights do not
    // narrow the grid); a top-level entry with an action of its own makes no row.
    void Monta(const web::MainMenu &Menu, const QList<const web::Action *> &Avulsos = {});
    // Nothing granted, then the rows of the options that `Titular` holds in `Modulo`
    // granted with its rights; back to the first row.
    void Marca(int Titular, const QString &Modulo);
    // Marca for the holder of a list row's rights (CODIGO, CD_PERFIL): the row's profile
    // when it has one, for a user takes the rights of the profile; else the row itself.
    void MarcaTitular(const data::DataSet &Linha, const QString &Modulo);
    // Every row of the menu granted with all rights / nothing granted; back to the first
    // row. The rows of `Avulsos` are restrictions as often as accesses (a right that blocks
    // reopening): they keep their marks, and change only by their own clicks.
    void Todas();
    void Nenhuma();
    // A click on a cell of the current row: the grant ("PERMISSAO") flips the row between
    // granted with every right and not granted; a right flips on a granted register row.
    void CliqueCelula(const QString &Coluna);

    // Writes the marks into `Direitos`, the holder's loaded rights rows (PERMISSAO): a
    // granted option edits its row (or appends one) with CODIGO `Codigo`, MODULO `Modulo`
    // and the rights, and drops rows that name the same option in another case; an option
    // not granted loses its rows. Options the grid does not list are left alone. Posts
    // every row; saving is the caller's.
    void Grava(data::ClientDataSet &Direitos, const QVariant &Codigo, const QString &Modulo);

private:
    void MarcaTodas(const QString &Marca);
    // Runs `muda` on every row of the current row's option, then redraws the grid there.
    template <class Muda> void MudaOpcao(Muda muda);
    // Back to menu order, which every walk over the rows takes.
    void OrdemDoMenu();
    void Desenha() const;

    web::DBGrid &m_grade;
    data::ClientDataSet &m_lista;
    QStringList m_avulsos; // the options of Monta's Avulsos
};
