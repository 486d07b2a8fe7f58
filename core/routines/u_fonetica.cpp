#include "core/routines/u_fonetica.h"

namespace {

// Upper case one character at a time with the simple case mapping: a whole-string
// upper-casing would turn "ß" into "SS" and change keys already stored.
// Then fold accented capitals to their plain letter; anything else at or above 128
// becomes a blank.
QString maiusculasSemAcento(const QString &nome)
{
    QString texto(nome.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t c = nome.at(i).toUpper().unicode();
        char16_t r = c;
        if (c >= 128) {
            switch (c) {
            case u'Ý':
            case u'Ÿ':
            case u'Ì':
            case u'Í':
            case u'Î':
            case u'Ï': r = u'I'; break;
            case u'À':
            case u'Á':
            case u'Â':
            case u'Ã':
            case u'Ä':
            case u'Å': r = u'A'; break;
            case u'Ç': r = u'C'; break;
            case u'È':
            case u'É':
            case u'Ê':
            case u'Ë': r = u'E'; break;
            case u'Ñ': r = u'N'; break;
            case u'Ò':
            case u'Ó':
            case u'Ô':
            case u'Õ':
            case u'Ö': r = u'O'; break;
            case u'Ù':
            case u'Ú':
            case u'Û':
            case u'Ü': r = u'U'; break;
            default: r = u' ';
            }
        } else if (c == u'Y') {
            r = u'I';
        }
        texto[i] = QChar(r);
    }
    return texto;
}

// Each trailing particle is tested once, in this order, on what the previous test left.
void removeParticulasFinais(QString &texto)
{
    static const char16_t *const particulas[] = {u" D", u" DA", u" DAS", u" DE", u" DI", u" DO", u" DOS"};
    for (const char16_t *p : particulas) {
        const QStringView particula(p);
        if (texto.endsWith(particula))
            texto.chop(particula.size());
    }
}

// " DA " and friends inside the name lose the leading blank and their letters; the
// blank after them stays. A particle at the very start is part of the name.
void removeParticulasInternas(QString &texto)
{
    static const char16_t *const particulas[] = {u" DA ", u" DAS ", u" DE ", u" DI ", u" DO ", u" DOS ", u" E "};
    for (const char16_t *p : particulas) {
        const QStringView particula(p);
        for (qsizetype pos = texto.indexOf(particula); pos >= 0; pos = texto.indexOf(particula))
            texto.remove(pos, particula.size() - 1);
    }
}

// One pass: a character equal to the next is dropped, and the position always moves
// on, so three equal characters leave two.
void removeDuplicados(QString &texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) == texto.at(i + 1))
            texto.remove(i, 1);
    }
}

bool vogal(QChar c)
{
    switch (c.unicode()) {
    case u'A':
    case u'E':
    case u'I':
    case u'O':
    case u'U': return true;
    default: return false;
    }
}

QString codifica(const QString &texto, bool busca)
{
    QString chave;
    chave.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto.at(i).unicode();
        const bool ultimo = i == n - 1;
        const QChar proximo = ultimo ? QChar() : texto.at(i + 1);
        const QChar anterior = i == 0 ? QChar() : texto.at(i - 1);
        const char16_t prox = proximo.unicode();
        if (busca && ultimo) {
            switch (c) {
            case u'C':
            case u'G':
            case u'P':
            case u'Q':
            case u'S':
            case u'W':
            case u'Z': continue;
            default: break;
            }
        }
        switch (c) {
        case u'%':
        case u'A':
        case u'B':
        case u'D':
        case u'E':
        case u'F':
        case u'I':
        case u'J':
        case u'K':
        case u'L':
        case u'M':
        case u'N':
        case u'O':
        case u'R':
        case u'T':
        case u'U':
        case u'V':
        case u'X': chave.append(QChar(c)); break;
        case u'C':
            if (prox == u'H')
                chave.append(u'X');
            else if (prox == u'A' || prox == u'O' || prox == u'U')
                chave.append(u'K');
            else if (prox == u'E' || prox == u'I')
                chave.append(u'S');
            else
                chave.append(u'C');
            break;
        case u'G': chave.append(prox == u'E' ? u'J' : u'G'); break;
        case u'P': chave.append(prox == u'H' ? u'F' : u'P'); break;
        case u'Q': chave.append(prox == u'U' ? u'K' : u'Q'); break;
        case u'S':
            if (vogal(proximo))
                chave.append(vogal(anterior) ? u'Z' : u'S');
            else if (prox == u'H')
                chave.append(u'X');
            else
                chave.append(u'S');
            break;
        case u'W': chave.append(u'V'); break;
        case u'Z':
            if (ultimo || prox == u' ' || (i == n - 2 && texto.at(n - 1) == u'%'))
                chave.append(u'S');
            else
                chave.append(u'Z');
            break;
        default: break; // H, blanks, digits and punctuation add nothing
        }
    }
    return chave;
}

} // namespace

QString Fonetica(const QString &nome, bool busca)
{
    QString texto = maiusculasSemAcento(nome);
    removeParticulasFinais(texto);
    removeParticulasInternas(texto);
    removeDuplicados(texto);
    return codifica(texto, busca);
}
