/*
 * Scrambles text with a repeating key, and converts the result to hex digits and back. Encoding
 * reverses the text, applies the key by position and, for the hex form, writes the digits;
 * decoding takes these steps backwards. Both directions share aplicaChave, because XOR with the
 * same mask undoes itself. The conversion methods depend only on FKey, and the setters use them to
 * keep the three stored texts in step.
 */
#include "core/routines/ECripto.h"

#include <algorithm>
#include <utility>

namespace {

const QString digitosHex = QStringLiteral("0123456789ABCDEF");

// Position in "0123456789ABCDEF" of the digit in either case; -1 for anything else.
int valorDigitoHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

// toStdString encodes the message as UTF-8, which mensagem() relies on when it reads what() back.
ECriptografia::ECriptografia(Motivo motivo, const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_motivo(motivo)
{
}

TEvCriptografa::TEvCriptografa(const QString &chave) : FKey(chave)
{
}

// Position p (from 1) uses the key character at index p mod L, so the first text
// character takes the key's second character; XOR with (key code + p) mod 256.
QString TEvCriptografa::aplicaChave(const QString &texto) const
{
    // Empty text is answered before the key is looked at, so it needs no key. Past the next check
    // the key has at least one character, without which p % tamanhoChave would divide by zero.
    if (texto.isEmpty())
        return {};
    if (FKey.isEmpty())
        throw ECriptografia(ECriptografia::Motivo::ChaveVazia,
                            QStringLiteral("A chave de criptografia não foi configurada."));
    const qsizetype tamanhoChave = FKey.size();
    QString saida(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype p = i + 1;
        // The mask stays below 256, so a character's high byte passes unchanged. With key AB and
        // text ba, B gives 66 + 1 = 67 and turns b (98) into 33; A gives 65 + 2 = 67 and turns a
        // (97) into 34.
        const char16_t k = char16_t((FKey.at(p % tamanhoChave).unicode() + p) % 256);
        saida[i] = QChar(char16_t(texto.at(i).unicode() ^ k));
    }
    return saida;
}

QString TEvCriptografa::TextToCriptoBin(const QString &texto) const
{
    QString invertido = texto;
    std::reverse(invertido.begin(), invertido.end());
    return aplicaChave(invertido);
}

QString TEvCriptografa::CriptoBinToText(const QString &texto) const
{
    QString resultado = aplicaChave(texto);
    std::reverse(resultado.begin(), resultado.end());
    return resultado;
}

QString TEvCriptografa::TextToCriptoHex(const QString &texto) const
{
    const QString bin = TextToCriptoBin(texto);
    QString hex(bin.size() * 2, Qt::Uninitialized);
    QChar *saida = hex.data();
    for (const QChar c : bin) {
        // The high byte is dropped here, so only characters up to code 255 come back whole from
        // the hex form. Bin codes 33 and 34 are written as 2122.
        const int baixo = c.unicode() & 0xFF;
        *saida++ = digitosHex.at(baixo >> 4);
        *saida++ = digitosHex.at(baixo & 0x0F);
    }
    return hex;
}

QString TEvCriptografa::CriptoHexToText(const QString &texto) const
{
    // The halving rounds down just as the loop skips an odd last character, so each uninitialized
    // position gets written: five digits give two characters.
    QString bin(texto.size() / 2, Qt::Uninitialized);
    QChar *saida = bin.data();
    for (qsizetype i = 0; i + 1 < texto.size(); i += 2) {
        const int alto = valorDigitoHex(texto.at(i));
        const int baixo = valorDigitoHex(texto.at(i + 1));
        if (alto < 0 || baixo < 0)
            throw ECriptografia(ECriptografia::Motivo::HexInvalido, QStringLiteral("Texto criptografado inválido."));
        *saida++ = QChar(char16_t(alto * 16 + baixo));
    }
    return CriptoBinToText(bin);
}

void TEvCriptografa::setKey(const QString &valor)
{
    if (valor == FKey)
        return;
    FKey = valor;
    // If the old texts stayed, setText with the same text would return early and leave the forms
    // made under the previous key.
    FText.clear();
    FCriptoBin.clear();
    FCriptoHex.clear();
}

// The setters compute before they store, so a failed conversion leaves the
// properties as they were.
void TEvCriptografa::setText(const QString &valor)
{
    if (valor == FText)
        return;
    QString bin = TextToCriptoBin(valor);
    QString hex = TextToCriptoHex(valor);
    FText = valor;
    FCriptoBin = std::move(bin);
    FCriptoHex = std::move(hex);
}

void TEvCriptografa::setCriptoBin(const QString &valor)
{
    if (valor == FCriptoBin)
        return;
    QString texto = CriptoBinToText(valor);
    QString hex = TextToCriptoHex(texto);
    FCriptoBin = valor;
    FText = std::move(texto);
    FCriptoHex = std::move(hex);
}

void TEvCriptografa::setCriptoHex(const QString &valor)
{
    if (valor == FCriptoHex)
        return;
    QString texto = CriptoHexToText(valor);
    QString bin = TextToCriptoBin(texto);
    // Stored as given, so lower-case digits stay so, and the same digits in upper case count as a
    // new value.
    FCriptoHex = valor;
    FText = std::move(texto);
    FCriptoBin = std::move(bin);
}
