#pragma once
// What the CPF and CNPJ check components share: the number last given and whether it
// passed. Separators (blank, "-", ".", "/", "_") may stand anywhere; any other
// character makes the number invalid; a text without digits (an empty input mask)
// passes; all digits equal never passes. Watching an edit belongs to the web
// controls, which call IsValid on exit.

#include <QList>
#include <QString>

class TEvCheckDocumento {
public:
    virtual ~TEvCheckDocumento() = default;

    bool IsValid(const QString &s) const;
    bool Valid() const { return FValid; }
    // Writing any value recomputes it from the stored number.
    void setValid(bool) { FValid = IsValid(FNumero); }

protected:
    explicit TEvCheckDocumento(int tamanho) : FTamanho(tamanho) {}
    const QString &numero() const { return FNumero; }
    void setNumero(const QString &valor);
    // d holds exactly the number's digits, not all equal.
    virtual bool digitosConferem(const QList<int> &d) const = 0;

private:
    int FTamanho;
    QString FNumero;
    bool FValid = true;
};
