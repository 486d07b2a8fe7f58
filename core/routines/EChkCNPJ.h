#pragma once
// Check of a company taxpayer number (CNPJ, 14 digits) with separators allowed.

#include "core/routines/EChkDocumento.h"

class TEvCheckCNPJ : public TEvCheckDocumento {
public:
    TEvCheckCNPJ() : TEvCheckDocumento(14) {}
    const QString &CNPJ() const { return numero(); }
    void setCNPJ(const QString &valor) { setNumero(valor); }

protected:
    bool digitosConferem(const QList<int> &d) const override;
};
