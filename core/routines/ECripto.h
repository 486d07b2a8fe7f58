#pragma once
// The system's keyed text cipher: a reversible scrambling that keeps the portal's
// user parameter, stored passwords and report-program jobs unreadable at sight.
// It is bit-compatible with the portal and with passwords written by other modules,
// so its arithmetic must never change. Not a protection against a determined reader.
//
// Forms: the bin form has one 16-bit character per plain character; the hex form
// writes the low 8 bits of each bin character as two upper-case hex digits.
// An instance belongs to one session and is not shared between threads.

#include <QString>
#include <stdexcept>

class ECriptografia : public std::runtime_error {
public:
    enum class Motivo { ChaveVazia, HexInvalido };
    ECriptografia(Motivo motivo, const QString &mensagem);
    Motivo motivo() const { return m_motivo; }
    QString mensagem() const { return QString::fromUtf8(what()); }

private:
    Motivo m_motivo;
};

class TEvCriptografa {
public:
    // The key comes from the installation's settings (TConfigCripto); the source holds none.
    explicit TEvCriptografa(const QString &chave);

    // Empty text gives empty text. A non-empty text under an empty key throws
    // ECriptografia(ChaveVazia).
    QString TextToCriptoBin(const QString &texto) const;
    QString CriptoBinToText(const QString &texto) const;
    QString TextToCriptoHex(const QString &texto) const;
    // Pairs of hex digits (either case); an odd last character is ignored. A pair with a
    // character outside the hex digits throws ECriptografia(HexInvalido): it is outside
    // input (a URL parameter) and must never decipher into something usable.
    QString CriptoHexToText(const QString &texto) const;

    // Properties: setting a value different from the stored one recomputes the others;
    // setting the same value changes nothing; a new key clears the three texts.
    const QString &Key() const { return FKey; }
    const QString &Text() const { return FText; }
    const QString &CriptoBin() const { return FCriptoBin; }
    const QString &CriptoHex() const { return FCriptoHex; }
    void setKey(const QString &valor);
    void setText(const QString &valor);
    void setCriptoBin(const QString &valor);
    void setCriptoHex(const QString &valor);

private:
    QString aplicaChave(const QString &texto) const;

    QString FKey;
    QString FText;
    QString FCriptoBin;
    QString FCriptoHex;
};
