#pragma once
// TfrmCadastroGeral: what the general registers of the patient register (municipalities,
// neighbourhoods, streets, other medicines) add to the register pattern of
// TfrmCadastroBase:
// - a row still named by another table (u_referencias_cadastro.h) is not deleted: Excluir
//   is refused before anything is written, with the register's delete message and where
//   the row is used;
// - the list prints with the user's stored default layout of the register's origin
//   ("LIS_BAIRROS") when there is one, else with the built-in template, put back at every
//   print so a layout once loaded never sticks;
// - "Unificar" (merge two rows of the list, picked with Ctrl-click; the row clicked last
//   stays) for the registers that merge. A merge has no right of its own and cannot be
//   undone: the button shows only to users who may delete in the register (the register's
//   "EXC" right), and the handler asks the rights again before anything runs.
//
// Every member opens with Tag 10 from a lookup's "Novo" into an insert with only the
// record page, and closes once the row is saved, or on "Cancelar"; a save the database
// refuses keeps the row typed on screen.

#include "reports/u_modelo_lista.h"
#include "core/f_cadastro_base.h"
#include "patients/u_referencias_cadastro.h"
#include "platform/data/dataset.h"

#include <functional>
#include <optional>

struct TDefinicaoGeral {
    TDefinicaoCadastro Cadastro;
    const QList<TReferenciaCadastro> *Referencias = nullptr; // what keeps a row from being deleted
    QString MensagemExclusao = QStringLiteral("Impossível excluir este registro!");
    QString OrigemImpressao; // the stored layouts' origin; empty: only the built-in template
    TModeloLista Modelo;     // the built-in template of the list print
    bool Unifica = false;    // offers "Unificar"
};

class TfrmCadastroGeral : public TfrmCadastroBase {
public:
    web::BitButton *btnUnificar = nullptr;

    void btnImprimirClick() override;
    // Checks the right and the two rows, then the member's merge (Unifica).
    void btnUnificarClick();

protected:
    explicit TfrmCadastroGeral(TDefinicaoGeral Definicao);

    // The two rows of a merge: the one that goes and the one that stays.
    struct TDuasLinhas {
        data::Bookmark Sai, Fica;
    };
    // The member's merge of the two rows (the right and the choice were checked).
    virtual void Unifica(const TDuasLinhas &) {}
    // The instructions shown when the list does not have exactly two rows picked.
    virtual QString InstrucoesUnificacao() const { return {}; }

    // Whether the user holds the register's "EXC" right now (read from the rights rows):
    // what the operations that rewrite other tables need.
    bool PodeReescrever() const;
    // Runs an operation that rewrites other tables; a failure (undone whole by the
    // operation) is told translated, and the answer is false.
    bool Executa(const std::function<void()> &Operacao);
    // A value of the list's row at the bookmark (the list's cursor moves there).
    QVariant ValorDaLinha(const data::Bookmark &Linha, const QString &Coluna);

    void PreparaTela() override;
    bool PodeExcluir() override;

private:
    TDefinicaoGeral m_geral;
};
