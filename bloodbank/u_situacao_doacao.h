#pragma once
// What the donor register and the donation screen say alike about a donation and a donor:
// the pictures of the four situations, the red of a scheduled donation that is overdue,
// the date from which a donor may give blood again, and the donor's aptitude words.
//
// Donation situations (BS_DOACAO.FLG_SITUACAO): "A" scheduled, "C" confirmed, "I" prevented,
// "N" the donor did not come. Aptitudes (BS_DOADOR.STATUS) are stored as the words below;
// "APTO" and "INAPTO TEMPORARIO" are padded with blanks to 20 characters, so every
// comparison of a stored aptitude ignores trailing blanks.

#include "platform/web/dbcontrols/dbgrid.h"

#include <QDate>
#include <QString>

namespace data {
class DataSet;
}

namespace Aptidao {
inline const QString Apto = QStringLiteral("APTO                ");
inline const QString InaptoTemporario = QStringLiteral("INAPTO TEMPORARIO   ");
inline const QString InaptoDefinitivo = QStringLiteral("INAPTO DEFINITIVO");
} // namespace Aptidao

// The stored aptitude is this word, trailing blanks on either side ignored.
bool MesmaAptidao(const QString &Armazenada, const QString &Palavra);

// The picture of a situation letter; none for another letter.
QString IconeSituacaoDoacao(const QString &Situacao);

// A donation row of a list (FLG_SITUACAO and DT_DOACAO of the dataset's current row, which
// the grid stands on while it draws): a scheduled donation whose date has passed is drawn
// red on the tooltip colour, and the situation column shows only its picture.
void DesenhaDoacao(const data::DataSet &Doacoes, const web::CellDraw &Celula, web::CellStyle &Estilo);

// A confirmed donation's next date: 60 days on for a man, 90 for a woman or an unknown sex.
QDate ProximaDoacao(const QDate &Doacao, const QString &Sexo);
