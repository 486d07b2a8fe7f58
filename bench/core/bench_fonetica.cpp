// Phonetic keys per second over generated Brazilian-style names, and the cipher round
// trip of a 2 KB user parameter (hex form, as the portal sends it).
#include "core/routines/ECripto.h"
#include "core/routines/u_fonetica.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <random>

namespace {

// Each name is one first name plus one to three surnames, each surname with an optional particle
// before it, so three draws of "Maria", "da" "Silva" and no particle before "Souza" give "Maria da
// Silva Souza".
QStringList geraNomes(int quantos)
{
    const QStringList prenomes = {QStringLiteral("José"),     QStringLiteral("Maria"),     QStringLiteral("João"),
                                  QStringLiteral("Ana"),      QStringLiteral("Antônio"),   QStringLiteral("Francisca"),
                                  QStringLiteral("Luiz"),     QStringLiteral("Thereza"),   QStringLiteral("Wagner"),
                                  QStringLiteral("Cecília"),  QStringLiteral("Jéssica"),   QStringLiteral("Guilherme"),
                                  QStringLiteral("Yara"),     QStringLiteral("Philippe"),  QStringLiteral("Conceição"),
                                  QStringLiteral("Raimundo"), QStringLiteral("Sebastião"), QStringLiteral("Luíza"),
                                  QStringLiteral("Gabriel"),  QStringLiteral("Isaac")};
    const QStringList sobrenomes = {
        QStringLiteral("Silva"),    QStringLiteral("Santos"),    QStringLiteral("Oliveira"), QStringLiteral("Souza"),
        QStringLiteral("Sousa"),    QStringLiteral("Pereira"),   QStringLiteral("Ferreira"), QStringLiteral("Mattos"),
        QStringLiteral("Queiroz"),  QStringLiteral("Gonçalves"), QStringLiteral("Chaves"),   QStringLiteral("Araújo"),
        QStringLiteral("Carvalho"), QStringLiteral("Assunção"),  QStringLiteral("Nóbrega"),  QStringLiteral("Thomaz")};
    // Two of the six entries are empty, so about a third of the surnames get no particle; the
    // isEmpty() test below then avoids a double space.
    const QStringList particulas = {
        QString(), QString(), QStringLiteral("da"), QStringLiteral("de"), QStringLiteral("dos"), QStringLiteral("e")};
    // The fixed seed makes every run measure the same names. Adding, removing or reordering a draw
    // changes the names that follow, and with them the control sum printed at the end.
    std::mt19937 gerador(20240409);
    auto sorteia = [&](const QStringList &lista) { return lista.at(int(gerador() % lista.size())); };
    QStringList nomes;
    nomes.reserve(quantos);
    for (int i = 0; i < quantos; ++i) {
        QString nome = sorteia(prenomes);
        const int partes = 1 + int(gerador() % 3);
        for (int p = 0; p < partes; ++p) {
            const QString particula = sorteia(particulas);
            if (!particula.isEmpty())
                nome += QLatin1Char(' ') + particula;
            nome += QLatin1Char(' ') + sorteia(sobrenomes);
        }
        // About half of the names go in upper case, so the keys are made from both spellings.
        nomes.append(gerador() % 2 ? nome.toUpper() : nome);
    }
    return nomes;
}

} // namespace

int main()
{
    const int quantos = 1000000;
    const QStringList nomes = geraNomes(quantos);

    // Adds up the key lengths of both passes; printing it gives the calls a visible result, so the
    // loops can't be dropped as unused work.
    qsizetype total = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (const QString &nome : nomes)
        total += Fonetica(nome, false).size();
    const double armazenada = double(relogio.nsecsElapsed()) / 1e9;
    // The same names again, now with the flag true for the search key; restart() zeroes the clock,
    // so the first time had to be read before it.
    relogio.restart();
    for (const QString &nome : nomes)
        total += Fonetica(nome, true).size();
    const double busca = double(relogio.nsecsElapsed()) / 1e9;

    QString parametro = QStringLiteral(
        "[{\"CODIGO\":\"1\",\"NOME\":\"JOSÉ DA SILVA\",\"CAMINHODB\":\"srv/3050:C:\\\\QVX\\\\DADOS\\\\KZW.FDB\"}");
    // Fills past the target, then cuts to 2047 and closes with "]", which gives exactly 2048
    // characters. The cut may fall inside an object: the text need not parse, only come back
    // equal.
    while (parametro.size() < 2048)
        parametro += QStringLiteral(",{\"OBS\":\"Informação de teste\"}");
    parametro.truncate(2047);
    parametro += QLatin1Char(']');
    TEvCriptografa cripto(QStringLiteral("BENCHKEY"));
    const int voltas = 20000;
    relogio.restart();
    for (int i = 0; i < voltas; ++i) {
        const QString hex = cripto.TextToCriptoHex(parametro);
        // The comparison is inside the timed loop, and a mismatch ends the run with code 1 before
        // any result is printed.
        if (cripto.CriptoHexToText(hex) != parametro)
            return 1;
    }
    const double cifra = double(relogio.nsecsElapsed()) / 1e9;

    std::printf("(soma de controle das chaves: %lld)\n", static_cast<long long>(total));
    std::printf("fonetica (chave armazenada): %d nomes em %.3f s = %.0f chaves/s\n", quantos, armazenada,
                quantos / armazenada);
    std::printf("fonetica (chave de busca):   %d nomes em %.3f s = %.0f chaves/s\n", quantos, busca, quantos / busca);
    // Seconds over rounds, in microseconds: 2 s for 20000 rounds would print 100.0 us and 10000
    // per second.
    std::printf("cifra, ida e volta hex de %lld caracteres: %.1f us por parâmetro (%.0f por segundo)\n",
                static_cast<long long>(parametro.size()), cifra / voltas * 1e6, voltas / cifra);
    return 0;
}
