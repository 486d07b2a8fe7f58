/*
 * Builds the text of an audit entry from the current row of a delta, without storing it.
 * LinhaChaveLog makes the key line, which CorpoLog takes as its first line; both turn values into
 * text through TextoValorLog, so masking follows one rule. TemMudancaLog reads the same row to
 * tell whether there is anything to record. Throughout, hasNewValue separates a column left alone
 * from one that was set, even to null.
 */
#include "core/data/u_auditoria.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/firebird/numeric.h"

#include <algorithm>

namespace {

const QString EmBranco = QStringLiteral("Em branco");

// Null, an empty string and an empty byte array are blank; 0 and False are not, so a change to 0
// is logged as a value.
bool Vazio(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return true;
    if (valor.userType() == QMetaType::QByteArray)
        return valor.toByteArray().isEmpty();
    if (valor.userType() == QMetaType::QString)
        return valor.toString().isEmpty();
    return false;
}

double Decimal(const QVariant &valor)
{
    // Any type other than fb::Numeric goes through QVariant's own conversion, which gives 0 for a
    // value it cannot convert.
    if (valor.canConvert<fb::Numeric>() && valor.userType() == qMetaTypeId<fb::Numeric>())
        return valor.value<fb::Numeric>().toDouble();
    return valor.toDouble();
}

// The value a key column stands for on the new side: its new value, else the one it kept.
QVariant NovoOuMantido(const data::Field &campo)
{
    return campo.hasNewValue() ? campo.newValue() : campo.oldValue();
}

} // namespace

QString TextoValorLog(const data::Field &Campo, const QVariant &Valor, const QStringList &ColunasSecretas)
{
    // The order matters: a blank secret column reads "Em branco" and only a filled one is masked,
    // and masking comes before the type switch, so a secret blob does not show its size.
    if (Vazio(Valor))
        return EmBranco;
    if (ColunasSecretas.contains(Campo.fieldName(), Qt::CaseInsensitive))
        return QStringLiteral("***");
    switch (Campo.dataType()) {
    case data::FieldType::Blob: return QStringLiteral("<binário: %1 bytes>").arg(Valor.toByteArray().size());
    case data::FieldType::SmallInt:
    case data::FieldType::Integer:
    case data::FieldType::BigInt: return QString::number(Valor.toLongLong());
    case data::FieldType::Boolean: return Valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case data::FieldType::Float:
    case data::FieldType::Numeric:
        // A point and two decimals whatever the session's formats: the log is read by tools.
        return QString::number(Decimal(Valor), 'f', 2);
    case data::FieldType::Date: return Valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case data::FieldType::Time: return Valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case data::FieldType::DateTime: return Valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default: return Valor.toString();
    }
}

QString LinhaChaveLog(const QStringList &ColunasChave, data::UpdateKind Tipo, const data::DataSet &Delta,
                      const QStringList &ColunasSecretas)
{
    if (ColunasChave.isEmpty())
        return QStringLiteral("Tabela não existe... Erro no processo de LOG");
    QString linha;
    const auto lista = [&](bool novo) {
        for (const QString &coluna : ColunasChave) {
            const data::Field &campo = *Delta.fieldByName(coluna);
            linha += u' ' + coluna + u'=' +
                TextoValorLog(campo, novo ? NovoOuMantido(campo) : campo.oldValue(), ColunasSecretas);
        }
    };
    // An insert has no old part, so its line starts at " -> New PK:"; a delete, or a change that
    // leaves the key alone, ends after the old part.
    if (Tipo != data::UpdateKind::Insert) {
        linha += QStringLiteral("Old PK:");
        lista(false);
    }
    // A new key is written when any key column got a new value; the columns that kept
    // theirs are listed with it, so the new key reads whole (3 and 16 of a unit's 3/15).
    if (Tipo != data::UpdateKind::Delete) {
        const bool novaChave = std::any_of(ColunasChave.cbegin(), ColunasChave.cend(), [&](const QString &coluna) {
            const data::Field &campo = *Delta.fieldByName(coluna);
            return campo.hasNewValue() && !campo.newValue().isNull();
        });
        if (novaChave) {
            linha += QStringLiteral(" -> New PK:");
            lista(true);
        }
    }
    return linha;
}

bool TemMudancaLog(data::UpdateKind Tipo, const data::DataSet &Delta)
{
    if (Tipo != data::UpdateKind::Modify)
        return true;
    // Calculated fields are passed over as in CorpoLog, so a row that differs only in them would
    // have no line to show and gets no entry.
    const QList<data::Field *> campos = Delta.fields();
    return std::any_of(campos.cbegin(), campos.cend(),
                       [](const data::Field *c) { return !c->isCalculated() && c->hasNewValue(); });
}

QString CorpoLog(const QString &LinhaChave, data::UpdateKind Tipo, const data::DataSet &Delta,
                 const QStringList &ColunasSecretas)
{
    static const QString cabecalhos[] = {QStringLiteral("---[ Campo(s) Alterado(s) (Web)]---"),
                                         QStringLiteral("---[ Registro Incluído (Web)]---"),
                                         QStringLiteral("---[ Registro Excluído (Web)]---")};
    // The heading is picked by the numeric value of Tipo, so the array must keep the order of the
    // UpdateKind enumeration.
    QStringList linhas{LinhaChave, QString(), cabecalhos[int(Tipo)], QString()};
    for (const data::Field *campo : Delta.fields()) {
        if (campo->isCalculated())
            continue;
        const QString &nome = campo->fieldName();
        switch (Tipo) {
        case data::UpdateKind::Insert:
            if (campo->hasNewValue() && !Vazio(campo->newValue()))
                linhas << nome + u'=' + TextoValorLog(*campo, campo->newValue(), ColunasSecretas);
            break;
        case data::UpdateKind::Modify:
            if (!campo->hasNewValue())
                break;
            // A cleared column reads "Apagou" on the new side, while a blank old side reads "Em
            // branco": NOME emptied from ANA gives "NOME -> Old=ANA -> New=Apagou". The blank test
            // comes first, so a cleared secret column reads "Apagou" too.
            linhas << nome + QStringLiteral(" -> Old=") + TextoValorLog(*campo, campo->oldValue(), ColunasSecretas) +
                    QStringLiteral(" -> New=") +
                    (Vazio(campo->newValue()) ? QStringLiteral("Apagou")
                                              : TextoValorLog(*campo, campo->newValue(), ColunasSecretas));
            break;
        case data::UpdateKind::Delete:
            if (!Vazio(campo->oldValue()))
                linhas << nome + u'=' + TextoValorLog(*campo, campo->oldValue(), ColunasSecretas);
            break;
        }
    }
    // join puts CR LF only between the lines, so the last one needs its own.
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
