#pragma once
// TfrmCadastroBase: the register screen every small register of the system is: a list
// page that searches the table by description, a record page with the current row, a bar
// of "Inserir", "Alterar", "Excluir" (and "Imprimir" when the register prints its list),
// and a bottom bar with the list's navigation, "Salvar", "Cancelar" and "Sair". A member
// derives from it, builds its own record page in the constructor (pnCadastro) and gives
// in TDefinicaoCadastro what is its own: names, texts, table class, the edit dataset of a
// data module with its key and description columns, the rights option, the print.
//
// Two datasets carry the data: cdsLista, the screen's list (whole rows as the last search
// returned them; the grid sorts it by any column), and the edit dataset, which holds the
// list's current row (loaded again at every move of the list) or the row being inserted.
// Every change is saved through AplicaAtualizacoes, in one transaction with the provider's
// keys and audit rows.
//
// States (ModoVisualizacao/ModoEdicao by the controls' kinds, Tags and names): browsing,
// the list, the search and the bar work and the record page is read-only; editing, only
// the record page, "Salvar" and "Cancelar" do. The rights of the screen's option hide
// "Inserir", "Alterar" and "Excluir"; nothing shows them again, and the session refuses
// clicks on hidden or disabled controls, so what the user may not do cannot be forced.
//
// Opened with Tag 10 (a search dialog's "Novo"), the screen goes straight into an insert
// when "Inserir" shows, and closes once "Salvar" has saved the row; a save the database
// refuses keeps the typed row on screen, so nothing typed is lost.
//
// What a register may add by its definition: rows still named by other tables are not
// deleted (Referencias: refused before anything is written, saying where the row is
// used); the list prints a user's stored default layout of its origin when there is one
// (OrigemImpressao), else the built-in template the member put in repLista, put back at
// every print so a stored layout once loaded never sticks; "Unificar" merges two rows of
// the list registered twice (InstrucoesUnificacao; the member's Unifica rewrites). A merge
// and any other operation that rewrites other tables has no right of its own and cannot
// be undone: its button shows only to users who may delete in the register (the "EXC"
// right), and the handler reads the rights again before anything runs.
//
// Keys: Enter in the search edit searches; in the list Enter shows the record page,
// Insert, F2 and Delete press "Inserir", "Alterar" and "Excluir" (when they can be
// pressed); Escape presses "Sair" while browsing. The window has no close button.
//
// Members change the pattern through the hooks below; everything runs on the session's
// thread. Confirmations block the handler that asks (a nested wait, see u_mensagens.h).

#include "core/shell/UniVelantriPanel.h"
#include "core/routines/u_entrada_recusada.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/registers/u_pagina_registro.h"
#include "core/registers/u_referencias_registro.h"
#include "platform/data/clientdataset.h"
#include "platform/report/report.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

#include <functional>

class TClasse_Base;

// A column of the list grid: the field, its title and its width in pixels.
struct TColunaLista {
    QString Campo;
    QString Titulo;
    int Largura = 80;
};

struct TDefinicaoCadastro {
    QString Nome;         // the form object ("frmPerfis")
    QString Legenda;      // the window's caption
    QString TituloEdicao; // the record page's title bar
    // The table class whose query kinds the default hooks read: 0 every row, 1 none (an
    // empty dataset to insert into), 2 the row of the key, 3 the rows whose description is
    // LIKE the parameter named after the description column.
    const TClasse_Base *Classe = nullptr;
    data::ClientDataSet *Edicao = nullptr; // a data module's provider-backed dataset
    QString Chave;                         // key column
    // The column the list is searched by (kind 3's parameter is named after it), shown
    // beside the key in the default list and named by the delete question.
    QString ColunaPesquisa;
    QString Opcao; // the rights option of the screen's buttons
    QString NomePesquisa = QStringLiteral("edNome");
    QString RotuloPesquisa = QStringLiteral("Descrição:");
    int LinhasPorPagina = 11;
    QString ChaveObrigatoria;     // alert when the key is blank
    QString DescricaoObrigatoria; // alert when the description is blank
    QString PerguntaExclusao;     // the delete question begins with it: "Deseja excluir o tipo "
    QString ErroAlteracao = QStringLiteral("Impossivel alterar registro!");
    QString ErroExclusao = QStringLiteral("Impossível excluir este registro!");
    QString MensagemGravacao = QStringLiteral("Registro salvo com sucesso!"); // told after a good save
    // The columns of other tables that name a row; a row still named in any is not
    // deleted. None: no such check.
    const QList<TReferenciaCadastro> *Referencias = nullptr;
    QString NomeImpressao; // the list print's name; blank: the register prints nothing
    // The origin of the stored layouts the list prints with ("LIS_BAIRROS"); blank: always
    // the built-in template.
    QString OrigemImpressao;
    bool InclusaoRapida = true; // Tag 10 opens into an insert and closes after saving
    // With Tag 10 only the record page is reachable: the list's tab hides and "Cancelar"
    // closes the screen too.
    bool InclusaoRapidaSoCadastro = false;
    // With Tag 10 a good save closes the screen at once: no message, no search.
    bool InclusaoRapidaSemAviso = false;
    // The register merges two rows of its list ("Unificar"): what the user is told when
    // the list does not have exactly two rows picked. Blank: no merge.
    QString InstrucoesUnificacao;
    // The list grid's columns; empty: the key titled "Código" (80) and the description
    // "Descrição" (440).
    QList<TColunaLista> Colunas;
};

class TfrmCadastroBase : public web::Form {
public:
    explicit TfrmCadastroBase(TDefinicaoCadastro Definicao);

    // ---- top bar ----
    TUniVelantriPanel *pnBotoes;
    web::BitButton *btnIncluir;
    web::BitButton *btnAlterar;
    web::BitButton *btnExcluir;
    web::BitButton *btnImprimir = nullptr; // only when the register prints
    web::BitButton *btnUnificar = nullptr; // only when the register merges
    // ---- pages ----
    web::PageControl *pgcPrincipal;
    web::TabSheet *tsCadastro;
    web::TabSheet *tsVisualizar;
    TUniVelantriPanel *pnTitulo;
    web::Label *lblTitulo;
    web::Panel *pnCadastro; // the member's controls
    web::Panel *pnPesquisa;
    web::Label *lblPesquisa;
    web::Edit *edPesquisa; // named as the definition says ("edNome")
    web::BitButton *btnPesquisa;
    web::DBGrid *dbgLista;
    // ---- bottom bar ----
    TUniVelantriPanel *pnRodape;
    web::Panel *pnNavegar;
    web::BitButton *btnPrimeiro;
    web::BitButton *btnAnterior;
    web::Label *lblRegistro;
    web::BitButton *btnProximo;
    web::BitButton *btnUltimo;
    web::BitButton *btnSalvar;
    web::BitButton *btnCancelar;
    web::BitButton *btnSair;
    // ---- data ----
    data::ClientDataSet *cdsLista;
    web::DataSource *dsLista;
    web::DataSource *dsCadastro; // over the edit dataset
    // The list print's report; the member puts its built-in template in it.
    report::Report repLista;

    // ---- handlers ----
    void UniFormShow();
    void btnIncluirClick();
    void btnAlterarClick();
    // Deletes the row; a register that keeps its rows (a discard) does its own.
    virtual void btnExcluirClick();
    // The list copied to the session's list print; a register with a listing of its own
    // prints through it instead.
    virtual void btnImprimirClick();
    // Checks the right and the two rows picked, then the member's Unifica.
    void btnUnificarClick();
    // A register whose saves can meet a row changed meanwhile wraps it.
    virtual void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void btnPesquisaClick();
    void edNomeKeyDown(web::KeyEvent &Tecla);
    void btnPrimeiroClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void btnUltimoClick();
    void cdsListaAfterOpen();
    void cdsListaAfterScroll();
    void dbgListaColumnSort(const QString &Campo, bool Ascendente);
    void dbgListaDblClick();
    void dbgListaKeyDown(web::KeyEvent &Tecla);

protected:
    const TDefinicaoCadastro &Definicao() const { return m_def; }
    data::ClientDataSet &Edicao() const { return *m_def.Edicao; }
    bool TemLinhas(const data::DataSet &Conjunto) const { return Conjunto.isActive() && !Conjunto.isEmpty(); }
    // The record page's builder over the edit dataset (data edits, pickers, rows, search
    // buttons).
    TPaginaRegistro Pagina() const { return TPaginaRegistro(dsCadastro); }
    // A further filter of the list page, after those already there; "Pesquisa" stays last,
    // after every criterion it searches by.
    template <class T> T *Filtro(const QString &Nome, const QString &Rotulo)
    {
        T *controle = TPaginaRegistro::Filtro<T>(*pnPesquisa, Nome, Rotulo);
        pnPesquisa->reparent(btnPesquisa);
        return controle;
    }
    // A button of the top bar (or of another panel) with a picture of the session's icons
    // and its place in the bar's order.
    static web::BitButton *Botao(web::Container &Onde, const QString &Nome, const QString &Legenda, int Imagem,
                                 int Ordem);
    // Hides the navigation unless the list has rows.
    void MostraNavegacao();
    // Runs the handler's step; a failure ends in the step's alert, but a session that ends
    // goes on ending.
    void ComAlerta(const QString &Alerta, const std::function<void()> &Passo);
    // A field the save requires: its column, the alert when it is blank (trimmed) and the
    // control the alert focuses.
    struct TCampoObrigatorio {
        QString Coluna;
        QString Aviso;
        web::Control *Campo;
    };
    // The first blank one, in order, is told and focused; false then.
    bool ConfereObrigatorios(const QList<TCampoObrigatorio> &Campos);
    // Leaving a record edit of a code kept as text but typed as a number: the code stored
    // zero-padded to Digitos ("7" -> "00007"); a text that is not a whole number gives the
    // alert, and the field is cleared and focused. Only while editing, and only a code typed.
    void PreencheCodigo(web::DBEdit &Campo, const QString &Coluna, int Digitos, const QString &Aviso);
    // Whether the user holds the register's "EXC" right now (read from the rights rows):
    // what the operations that rewrite other tables need.
    bool PodeReescrever() const;
    // Runs an operation that rewrites other tables (undone whole by itself when it fails);
    // a failure is told translated, and the answer is false.
    bool Reescreve(const std::function<void()> &Operacao);
    // A value of the list's row at the bookmark (the list's cursor moves there).
    QVariant ValorDaLinha(const data::Bookmark &Linha, const QString &Coluna);
    // The key and description edits, when the member has them (the checks focus them).
    web::DBEdit *dbeChave = nullptr;
    web::DBEdit *dbeDescricao = nullptr;
    // What an insert and a change focus first; when not set, an insert focuses the key edit
    // (the description edit when there is none) and a change the description edit.
    web::Control *PrimeiroCampo = nullptr;
    // The list page's first search box, focused when the screen shows; the search edit
    // when not set.
    web::Control *PrimeiraPesquisa = nullptr;

    // ---- hooks ----
    // Every message the screen shows but its questions (kinds of MostraMensagem: 0 alert,
    // 2 information); MostraMensagem by default.
    virtual void Mensagem(const QString &Texto, TipoMensagem Tipo);
    // The rights option of the screen's buttons (the definition's by default).
    virtual QString OpcaoDireitos() const { return m_def.Opcao; }
    // At show, after the rights and before the bar is laid out: hides what else the
    // screen does not offer, prepares its own lists.
    virtual void PreparaTela() {}
    // At show, once the screen is in the browse state: a register whose list fills at
    // once searches here.
    virtual void AposMostrar() {}
    // Before a search: false stops it (the hook has told the user and focused the field);
    // nothing is queried and the list stays as it is.
    virtual bool ConferePesquisa() { return true; }
    // The search: the list's rows for the typed text (trimmed, as typed) into cdsLista.
    virtual void CarregaLista(const QString &Texto);
    // The field the user typed the value of a search's parameter in, and its name for the
    // messages: the search box, unless the member searches by other typed fields too.
    virtual TCampoDigitado CampoDaPesquisa(const QString &Parametro) const;
    // The edit dataset loaded with the list's current row.
    virtual void CarregaRegistro();
    // After every move of the list and after "Cancelar", once the edit dataset holds the
    // list's row: what else the record page shows of it.
    virtual void MostraRegistro() {}
    // A row was appended to the empty edit dataset for an insert.
    virtual void NovoRegistro() {}
    // The insert's row is on the record page, in the edit state: what the screen's rules
    // set up over the states (controls enabled by the values), before the first field
    // takes the focus.
    virtual void PreparaInclusao() {}
    // Before "Alterar" edits the loaded row; false refuses it (the hook has told the user).
    virtual bool PodeAlterar() { return true; }
    // "Alterar" put the screen into the edit state: what is typed first.
    virtual void PreparaAlteracao();
    // Before anything is posted; false stops the save (the hook has told the user and
    // focused the field).
    virtual bool ConfereRegistro();
    // The edit dataset is posted: the datasets to save, in order, made ready.
    virtual TListaDataSets PreparaGravacao() { return {&Edicao()}; }
    // Saves them (AplicaAtualizacoes, its failures told); the number of errors. A register
    // that handles a failure itself asks for the failed rows here.
    virtual int Grava(const TListaDataSets &Datasets) { return AplicaAtualizacoes(Datasets); }
    // The save was committed, the edit dataset still holds the saved row: what else goes
    // with a save, before the screen browses again. Whatever fails here, the save stands;
    // what did not go with it is told with AvisaGravacao.
    virtual void AposGravar() {}
    // From AposGravar: the save stands but something that goes with it did not; the sentence
    // is shown as an alert instead of the definition's MensagemGravacao.
    void AvisaGravacao(const QString &Aviso) { m_avisoGravacao = Aviso; }
    // Before the delete question; false refuses the delete (the hook has told the user). By
    // default a row still named by the definition's Referencias is refused.
    virtual bool PodeExcluir();
    // The user confirmed: the row deleted from the datasets to save, in order; an empty
    // list when the member gave the delete up after all (nothing is saved nor searched).
    virtual TListaDataSets PreparaExclusao();
    // Saves the delete (AplicaAtualizacoes, its failures told); the number of errors. A
    // register whose rows take others with them deletes those in the same transaction.
    virtual int GravaExclusao(const TListaDataSets &Datasets) { return AplicaAtualizacoes(Datasets); }
    // "Cancelar" drops what is being edited: the edit dataset closed (and whatever else
    // the member edits with it).
    virtual void FechaEdicao() { Edicao().close(); }
    // Whether the screen closes once an insert or a change ends, saved (Salvou) or
    // cancelled: a quick insert closes after its save (and after its cancel when only its
    // record page shows); a member opened for one record may close after either.
    virtual bool FechaAoTerminar(bool Salvou) const;
    // The two rows of a merge: the one that goes and the one that stays (clicked last).
    struct TDuasLinhas {
        data::Bookmark Sai, Fica;
    };
    // "Unificar" with the right and two rows picked: the member asks and merges.
    virtual void Unifica(const TDuasLinhas &) {}

private:
    // The list's current key, as stored.
    QVariant ChaveAtual() const;
    // Opened for a quick insert (Tag 10) and the register offers one.
    bool EmInclusaoRapida() const;
    // Presses the button as the user would, only when the user could.
    static void Pressiona(web::Button *Botao);

    TDefinicaoCadastro m_def;
    report::Template m_modeloEmbutido; // the list print's built-in template, copied at show
    QString m_avisoGravacao;           // set by AposGravar, for the save that runs
    data::Bookmark m_linhaMostrada;    // the list's row the record page shows
};
