/*
 * Decides from a 7-Zip listing alone whether a package may be extracted. Blocos cuts the listing
 * into one key/value table per entry, or gives up on a line it does not understand.
 * ConfereListagem then puts each table through the checks of kind, name, type, repetition and
 * size, and stops at the first refusal. A refusal carries no entries, so a caller never gets a
 * partly checked list.
 */
#include "reports/u_lista_pacote.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

using TBloco = QHash<QString, QString>;

TListaPacote Recusa(TRecusaPacote recusa, const QString &detalhe = {})
{
    TListaPacote r;
    r.Recusa = recusa;
    r.Detalhe = detalhe;
    return r;
}

// The entry blocks after the "----------" line; nullopt when the listing has another shape.
std::optional<QList<TBloco>> Blocos(const QByteArray &listagem)
{
    const QStringList linhas = QString::fromUtf8(listagem).split(u'\n');
    // What comes before the separator describes the archive itself and is skipped; without a
    // separator there is no entry list to read.
    qsizetype i = linhas.indexOf(QStringLiteral("----------"));
    if (i < 0) {
        // Some builds end lines with CR LF.
        for (qsizetype j = 0; j < linhas.size() && i < 0; ++j)
            if (linhas[j].trimmed() == u"----------")
                i = j;
        if (i < 0)
            return std::nullopt;
    }
    static const QRegularExpression chaveValida(QStringLiteral("^[A-Za-z][A-Za-z ]*$"));
    QList<TBloco> blocos;
    TBloco atual;
    for (++i; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        // A blank line closes an entry. Several in a row add nothing, because an empty block is
        // not stored.
        if (linha.isEmpty()) {
            if (!atual.isEmpty())
                blocos.append(atual);
            atual.clear();
            continue;
        }
        // Splits at the first " =", so "Path = a = b.xml" gives the key "Path" and the value "a =
        // b.xml". The blank after the sign is not required, since a key without a value may end at
        // the sign.
        const qsizetype igual = linha.indexOf(QLatin1String(" ="));
        if (igual <= 0)
            return std::nullopt;
        const QString chave = linha.left(igual);
        QString valor = linha.mid(igual + 2);
        if (valor.startsWith(u' '))
            valor.remove(0, 1);
        // A repeated key means two entries ran together or a name carries listing text; keeping
        // either value could hide the other from the checks.
        if (!chaveValida.match(chave).hasMatch() || atual.contains(chave))
            return std::nullopt;
        atual.insert(chave, valor);
    }
    // The last entry may end with the listing, without a blank line after it.
    if (!atual.isEmpty())
        blocos.append(atual);
    // The checks rely on both keys: value() would give an empty text for a missing one, just as
    // for an empty one.
    for (const TBloco &b : blocos)
        if (!b.contains(QStringLiteral("Path")) || !b.contains(QStringLiteral("Size")))
            return std::nullopt;
    return blocos;
}

// A folder, a link, a device or an anti-item (deletion mark) is no regular file. The
// attributes read "A -rw-r--r--": Windows letters, then the Unix mode when stored.
bool ArquivoComum(const TBloco &b)
{
    for (const char *marca : {"Folder", "Anti", "Alternate Stream"})
        if (b.value(QLatin1String(marca)) == u"+")
            return false;
    for (const char *vinculo : {"Symbolic Link", "Hard Link", "Link"})
        if (!b.value(QLatin1String(vinculo)).isEmpty())
            return false;
    const QString atributos = b.value(QStringLiteral("Attributes"));
    // "A -rw-r--r--" splits into the letters "A" and the mode "-rw-r--r--". A folder fails on the
    // letter D, and a mode starting with "d" or "l" fails on its first character. Missing
    // attributes pass, so the marks and link keys above are tested as well.
    const qsizetype espaco = atributos.indexOf(u' ');
    const QString letras = espaco < 0 ? atributos : atributos.left(espaco);
    static const QRegularExpression letrasComuns(QStringLiteral("^[RHSANTCIEO]*$"));
    static const QRegularExpression modoComum(QStringLiteral("^-[-rwxsStT]{9}$"));
    if (!letrasComuns.match(letras).hasMatch())
        return false;
    return espaco < 0 || modoComum.match(atributos.mid(espaco + 1)).hasMatch();
}

bool NomeAceito(const QString &nome)
{
    // The character set shuts out separators, blanks, colons and accented letters; "a..xml" is
    // refused as well, because ".." may not stand anywhere in the name.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return simples.match(nome).hasMatch() && !nome.contains(QLatin1String("..")) && nome != u".";
}

bool TipoAceito(const QString &nome, const QStringList &tipos)
{
    // Only what follows the last dot counts: "a.xml.exe" has the type "exe", and a name without a
    // dot has none.
    const qsizetype ponto = nome.lastIndexOf(u'.');
    return ponto >= 0 && tipos.contains(nome.mid(ponto + 1), Qt::CaseInsensitive);
}

} // namespace

QString TextoRecusa(TRecusaPacote recusa)
{
    switch (recusa) {
    case TRecusaPacote::Nenhuma: return {};
    case TRecusaPacote::PastaExistente: return QStringLiteral("a pasta de destino já existe");
    case TRecusaPacote::Ilegivel:
        return QStringLiteral(
            "o pacote não pôde ser lido (senha incorreta, arquivo danificado ou que não é um pacote 7z)");
    case TRecusaPacote::ProgramaFalhou: return QStringLiteral("o programa de compactação falhou");
    case TRecusaPacote::Vazio: return QStringLiteral("o pacote está vazio");
    case TRecusaPacote::EntradasDemais: return QStringLiteral("o pacote tem mais arquivos que o permitido");
    case TRecusaPacote::BytesDemais: return QStringLiteral("o conteúdo do pacote passa do tamanho permitido");
    case TRecusaPacote::NomeRecusado: return QStringLiteral("o pacote tem um arquivo de nome não permitido");
    case TRecusaPacote::TipoRecusado: return QStringLiteral("o pacote tem um arquivo de tipo não esperado");
    case TRecusaPacote::NaoArquivoComum:
        return QStringLiteral("o pacote tem pastas, atalhos ou itens que não são arquivos comuns");
    case TRecusaPacote::NomeRepetido: return QStringLiteral("o pacote tem nomes de arquivo repetidos");
    case TRecusaPacote::ConteudoDivergente:
        return QStringLiteral("os arquivos extraídos não conferem com a lista do pacote");
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new reason lacks its text.
    return {};
}

TListaPacote ConfereListagem(const QByteArray &listagem, const QStringList &tipos, int maxEntradas, qint64 maxBytes)
{
    // No value means a listing that could not be understood; an empty list means a well-formed one
    // without entries, which gets its own reason.
    const auto blocos = Blocos(listagem);
    if (!blocos)
        return Recusa(TRecusaPacote::Ilegivel, QStringLiteral("listagem em formato inesperado"));
    if (blocos->isEmpty())
        return Recusa(TRecusaPacote::Vazio);
    if (blocos->size() > maxEntradas)
        return Recusa(TRecusaPacote::EntradasDemais,
                      QStringLiteral("%1 arquivos, no máximo %2").arg(blocos->size()).arg(maxEntradas));
    TListaPacote lista;
    QSet<QString> nomes;
    qint64 total = 0;
    for (const TBloco &b : *blocos) {
        const QString nome = b.value(QStringLiteral("Path"));
        // The kind is tested first, so a folder is reported as a special item and not as a file of
        // the wrong type.
        if (!ArquivoComum(b))
            return Recusa(TRecusaPacote::NaoArquivoComum, nome);
        if (!NomeAceito(nome))
            return Recusa(TRecusaPacote::NomeRecusado, nome);
        if (!TipoAceito(nome, tipos))
            return Recusa(TRecusaPacote::TipoRecusado, nome);
        // Compared in upper case: "A.XML" and "a.xml" would be the same file on a system that
        // ignores letter case.
        if (nomes.contains(nome.toUpper()))
            return Recusa(TRecusaPacote::NomeRepetido, nome);
        nomes.insert(nome.toUpper());
        bool ok = false;
        const qint64 tamanho = b.value(QStringLiteral("Size")).toLongLong(&ok);
        if (!ok || tamanho < 0)
            return Recusa(TRecusaPacote::Ilegivel, nome);
        // With maxBytes at 100, sizes of 60 and 5000 add up as 60 + 101 = 161 and are refused; 60
        // and 40 reach exactly 100 and pass. The total before each addition is at most maxBytes,
        // so the cut changes no verdict.
        total += std::min(tamanho, maxBytes + 1); // no overflow, whatever the sizes claimed
        if (total > maxBytes)
            return Recusa(TRecusaPacote::BytesDemais, QStringLiteral("mais de %1 bytes").arg(maxBytes));
        lista.Entradas.append({nome, tamanho});
    }
    return lista;
}
