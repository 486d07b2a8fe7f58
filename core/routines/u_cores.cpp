/*
 * Translates colours between their stored texts and QColor. CoresPadrao is the one table used in
 * both directions: CorDoTexto searches it by name and TextoDaCor by colour. Names outside it come
 * from a short read-only list, and what is left is read or written as a number with blue in the
 * high byte and red in the low one.
 */
#include "core/routines/u_cores.h"

namespace {

QColor Cor(quint32 bgr)
{
    return CorDoNumero(bgr);
}

// Read only: written back, they are numbers like any other colour.
const std::pair<const char *, quint32> CoresDeJanela[] = {
    {"clBtnFace", 0xF0F0F0}, {"clWindow", 0xFFFFFF}, {"clWindowText", 0x000000}, {"clInfoBk", 0xE1FFFF}};

} // namespace

QColor CorDoNumero(quint32 Numero)
{
    // Each channel is masked out of its own byte: 0xF0CAA6 gives red 0xA6, green 0xCA and blue
    // 0xF0. Bits above the third byte are dropped silently, so a caller that must refuse them has
    // to check first, as CorDoTexto does.
    return QColor(int(Numero & 0xFF), int((Numero >> 8) & 0xFF), int((Numero >> 16) & 0xFF));
}

const QList<TCorPadrao> &CoresPadrao()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The numbers are all different; a second entry with the same colour would never
    // be written by TextoDaCor, which takes the first match.
    static const QList<TCorPadrao> cores = {
        {QStringLiteral("clBlack"), QStringLiteral("Preto"), Cor(0x000000)},
        {QStringLiteral("clMaroon"), QStringLiteral("Marrom"), Cor(0x000080)},
        {QStringLiteral("clGreen"), QStringLiteral("Verde"), Cor(0x008000)},
        {QStringLiteral("clOlive"), QStringLiteral("Oliva"), Cor(0x008080)},
        {QStringLiteral("clNavy"), QStringLiteral("Azul-marinho"), Cor(0x800000)},
        {QStringLiteral("clPurple"), QStringLiteral("Roxo"), Cor(0x800080)},
        {QStringLiteral("clTeal"), QStringLiteral("Azul-petróleo"), Cor(0x808000)},
        {QStringLiteral("clGray"), QStringLiteral("Cinza"), Cor(0x808080)},
        {QStringLiteral("clSilver"), QStringLiteral("Prata"), Cor(0xC0C0C0)},
        {QStringLiteral("clRed"), QStringLiteral("Vermelho"), Cor(0x0000FF)},
        {QStringLiteral("clLime"), QStringLiteral("Verde-limão"), Cor(0x00FF00)},
        {QStringLiteral("clYellow"), QStringLiteral("Amarelo"), Cor(0x00FFFF)},
        {QStringLiteral("clBlue"), QStringLiteral("Azul"), Cor(0xFF0000)},
        {QStringLiteral("clFuchsia"), QStringLiteral("Fúcsia"), Cor(0xFF00FF)},
        {QStringLiteral("clAqua"), QStringLiteral("Água"), Cor(0xFFFF00)},
        {QStringLiteral("clWhite"), QStringLiteral("Branco"), Cor(0xFFFFFF)},
        {QStringLiteral("clMoneyGreen"), QStringLiteral("Verde-claro"), Cor(0xC0DCC0)},
        {QStringLiteral("clSkyBlue"), QStringLiteral("Azul-céu"), Cor(0xF0CAA6)},
        {QStringLiteral("clCream"), QStringLiteral("Creme"), Cor(0xF0FBFF)},
        {QStringLiteral("clMedGray"), QStringLiteral("Cinza médio"), Cor(0xA4A0A0)},
    };
    return cores;
}

std::optional<QColor> CorDoTexto(const QString &Texto)
{
    const QString t = Texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const TCorPadrao &c : CoresPadrao())
        if (t.compare(c.Nome, Qt::CaseInsensitive) == 0)
            return c.Cor;
    for (const auto &[nome, numero] : CoresDeJanela)
        if (t.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return Cor(numero);
    // A leading "$" selects base 16, anything else base 10, so "$000000FF" and "255" both read as
    // pure red. A bare "$" leaves nothing to convert and fails through ok.
    bool ok = false;
    // Only the low three bytes are a colour; a higher one marks a window colour by index,
    // which no stored text of ours names.
    const qlonglong numero = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Larger numbers are refused here because CorDoNumero would cut them to three bytes and return
    // an unrelated colour.
    if (!ok || numero < 0 || numero > 0xFFFFFF)
        return std::nullopt;
    return Cor(quint32(numero));
}

QString TextoDaCor(const QColor &Cor)
{
    // Converted to RGB first so that a colour held in another model, such as HSV, compares by the
    // same channels. rgb() leaves transparency out of the comparison.
    const QColor rgb = Cor.toRgb();
    for (const TCorPadrao &c : CoresPadrao())
        if (c.Cor.rgb() == rgb.rgb())
            return c.Nome;
    const quint32 bgr = quint32(rgb.blue()) << 16 | quint32(rgb.green()) << 8 | quint32(rgb.red());
    // Padding to eight digits supplies the leading "00": red 10, green 20, blue 30 becomes
    // 0x1E140A and is written "$001E140A".
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}
