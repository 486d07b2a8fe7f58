#pragma once
// What the requisition screens refuse in the words of the database's own refusals: the
// screens check first (and say so at once), the triggers decide inside the save. The
// exceptions named beside each carry the same sentence as their default text, and a test
// holds the two together.

#include <QString>

namespace RecusaRequisicao {
// E_BS_REQ_BOLSA_EXCLUSAO
inline const QString SoReservadasExcluidas = QStringLiteral("Somente bolsas reservadas podem ser excluídas da requisição.");
// E_BS_REQ_BOLSA_TROCA
inline const QString SoReservadasTrocadas = QStringLiteral("Somente bolsas reservadas podem ser trocadas na requisição.");
// E_BS_REQUISICAO_EXCLUSAO
inline const QString ComBolsasUsadas =
    QStringLiteral("Esta requisição possui bolsas instaladas, desprezadas ou devolvidas e não pode ser excluída!");
} // namespace RecusaRequisicao
