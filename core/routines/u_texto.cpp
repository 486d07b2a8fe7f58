/*
 * Provides stateless conversions on short texts: accents, digits, phone numbers, padding and the
 * postal-code answer. Each works on its argument and returns a new text, except the
 * AcrescentaTexto overload that writes its result back into an edit. Unusable input mostly yields
 * an empty text, zero or the text unchanged rather than an error.
 */
#include "core/routines/u_texto.h"

#include "platform/web/inputs.h"

QString RemoveAcentos(const QString &texto)
{
    // The two strings run in parallel: a letter found at position i of the first is replaced by
    // the one at position i of the second. Any addition must go at the same place in both, or
    // every later letter is replaced wrongly.
    static const QString com = QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜñÑýÿÝÇç");
    static const QString sem = QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUnNyyYCc");
    QString resultado = texto.trimmed();
    for (QChar &c : resultado) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem.at(i);
    }
    return resultado;
}

QString PrimeiraPalavra(const QString &texto)
{
    const qsizetype branco = texto.indexOf(QLatin1Char(' '));
    return branco < 0 ? texto : texto.left(branco);
}

QString ApenasNumeros(const QString &texto)
{
    QString resultado;
    for (const QChar c : texto) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            resultado.append(c);
    }
    return resultado;
}

QString ApenasDigitos(const QString &texto)
{
    return ApenasNumeros(texto);
}

QString TextoAposBarra(const QString &texto)
{
    // With no "/" lastIndexOf gives -1, and adding 1 makes mid start at 0, which keeps the whole
    // text.
    return texto.mid(texto.lastIndexOf(QLatin1Char('/')) + 1);
}

QString TextoAposPonto(const QString &texto)
{
    return texto.mid(texto.indexOf(QLatin1Char('.')) + 1);
}

// Numbers without an area code get "00". The blank after the parenthesis appears only with
// eight-digit local numbers, so all four formatted results are 14 characters long.
QString TelefoneGravado(const QString &texto)
{
    const QString d = ApenasNumeros(texto);
    switch (d.size()) {
    case 8: return QStringLiteral("(00) ") + d.left(4) + QLatin1Char('-') + d.mid(4);
    case 9: return QStringLiteral("(00)") + d.left(5) + QLatin1Char('-') + d.mid(5);
    case 10: return QLatin1Char('(') + d.left(2) + QStringLiteral(") ") + d.mid(2, 4) + QLatin1Char('-') + d.mid(6);
    case 11: return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.mid(7);
    default: return texto;
    }
}

QString QuebrasParaEspaco(const QString &texto)
{
    QString resultado = texto.trimmed();
    resultado.replace(QLatin1Char('\r'), QLatin1Char(' '));
    resultado.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return resultado;
}

QString Alinha(const QString &texto, const QString &preenchimento, int tamanho, bool esquerda)
{
    const QString aparado = texto.trimmed();
    if (tamanho < aparado.size())
        return texto.left(tamanho);
    // The filler is repeated once per missing character, so the length comes out right only when
    // it is a single character: "42" with "0", 5 and esquerda gives "00042".
    const QString enchimento = preenchimento.repeated(tamanho - aparado.size());
    return esquerda ? enchimento + aparado : aparado + enchimento;
}

QString AcrescentaTexto(const QString &atual, const QString &texto)
{
    return atual.trimmed().isEmpty() ? texto : atual + QLatin1Char(',') + texto;
}

void AcrescentaTexto(web::Edit &edit, const QString &texto)
{
    edit.setText(AcrescentaTexto(edit.text(), texto));
}

QString BoolParaTexto(bool valor)
{
    return valor ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A number outside the range of int also fails the conversion and gives 0.
int ValorInteiro(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

QString ValorRespostaCEP(int parte, const QString &resposta)
{
    if (resposta == QStringLiteral("erro:true"))
        return {};
    static const char16_t *const chaves[] = {u"CEP:", u"|LOGRADOURO:", u"|BAIRRO:", u"|IBGE:"};
    if (parte < 1 || parte > 4)
        return {};
    // The keys are upper case without accents, so the answer is brought to that form before the
    // search.
    const QString texto = RemoveAcentos(resposta).toUpper();
    const QStringView chave(chaves[parte - 1]);
    const qsizetype inicio = texto.indexOf(chave);
    if (inicio < 0)
        return {};
    const qsizetype valor = inicio + chave.size();
    const qsizetype fim = texto.indexOf(QLatin1Char('|'), valor);
    // A value counts only when a "|" closes it: part 3 of
    // "CEP:1|LOGRADOURO:A|BAIRRO:Centro|IBGE:2" gives "CENTRO", while part 4 gives an empty text.
    if (fim < 0)
        return {};
    return texto.mid(valor, fim - valor);
}
