#pragma once
// TFotos: the photos of the patients (FOTOS, photo database). Its rules are
// applied inside SetFieldsProperties and cannot be borrowed: the class provides no
// SetFieldProperty.
#include "tables/u_classe_base.h"

class TFotos final : public TClasse_Base {
    TCLASSE_OBJETO(TFotos)

public:
    void SetFieldsProperties(data::DataSet &CDS) const override;
    void SetProviderFlags(data::DataSet &sqlDS) const override;
    QString Get_SQL(int TipoSQL) const override;
};
