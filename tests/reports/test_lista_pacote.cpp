// The listing of a package read strictly: entries that could only come from a crafted archive
// (names carrying listing lines, odd attributes, link marks) make it unreadable or refused.
#include "legivel.h"
#include "reports/u_lista_pacote.h"

#include <gtest/gtest.h>

namespace {

// A listing as 7zz prints it, with the given entry blocks.
QByteArray Listagem(const QByteArray &entradas)
{
    // The dashed line parts the archive's own block from the entries, so "Path = p.7z" above it is
    // not taken for one. With nothing after that line the listing is Vazio; without the line, as
    // in "no entries section", it is Ilegivel.
    return "\n7-Zip (z) : Copyright (c) 1999 Igor Pavlov\n\nListing archive: p.7z\n\n--\nPath = p.7z\nType = 7z\n"
           "Physical Size = 300\n\n----------\n" +
        entradas;
}

// Arguments go in unescaped, so a name can forge lines: "A.XML\nSize = 1" yields a block with two
// Size lines. The defaults describe an ordinary file of 10 bytes.
QByteArray Entrada(const QByteArray &nome, const QByteArray &tamanho = "10",
                   const QByteArray &atributos = "A -rw-r--r--")
{
    // The closing blank line ends the entry. Keep the text "Block = 0\n": the link target and
    // anti-item cases replace it to add their line, and without a match they would test a plain
    // entry.
    return "Path = " + nome + "\nSize = " + tamanho +
        "\nPacked Size = \nModified = 2024-01-31 10:00:00\nAttributes = " + atributos +
        "\nCRC = 363A3020\nEncrypted = +\nMethod = LZMA2:12 7zAES:19\nBlock = 0\n\n";
}

} // namespace

TEST(ListaPacote, EntriesAreReadAndCheckedStrictly)
{
    // Extensions match in any letter case: "R.rtm" passes against "RTM".
    const QStringList tipos{"XML", "RTM"};
    struct Caso {
        const char *oque;
        QByteArray listagem;
        TRecusaPacote recusa;
    } casos[] = {
        {"plain entries", Listagem(Entrada("CABREL.XML") + Entrada("R.rtm", "0", "A")), TRecusaPacote::Nenhuma},
        {"Windows line ends", Listagem(Entrada("CABREL.XML")).replace("\n", "\r\n"), TRecusaPacote::Nenhuma},
        {"attributes not stored", Listagem(Entrada("CABREL.XML", "10", "")), TRecusaPacote::Nenhuma},
        {"read-only file", Listagem(Entrada("CABREL.XML", "10", "RA -r--r--r--")), TRecusaPacote::Nenhuma},
        {"name carrying a size line", Listagem(Entrada("A.XML\nSize = 1")), TRecusaPacote::Ilegivel},
        {"name carrying a new entry", Listagem(Entrada("A.XML\n\nPath = B.XML")), TRecusaPacote::Ilegivel},
        {"line of another shape", Listagem(Entrada("A.XML") + "Warnings: 1\n"), TRecusaPacote::Ilegivel},
        {"size that is no number", Listagem(Entrada("A.XML", "dez")), TRecusaPacote::Ilegivel},
        {"no entries section", "Path = A.XML\nSize = 1\n", TRecusaPacote::Ilegivel},
        {"no entries", Listagem(""), TRecusaPacote::Vazio},
        {"symbolic link by mode", Listagem(Entrada("A.XML", "5", "A lrwxrwxrwx")), TRecusaPacote::NaoArquivoComum},
        {"reparse point", Listagem(Entrada("A.XML", "5", "AL")), TRecusaPacote::NaoArquivoComum},
        {"folder", Listagem(Entrada("A.XML", "0", "D drwxr-xr-x")), TRecusaPacote::NaoArquivoComum},
        {"device", Listagem(Entrada("A.XML", "0", "A crw-rw-rw-")), TRecusaPacote::NaoArquivoComum},
        {"link target given",
         Listagem(Entrada("A.XML").replace("Block = 0\n", "Block = 0\nSymbolic Link = /etc/passwd\n")),
         TRecusaPacote::NaoArquivoComum},
        {"anti-item", Listagem(Entrada("A.XML").replace("Block = 0\n", "Block = 0\nAnti = +\n")),
         TRecusaPacote::NaoArquivoComum},
        {"unknown attribute letters", Listagem(Entrada("A.XML", "5", "0x8000")), TRecusaPacote::NaoArquivoComum},
        {"dot dot inside a name", Listagem(Entrada("a..XML")), TRecusaPacote::NomeRecusado},
        {"blank in a name", Listagem(Entrada("a b.XML")), TRecusaPacote::NomeRecusado},
        {"accented name", Listagem(Entrada("relatório.RTM")), TRecusaPacote::NomeRecusado},
        {"no extension", Listagem(Entrada("CABREL")), TRecusaPacote::TipoRecusado},
        {"size past the limit",
         Listagem(Entrada("A.XML", "9223372036854775807") + Entrada("B.XML", "9223372036854775807")),
         TRecusaPacote::BytesDemais},
    };
    // The last case gives two entries the largest signed 64-bit size; a plain sum would wrap to -2
    // and slip under the limit, so BytesDemais must come without relying on that sum.
    for (const Caso &c : casos) {
        const TListaPacote lista = ConfereListagem(c.listagem, tipos, 64, 1000);
        // The exact reason is compared, not just a refusal, so a listing turned down by the wrong
        // check fails here too.
        EXPECT_EQ(lista.Recusa, c.recusa) << c.oque << " (" << lista.Detalhe.toStdString() << ")";
    }
    // The table looks only at Recusa; this reads the first case's listing again for what was kept
    // of its entries.
    const TListaPacote lista =
        ConfereListagem(Listagem(Entrada("CABREL.XML") + Entrada("R.rtm", "0", "A")), tipos, 64, 1000);
    // Stops the test before the indexing below could run past the list.
    ASSERT_EQ(lista.Entradas.size(), 2);
    EXPECT_EQ(lista.Entradas[0].Nome, QStringLiteral("CABREL.XML"));
    EXPECT_EQ(lista.Entradas[0].Tamanho, 10);
    // The name keeps its own letter case, although its type was matched against upper case.
    EXPECT_EQ(lista.Entradas[1].Nome, QStringLiteral("R.rtm"));
}
