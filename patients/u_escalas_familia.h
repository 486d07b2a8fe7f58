#pragma once
// The two family scores kept in DOMICILIO, as pure rules the household register's page
// "Escalas" and its print share.
//
// Coelho family risk: 3 points for each member bedridden, with a physical or mental
// disability or with severe malnutrition, 2 for each one chemically dependent or
// unemployed, 1 for each illiterate, under 6 months, over 70, hypertensive or diabetic; 3
// more for poor sanitation; 3 more when the home has more members than rooms, 2 when as
// many. 4 points or fewer is no risk ("R00", shown "Nenhum"), 5-6 "R01", 7-8 "R02", 9 or
// more "R03".
//
// EVFam vulnerability: the number of the fourteen questions answered "Sim": fewer than 5
// "Baixa" ("B"), 5 or 6 "Moderada" ("M"), 7 or more "Alta" ("A"). An unanswered question
// counts nothing.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// One member count of the Coelho score: its column, the caption on the screen, its points.
struct TCondicaoCoelho {
    const char *Coluna;
    const char *Legenda;
    int Pontos;
};
extern const std::array<TCondicaoCoelho, 11> CondicoesCoelho;

// One EVFam question: the Tag of its radio group (its number), its column, its text.
struct TPerguntaEVFam {
    int Tag;
    const char *Coluna;
    const char *Pergunta;
};
extern const std::array<TPerguntaEVFam, 14> PerguntasEVFam;

// ---- members per room (FLG_DOM_PAC_COMODO) ----
// "3" more members than rooms, "2" as many, "0" fewer; empty when either is not above 0
// (then the choice stays as it was).
QString FatorHabitanteComodo(int Habitantes, int Comodos);
// The entry shown for a stored factor ("Maior que 1", "Igual a 1", "Menor que 1"), or
// "Indefinido" for none.
QString LegendaFator(const QString &Fator);

// ---- Coelho ----
// The score of the counts (each read by its column; a missing one counts 0), the
// sanitation box and the stored members-per-room factor.
int PontosCoelho(const std::function<int(const QString &Coluna)> &Contagem, bool SaneamentoRuim,
                 const QString &Fator);
// "Nenhum", "R01", "R02" or "R03", as shown.
QString RiscoCoelho(int Pontos);
// FLG_RISCO: "R00" for 4 points or fewer, else the class shown.
QString ClasseCoelho(int Pontos);

// ---- EVFam ----
// The class stored (FLG_VULNERABILIDADE) and its word, for the number of "Sim" answers.
struct TVulnerabilidade {
    QString Classe;
    QString Nome;
};
TVulnerabilidade Vulnerabilidade(int RespostasSim);
// The number of "Sim" ("S") answers of the fourteen, each read by its column.
int RespostasSim(const std::function<QString(const QString &Coluna)> &Resposta);
