#pragma once
// TPaginaRegistro: the record page's controls over one data source, built alike on every
// screen: rows of controls, data edits (typed in upper case unless a screen says
// otherwise), date and time pickers, each with its caption and its Tag for the screen
// states (u_estados_tela.h), and the magnifier button beside a code that opens the code's
// search. A register screen builds over its edit dataset (TfrmCadastroBase::Pagina()); a
// screen with lines of its own (a requisition's bag lines) builds over their source.
//
// A control is named "dbe" + its column unless a name is given; the builder owns nothing
// (the container does) and may be made wherever it is needed.

#include "core/registers/u_estados_tela.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"

#include <QString>

class TPaginaRegistro {
public:
    explicit TPaginaRegistro(web::DataSource *Fonte) : m_fonte(Fonte) {}

    // A row of controls.
    static web::Panel *Linha(web::Container &Onde, const QString &Nome);
    // A data edit of the column, typed in upper case.
    web::DBEdit *Campo(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                       qint64 Tag = TagControle::Nenhuma, const QString &Nome = {}) const;
    // A date picker, or a time picker, of the column.
    web::DBDateTimePicker *Data(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                qint64 Tag = TagControle::Nenhuma, const QString &Nome = {}) const;
    web::DBDateTimePicker *Hora(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                qint64 Tag = TagControle::Nenhuma, const QString &Nome = {}) const;
    // A code's description, on the code's row after its search button: never typed
    // (Tag SomenteLeitura), its caption named for screen readers only, as the code's
    // caption stands before the row ("Origem [1] [HEMOCENTRO REGIONAL]").
    web::DBEdit *Descricao(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                           const QString &Nome = {}) const;
    // A caption for screen readers only, where what the eye reads stands elsewhere (a
    // group's title, the code before a description), to be tied to its control
    // (Label::setFocusControl); heard, not seen, its place among the controls is free.
    static web::Label *RotuloOculto(web::Container &Onde, const QString &Nome, const QString &Texto);
    // A data combo of the column ("dbc" + column) after its caption, tied to it; T is a
    // DBComboBox or a kind of it (the combo of words and codes).
    template <class T = web::DBComboBox>
    T *Escolha(web::Container &Onde, const QString &Coluna, const QString &Rotulo, qint64 Tag = TagControle::Nenhuma,
               const QString &Nome = {}) const
    {
        const QString nome = Nome.isEmpty() ? QStringLiteral("dbc") + Coluna : Nome;
        auto *rotulo = Onde.add<web::Label>(NomeDoRotulo(nome), Rotulo);
        auto *combo = Onde.add<T>(nome, m_fonte, Coluna);
        combo->setTag(Tag);
        rotulo->setFocusControl(combo);
        return combo;
    }
    // A lookup combo of the column ("dbl" + column) after its caption: the rows of Lista,
    // showing Exibido, storing Chave.
    web::DBLookupComboBox *Lista(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                 web::DataSource *Lista, const QString &Chave, const QString &Exibido,
                                 const QString &Nome = {}) const;
    // A check box of the column ("dbx" + column), its caption its own: Marcado is stored
    // when checked, Desmarcado when cleared.
    web::DBCheckBox *Marcador(web::Container &Onde, const QString &Coluna, const QString &Legenda,
                              const QString &Marcado = QStringLiteral("S"),
                              const QString &Desmarcado = QStringLiteral("N"), const QString &Nome = {}) const;
    // The magnifier button beside a code; the hint says what it searches.
    static web::BitButton *BotaoBusca(web::Container &Onde, const QString &Nome, const QString &Dica);
    // A filter of a list page (or a search dialog): its caption first, then the control,
    // tied together for screen readers, usable while browsing (Tag Pesquisa), in a row of
    // their own so that a narrow window never parts them. The caption is "lbl" + the
    // control's name without its lower-case prefix ("edPaciente" gets "lblPaciente"), the
    // row "pnFiltro" + the same ("pnFiltroPaciente").
    template <class T> static T *Filtro(web::Container &Onde, const QString &Nome, const QString &Rotulo)
    {
        web::Panel *par = Linha(Onde, QStringLiteral("pnFiltro") + SemPrefixo(Nome));
        auto *rotulo = par->add<web::Label>(NomeDoRotulo(Nome), Rotulo);
        auto *controle = par->add<T>(Nome);
        controle->setTag(TagControle::Pesquisa);
        rotulo->setFocusControl(controle);
        return controle;
    }
    static QString NomeDoRotulo(const QString &NomeDoControle);
    // The control's name without its lower-case prefix ("edPaciente" -> "Paciente").
    static QString SemPrefixo(const QString &NomeDoControle);
    // A control alone in a group box whose title says what it is: the title is what the
    // user sees; a caption of the same words, heard only by screen readers, names the
    // control ("lbl" + its name, as for a filter).
    static void NomeiaPeloGrupo(web::GroupBox &Grupo, web::Control &Controle);

private:
    web::DBDateTimePicker *Seletor(web::Container &Onde, const QString &Coluna, const QString &Rotulo, qint64 Tag,
                                   const QString &Nome, web::PickerKind Tipo) const;

    web::DataSource *m_fonte;
};
