#pragma once
// Check of an individual taxpayer number (CPF, 11 digits) with separators allowed.

#include "core/routines/EChkDocumento.h"

class TEvCheckCPF : public TEvCheckDocumento {
public:
    TEvCheckCPF() : TEvCheckDocumento(11) {}
    const QString &CPF() const { return numero(); }
    void setCPF(const QString &valor) { setNumero(valor); }

protected:
    bool digitosConferem(const QList<int> &d) const override;
};
