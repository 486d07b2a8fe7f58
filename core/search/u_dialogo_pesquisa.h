#pragma once
// TDialogoPesquisa: what the search dialogs share (the generic picker, the neighbourhood,
// street and patient searches). Each dialog builds its own controls, with the names its
// callers know, and hands them over with Liga; from then on:
// - Enter in the search box and the "Pesquisa" button run the dialog's Pesquisa (Escape
//   there clicks "Cancelar"); a text the database cannot take is told naming the search
//   box (RotuloPesquisa), which keeps it (PesquisaDigitada);
// - in the list, Enter and a double click on a row click "Ok" while it is enabled, and
//   Escape clicks "Cancelar" where the dialog wants it; on the buttons, Escape clicks it;
// - the row counter shows "row/count" after every load and every move;
// - the user's choices of the combos and check boxes named by Preferencias are read from
//   the dialog's preference screen when it shows and saved there when it closes, by any
//   button.
//
// A dialog is the session's instance (created on first use, freed when it closes, so every
// use starts from the form's defaults) or a private one made by a caller while the
// session's is shown. It runs on the session's thread; showing it modally BLOCKS its
// caller until it closes.

#include "platform/web/form.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <tuple>
#include <vector>

namespace data {
class ClientDataSet;
}
namespace web {
class Button;
class CheckBox;
class ComboBox;
class DataSource;
class DBGrid;
class Edit;
class GroupBox;
class ItemList;
class Label;
class Panel;
} // namespace web
class TUniVelantriPanel;

class TDialogoPesquisa : public web::Form {
protected:
    struct TControlesPesquisa {
        web::Edit *Conteudo;
        web::Button *Pesquisa;
        web::DBGrid *Lista;
        data::ClientDataSet *Linhas;
        web::Label *Contador;
        web::Button *Ok;
        web::Button *Cancelar;
        bool EscapeCancela;
    };
    // A remembered choice: the option of the preference screen and the combo whose item
    // number it keeps ("0" by default), or the check box whose state it keeps ("TRUE" or
    // "FALSE", unchecked by default).
    struct TPreferencia {
        QString Opcao;
        web::ItemList *Combo = nullptr;
        web::CheckBox *Marca = nullptr;
    };

    void Liga(const TControlesPesquisa &controles);

    // The bar of the searches by a chosen column, built in `Barra`: "Campo" offering
    // `Campos`, the option (by the beginning or any part) titled `TituloOpcao`, and the
    // content, typed in upper case, with "Pesquisa"; each box named by its group's title for
    // screen readers. Gives gbCampo, cmbCampo, gbOpcao,
    // cmbOpcao, gbConteudo, edConteudo and btnPesquisa, for std::tie.
    static std::tuple<web::GroupBox *, web::ComboBox *, web::GroupBox *, web::ComboBox *, web::GroupBox *, web::Edit *,
                      web::Button *>
    MontaBarraCampo(web::Panel &Barra, const QStringList &Campos, const QString &TituloOpcao);

    // The list of the rows found ("dbgLista": read-only, whole rows, 12 to a page); the
    // dialog adds its columns.
    web::DBGrid *MontaLista(web::DataSource *Linhas);
    // The bar under the list: the row counter "pnRecNo", "Ok" (disabled until a search
    // finds rows) and "Cancelar". Gives pnBotoes, pnRecNo, btnok and btncancel, for std::tie.
    std::tuple<TUniVelantriPanel *, web::Label *, web::Button *, web::Button *> MontaBotoes();

    // The search, as the user asked for it.
    virtual void Pesquisa() = 0;
    // How the messages name the search box: the column chosen in the dialog's "cmbCampo"
    // when it has one, else "Conteúdo".
    virtual QString RotuloPesquisa() const;
    // The dialog's own steps when it shows, after its choices were read.
    virtual void Mostrado() {}
    // The preference screen ("PESQ_BAIRRO") and the choices kept there.
    virtual QString TelaPreferencias() const = 0;
    std::vector<TPreferencia> Preferencias;

    // Copies the rows of the statement into the list through the main data module's shared
    // reader and moves to the first row; whether there is one. Every typed value travels in
    // Parametros.
    bool CarregaLista(const QString &Sql, const QVariantMap &Parametros);
    // "Novo": the register Classe opened for a new entry (Tag 10), refused with JaAberto
    // while it is open; then the same search runs again, so the new entry can be picked.
    void NovoCadastro(const QString &Classe, const QString &JaAberto);

    TControlesPesquisa m_controles{};

private:
    void LePreferencias();
    void GravaPreferencias();
    void MostraContador();
};
