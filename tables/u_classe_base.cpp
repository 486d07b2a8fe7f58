#include "tables/u_classe_base.h"

TRegraCampo TRegraCampo::Padrao(const QString& chave, const QString& label, const QString& mascara,
                                bool obrigatorio, const QString& restricao, const QString& mensagem,
                                int tamanho)
{
    TRegraCampo r;
    r.chave = chave;
    r.displayLabel = label;
    r.editMask = mascara;
    r.customConstraint = restricao;
    r.constraintErrorMessage = mensagem;
    r.required = obrigatorio;
    if (tamanho >= 0)
        r.size = tamanho;
    r.defaultExpression = QString();
    return r;
}

// The base provides none of the class operations: a class that does not override
// one behaves like an abstract class method.
void TClasse_Base::SetFieldsProperties(data::DataSet&) const { throw EAbstractError(); }

void TClasse_Base::SetFieldProperty(data::DataSet&, const QString&, const QString&) const
{
    throw EAbstractError();
}

void TClasse_Base::SetProviderFlags(data::DataSet&) const { throw EAbstractError(); }

QString TClasse_Base::Get_SQL(int) const { throw EAbstractError(); }

QString TClasse_Base::Get_SQLRel(const QVariant&) const { throw EAbstractError(); }
