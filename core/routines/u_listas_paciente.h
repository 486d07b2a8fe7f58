#pragma once
// The words a patient's choice columns store, in the order the screens offer them: the
// patient screen edits them and the duplicates viewer shows them, so a word either writes
// is one the other shows.

#include <QStringList>

// ESTADO_CIVIL stores the word itself.
inline const QStringList EstadosCivis = {QStringLiteral("Solteiro"),   QStringLiteral("Casado"),
                                         QStringLiteral("Separado"),   QStringLiteral("Divorciado"),
                                         QStringLiteral("Viúvo"),      QStringLiteral("União Estável")};
// SCONJUGAL stores the whole text.
inline const QStringList SituacoesConjugais = {
    QStringLiteral("1-Convive com companheira(o) e filho(s)"),
    QStringLiteral("2-Convive com companheira(o),com laços conjugais e sem filhos"),
    QStringLiteral("3-Convive com companheira(o),com filho(s) e/ou outros familiares"),
    QStringLiteral("4-Convive com familiar(es),sem companheira(o)"),
    QStringLiteral("5-Convive com outra(s) pessoa(s),sem laços consanguíneos e/ou laços conjugais"),
    QStringLiteral("6-Vive só")};
