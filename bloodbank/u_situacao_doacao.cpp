/*
 * Holds the display and date rules of donations as functions that keep no state. DesenhaDoacao
 * reads the dataset's current row and takes its picture from IconeSituacaoDoacao, while
 * MesmaAptidao trims both of its texts through one helper.
 */
#include "bloodbank/u_situacao_doacao.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace {

QString SemBrancosAoFim(const QString &Texto)
{
    qsizetype fim = Texto.size();
    while (fim > 0 && Texto.at(fim - 1) == u' ')
        --fim;
    return Texto.left(fim);
}

} // namespace

bool MesmaAptidao(const QString &Armazenada, const QString &Palavra)
{
    return SemBrancosAoFim(Armazenada) == SemBrancosAoFim(Palavra);
}

QString IconeSituacaoDoacao(const QString &Situacao)
{
    if (Situacao == u"C")
        return QStringLiteral("bs-confirmar");
    if (Situacao == u"I")
        return QStringLiteral("bs-cancelar");
    if (Situacao == u"A")
        return QStringLiteral("bs-ponto");
    if (Situacao == u"N")
        return QStringLiteral("bs-desmarcado");
    return {};
}

void DesenhaDoacao(const data::DataSet &Doacoes, const web::CellDraw &Celula, web::CellStyle &Estilo)
{
    if (!Doacoes.isActive() || Doacoes.isEmpty())
        return;
    const QString situacao = Doacoes.fieldByName(QStringLiteral("FLG_SITUACAO"))->asString();
    const data::Field *data = Doacoes.fieldByName(QStringLiteral("DT_DOACAO"));
    // Only a date before today is overdue, so a donation scheduled for today keeps its normal
    // colours.
    if (situacao == u"A" && !data->isNull() && data->asDate() < QDate::currentDate()) {
        // A red dark enough to read on the pale yellow, and on a selected row.
        Estilo.fontColor = QColor(0xB0, 0x00, 0x00);
        Estilo.background = QColor(0xFF, 0xFF, 0xE1);
    }
    if (Celula.column.fieldName == u"FLG_SITUACAO")
        Estilo.icon = IconeSituacaoDoacao(situacao);
}

QDate ProximaDoacao(const QDate &Doacao, const QString &Sexo)
{
    // A donation on 1 March gives 30 April for "M" and 30 May otherwise; blanks around the letter
    // do not matter, but a lower-case "m" counts as unknown.
    return Doacao.addDays(Sexo.trimmed() == u"M" ? 60 : 90);
}
