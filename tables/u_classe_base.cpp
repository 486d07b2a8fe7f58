/*
 * Implements the machinery that the table classes share: building column rules, applying them to a
 * dataset's fields, setting update flags and creating fields. Field definitions drive the rules:
 * each name is upper-cased and looked up, either through the class's own SetFieldProperty or
 * directly in a list. Nothing is kept between calls; all changes land in the dataset passed in.
 */
#include "tables/u_classe_base.h"

#include "platform/data/dataset.h"

#include <memory>

TRegraCampo TRegraCampo::Padrao(const QString &chave, const QString &label, const QString &mascara, bool obrigatorio,
                                const QString &restricao, const QString &mensagem, int tamanho)
{
    TRegraCampo r;
    r.chave = chave;
    r.displayLabel = label;
    r.editMask = mascara;
    r.customConstraint = restricao;
    r.constraintErrorMessage = mensagem;
    r.required = obrigatorio;
    // A negative size stays unset, so AplicaRegra skips it.
    if (tamanho >= 0)
        r.size = tamanho;
    // An empty string still counts as set, so applying the rule clears an existing expression; the
    // same holds for an empty mask, constraint or message.
    r.defaultExpression = QString();
    return r;
}

TRegraCampo TRegraCampo::Simples(const QString &chave, bool obrigatorio, int tamanho, const QString &mascara)
{
    return Padrao(chave, chave, mascara, obrigatorio, {}, {}, tamanho);
}

// The base provides none of the class operations: a class that does not override
// one behaves like an abstract class method.
void TClasse_Base::SetFieldsProperties(data::DataSet &) const
{
    throw EAbstractError();
}

void TClasse_Base::SetFieldProperty(data::DataSet &, const QString &, const QString &) const
{
    throw EAbstractError();
}

void TClasse_Base::SetProviderFlags(data::DataSet &) const
{
    throw EAbstractError();
}

QString TClasse_Base::Get_SQL(int) const
{
    throw EAbstractError();
}

QString TClasse_Base::Get_SQLRel(const QVariant &) const
{
    throw EAbstractError();
}

// The virtual call reaches the rules of the derived class. A class that lacks SetFieldProperty
// raises EAbstractError at the first column.
void TClasse_Base::AplicaRegrasPadrao(data::DataSet &CDS) const
{
    const QStringList nomes = CDS.fieldDefs().names();
    for (const QString &nome : nomes) {
        const QString chave = nome.toUpper();
        SetFieldProperty(CDS, chave, chave);
    }
}

void TClasse_Base::AplicaRegrasProprias(const TRegrasCampo &regras, data::DataSet &CDS)
{
    const QStringList nomes = CDS.fieldDefs().names();
    for (const QString &nome : nomes) {
        const QString chave = nome.toUpper();
        AplicaRegra(regras, CDS, chave, chave);
    }
}

bool TClasse_Base::AplicaRegra(const TRegrasCampo &regras, data::DataSet &CDS, const QString &strFieldName,
                               const QString &strLookupField)
{
    for (const TRegraCampo &regra : regras) {
        // The first match ends the search, so a second rule with the same key would have no
        // effect.
        if (regra.chave != strLookupField)
            continue;
        // Looked up only after a rule matched, so a missing field goes unnoticed when no rule has
        // the key.
        data::Field *campo = CDS.fieldByName(strFieldName);
        // The order matters: a size is refused on an open dataset or a non-text field,
        // and then the properties before it are already set, as the rule was written.
        if (regra.displayLabel)
            campo->setDisplayLabel(*regra.displayLabel);
        if (regra.editMask)
            campo->setEditMask(*regra.editMask);
        if (regra.customConstraint)
            campo->setCustomConstraint(*regra.customConstraint);
        if (regra.constraintErrorMessage)
            campo->setConstraintErrorMessage(*regra.constraintErrorMessage);
        if (regra.required)
            campo->setRequired(*regra.required);
        if (regra.size)
            campo->setSize(*regra.size);
        if (regra.defaultExpression)
            campo->setDefaultExpression(*regra.defaultExpression);
        return true;
    }
    return false;
}

// The field is needed in both outcomes here, so a missing one raises the error even without a
// rule.
void TClasse_Base::AplicaRegraOuDispensa(const TRegrasCampo &regras, data::DataSet &CDS, const QString &strFieldName,
                                         const QString &strLookupField)
{
    if (!AplicaRegra(regras, CDS, strFieldName, strLookupField))
        CDS.fieldByName(strFieldName)->setRequired(false);
}

void TClasse_Base::AplicaFlags(data::DataSet &sqlDS, const QStringList &chaves, const QStringList &juntadas)
{
    using data::ProviderFlag;
    // The passes run from general to special and later ones override: a column named both as key
    // and as joined ends with no flags. A missing name raises its error after earlier fields have
    // already been changed.
    for (data::Field *campo : sqlDS.fields())
        campo->setProviderFlags(ProviderFlag::InUpdate);
    for (const QString &chave : chaves)
        sqlDS.fieldByName(chave)->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere |
                                                   ProviderFlag::InKey);
    for (const QString &juntada : juntadas)
        sqlDS.fieldByName(juntada)->setProviderFlags({});
}

void TClasse_Base::AddFields(data::DataSet &CDS)
{
    CDS.updateFieldDefs();
    // Existing fields are skipped and keep their settings, so a repeated call adds only what is
    // new.
    for (const data::FieldDef &def : CDS.fieldDefs())
        if (!CDS.findField(def.name))
            CDS.createField(def);
}

void TClasse_Base::AddFieldsCalculated(data::DataSet &CDS, const QString &FieldName, TFieldType FieldType, int Size)
{
    // Only the name is compared; a field of another type or size is left as it is.
    if (CDS.findField(FieldName))
        return;
    data::FieldType tipo = data::FieldType::String;
    switch (FieldType) {
    case TFieldType::ftString: tipo = data::FieldType::String; break;
    case TFieldType::ftInteger: tipo = data::FieldType::Integer; break;
    case TFieldType::ftBoolean: tipo = data::FieldType::Boolean; break;
    // Both share the Float type; the currency mark set further down tells them apart.
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: tipo = data::FieldType::Float; break;
    case TFieldType::ftBCD: tipo = data::FieldType::Numeric; break;
    case TFieldType::ftDateTime: tipo = data::FieldType::DateTime; break;
    }
    auto campo = std::make_unique<data::Field>(FieldName, tipo, 0, data::FieldKind::InternalCalc);
    // Prefixed with the dataset name: dataset CDS and field TOTAL give CDSTOTAL.
    campo->setName(CDS.name() + FieldName);
    campo->setDisplayLabel(FieldName);
    switch (FieldType) {
    case TFieldType::ftFloat:
        campo->setPrecision(15);
        campo->setDisplayFormat(QStringLiteral("#,0.00"));
        break;
    case TFieldType::ftCurrency:
        campo->setCurrency(true);
        campo->setDisplayFormat(QStringLiteral("#,0.00"));
        break;
    case TFieldType::ftBCD:
        campo->setPrecision(18);
        campo->setDisplayFormat(QStringLiteral("#,0.00"));
        break;
    default: break;
    }
    // Zero or less keeps the size the field was created with.
    if (Size > 0)
        campo->setSize(Size);
    // Ownership passes to the dataset last, once the field is fully set up; campo is empty
    // afterwards.
    CDS.addField(std::move(campo));
}
