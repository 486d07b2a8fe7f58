#pragma once
// TRdbdatabase: statements on the server's one-row system table RDB$DATABASE and on
// its catalogue (the primary key of a table, for key generation). Provides Get_SQL
// only; its other operations are abstract.
#include "tables/u_classe_base.h"

class TRdbdatabase final : public TClasse_Base {
    TCLASSE_OBJETO(TRdbdatabase)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int ContaColunasDaChave = 11; // the number of primary-key columns of a table (TABELA)
    static constexpr int ColunaDaChave = 12;       // a table's primary-key column (TABELA)
    QString Get_SQL(int TipoSQL) const override;
};
