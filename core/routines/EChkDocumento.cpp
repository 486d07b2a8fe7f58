#include "core/routines/EChkDocumento.h"

#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <algorithm>

// Owned by the watched edit, so it goes when the edit goes and tells the check, which
// then forgets the edit instead of keeping a dangling pointer. By then the edit is half
// destroyed: nothing of it may be touched.
class TEvCheckDocumento::TAvisoDestruicao : public base::Component {
public:
    explicit TAvisoDestruicao(TEvCheckDocumento *check) : FCheck(check) {}
    ~TAvisoDestruicao() override
    {
        if (FCheck)
            FCheck->AssociadoDestruido();
    }
    void Desliga() { FCheck = nullptr; }

private:
    TEvCheckDocumento *FCheck;
};

TEvCheckDocumento::~TEvCheckDocumento()
{
    Desassocia();
}

bool TEvCheckDocumento::IsValid(const QString &s) const
{
    QList<int> d;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            d.append(u - u'0');
        else if (u != u' ' && u != u'-' && u != u'.' && u != u'/' && u != u'_')
            return false;
    }
    if (d.isEmpty())
        return true;
    if (d.size() != FTamanho)
        return false;
    if (std::all_of(d.cbegin(), d.cend(), [&](int x) { return x == d.first(); }))
        return false;
    return digitosConferem(d);
}

void TEvCheckDocumento::setNumero(const QString &valor)
{
    if (valor == FNumero)
        return;
    FNumero = valor;
    FValid = IsValid(valor);
}

void TEvCheckDocumento::setAssociate(web::Edit *edit)
{
    if (edit == FAssociate)
        return;
    Desassocia();
    if (!edit)
        return;
    FAssociate = edit;
    FSaidaDoAssociado = edit->exited().connectFirst([this] { SaidaDoAssociado(); });
    FAviso = edit->create<TAvisoDestruicao>(QString(), this);
}

void TEvCheckDocumento::Desassocia()
{
    if (!FAssociate)
        return;
    FAssociate->exited().disconnect(FSaidaDoAssociado);
    FAviso->Desliga();
    FAssociate->destroy(FAviso);
    AssociadoDestruido();
}

void TEvCheckDocumento::AssociadoDestruido()
{
    FAssociate = nullptr;
    FAviso = nullptr;
    FSaidaDoAssociado = 0;
}

// A beep here would sound on the server, where no user hears it: without OnError the
// focus going back to the edit is what the user notices.
void TEvCheckDocumento::SaidaDoAssociado()
{
    if (IsValid(FAssociate->text()))
        return;
    FOnError.fire(*this);
    // The browser selects the whole text of a control it is told to focus. A handler of
    // OnError may have let the edit go.
    if (FAssociate)
        FAssociate->setFocus();
    // The edit's own exit handlers come after this one: they must not run.
    throw web::Abort();
}
