#pragma once
// What the CPF and CNPJ check components share: the number last given and whether it
// passed, and the watch over an edit. Separators (blank, "-", ".", "/", "_") may stand
// anywhere; any other character makes the number invalid; a text without digits (an
// empty input mask) passes; all digits equal never passes.
//
// Watching an edit (Associate): leaving the edit with a valid number runs the edit's own
// exit handlers; with an invalid one they do not run, OnError is called with the
// component when connected, and the focus goes back to the edit with its text selected.
// The check runs first among the edit's exit handlers and stops the others when it
// refuses; it steps aside when another edit (or none) is associated or it is destroyed,
// and forgets an edit destroyed first. The page learns that the edit reports its exit
// with the edit's properties, so associate while the screen is being built.
// A component of a session: it lives and is called on that session's thread.

#include "platform/base/component.h"
#include "platform/base/signal.h"

#include <QList>
#include <QString>

namespace web {
class Edit;
}

class TEvCheckDocumento : public base::Component {
public:
    ~TEvCheckDocumento() override;

    bool IsValid(const QString &s) const;
    bool Valid() const { return FValid; }
    // Writing any value recomputes it from the stored number.
    void setValid(bool) { FValid = IsValid(FNumero); }

    web::Edit *Associate() const { return FAssociate; }
    void setAssociate(web::Edit *edit);
    base::Signal<TEvCheckDocumento &> &OnError() { return FOnError; }

protected:
    explicit TEvCheckDocumento(int tamanho) : FTamanho(tamanho) {}
    const QString &numero() const { return FNumero; }
    void setNumero(const QString &valor);
    // d holds exactly the number's digits, not all equal.
    virtual bool digitosConferem(const QList<int> &d) const = 0;

private:
    class TAvisoDestruicao;
    void SaidaDoAssociado();
    void Desassocia();
    void AssociadoDestruido();

    int FTamanho;
    QString FNumero;
    bool FValid = true;
    web::Edit *FAssociate = nullptr;
    TAvisoDestruicao *FAviso = nullptr;               // owned by the watched edit
    base::Signal<>::Connection FSaidaDoAssociado = 0; // the check among its exit handlers
    base::Signal<TEvCheckDocumento &> FOnError;
};
