#pragma once
// TAnexos: the files of the attached documents (ANEXOS, photo database). Its rules are
// applied inside SetFieldsProperties and cannot be borrowed: the class provides no
// SetFieldProperty.
#include "tables/u_classe_base.h"

class TAnexos final : public TClasse_Base {
    TCLASSE_OBJETO(TAnexos)

public:
    void SetFieldsProperties(data::DataSet &CDS) const override;
    void SetProviderFlags(data::DataSet &sqlDS) const override;
    QString Get_SQL(int TipoSQL) const override;
};
