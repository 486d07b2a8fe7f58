#pragma once
// The patients the benchmarks generate: Brazilian-style names of three parts (first name,
// middle name, surname; 60 of each, so 216,000 names), whose stored phonetic key is the
// concatenation of the parts' keys, so that an EXECUTE BLOCK can write the keys the
// register's own Fonetica gives (ConfereChaves checks that for every name before a
// benchmark runs). A name search then finds what it would find in a real register.

#include "core/routines/u_fonetica.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace bancada {

inline const QStringList Primeiros = {
    "ANA",     "MARIA",  "JOANA",   "PAULA",   "CARLA",   "BRUNA",  "LARA",     "SARA",   "VERA",    "RITA",
    "LUANA",   "DIANA",  "ELIANA",  "FABIANA", "JULIANA", "LILIAN", "MARTA",    "NADIA",  "OLGA",    "PATRICIA",
    "RENATA",  "SILVIA", "TANIA",   "VANIA",   "BEATRIZ", "CLARA",  "DORA",     "ELENA",  "FLAVIA",  "GLORIA",
    "JOAO",    "PEDRO",  "PAULO",   "MARCO",   "BRUNO",   "DANILO", "EDUARDO",  "FABIO",  "GUSTAVO", "HUGO",
    "IGOR",    "JULIO",  "LEANDRO", "MARIO",   "NELSON",  "OTAVIO", "RAFAEL",   "SERGIO", "TIAGO",   "VITOR",
    "ADRIANO", "BENTO",  "CAIO",    "DARIO",   "EMILIO",  "FLAVIO", "GILBERTO", "HELIO",  "ITALO",   "LAURO"};
inline const QStringList Meios = {
    "APARECIDA", "ROBERTA",   "FERNANDA", "CRISTINA", "HELENA",   "ROSANA",   "TEREZA",   "VALERIA", "ALINE",
    "BIANCA",    "CAROLINA",  "DENISE",   "ELISA",    "FATIMA",   "GABRIELA", "HELOISA",  "IRENE",   "JAQUELINE",
    "KARINA",    "LUCIANA",   "MARINA",   "NATALIA",  "ODETE",    "PRISCILA", "REGINA",   "SABRINA", "TALITA",
    "URSULA",    "VIVIANE",   "ZENAIDE",  "ANTONIO",  "BENEDITO", "CLAUDIO",  "DOMINGOS", "EVANDRO", "FRANCISCO",
    "GERALDO",   "HENRIQUE",  "INACIO",   "JOAQUIM",  "LEONARDO", "MANOEL",   "NICOLAU",  "ORLANDO", "PLINIO",
    "RAIMUNDO",  "SEBASTIAO", "TEODORO",  "ULISSES",  "VALDIR",   "ALBERTO",  "BERNARDO", "CELSO",   "DIOGO",
    "ERNESTO",   "FELIPE",    "GILMAR",   "HORACIO",  "ISAIAS",   "JOSUE"};
inline const QStringList Sobrenomes = {
    "SILVA",    "SANTOS",  "OLIVEIRA", "SOUZA",       "RODRIGUES",  "FERREIRA",  "ALVES",     "PEREIRA",  "LIMA",
    "GOMES",    "COSTA",   "RIBEIRO",  "MARTINS",     "CARVALHO",   "ALMEIDA",   "LOPES",     "SOARES",   "FERNANDES",
    "VIEIRA",   "BARBOSA", "ROCHA",    "DIAS",        "NASCIMENTO", "ANDRADE",   "MOREIRA",   "NUNES",    "MARQUES",
    "MACHADO",  "MENDES",  "FREITAS",  "CARDOSO",     "RAMOS",      "GONCALVES", "SANTANA",   "TEIXEIRA", "MOURA",
    "CAMPOS",   "CORREIA", "PINTO",    "CAVALCANTI",  "DANTAS",     "MONTEIRO",  "BATISTA",   "MOTA",     "BRITO",
    "MEDEIROS", "FARIAS",  "CASTRO",   "VASCONCELOS", "BEZERRA",    "QUEIROZ",   "GUIMARAES", "PRADO",    "REIS",
    "BRAGA",    "SALES",   "TAVARES",  "AZEVEDO",     "CUNHA",      "ARAUJO"};

inline QString Nome(int i)
{
    return Primeiros[i % 60] + QLatin1Char(' ') + Meios[(i / 60) % 60] + QLatin1Char(' ') + Sobrenomes[(i / 3600) % 60];
}

// "TRIM(CASE MOD(:I, 60) WHEN 0 THEN 'ANA' ... END)" for a list of texts by position; the
// literals of a CASE come out as CHAR of the longest, hence the TRIM.
inline QString Caso(const QString &indice, const QStringList &textos)
{
    QString sql = QStringLiteral("TRIM(CASE ") + indice;
    for (int i = 0; i < textos.size(); ++i)
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(textos[i]);
    return sql + QStringLiteral(" END)");
}

inline QStringList Chaves(const QStringList &partes)
{
    QStringList chaves;
    for (const QString &p : partes)
        chaves << Fonetica(p, false);
    return chaves;
}

// The SQL expressions of the name and of its stored key of patient :I (a PSQL variable).
struct TExpressoesNome {
    QString Nome, Chave;
};
inline TExpressoesNome ExpressoesNome()
{
    const QString a = QStringLiteral("MOD(:I, 60)"), b = QStringLiteral("MOD(:I / 60, 60)"),
                  c = QStringLiteral("MOD(:I / 3600, 60)");
    return {Caso(a, Primeiros) + QStringLiteral(" || ' ' || ") + Caso(b, Meios) + QStringLiteral(" || ' ' || ") +
                Caso(c, Sobrenomes),
            Caso(a, Chaves(Primeiros)) + QStringLiteral(" || ") + Caso(b, Chaves(Meios)) + QStringLiteral(" || ") +
                Caso(c, Chaves(Sobrenomes))};
}

// Stops the run when the key of one of the first n names is not its parts' keys.
inline void ConfereChaves(int n)
{
    for (int i = 0; i < n; ++i) {
        const QString chave = Fonetica(Primeiros[i % 60], false) + Fonetica(Meios[(i / 60) % 60], false) +
            Fonetica(Sobrenomes[(i / 3600) % 60], false);
        if (chave != Fonetica(Nome(i), false)) {
            std::fprintf(stderr, "the key of %s is not its parts' keys\n", qPrintable(Nome(i)));
            std::exit(1);
        }
    }
}

} // namespace bancada
