#pragma once
// TfrmCadastroReferencia: what the blood bank's eight reference registers (blood types,
// bag origins, component, requisition, attendance, surgery and exclusion types, exclusion
// reasons) share beyond the register pattern: a record page of the key edit and the
// description edit, named "dbe" + their columns and typed in upper case, and the list
// print of the built-in template with the key and the description as its first columns.
// A member gives its definition (TDefinicaoCadastro), its print's title, the edits'
// labels when they differ, and the further columns its print lists.

#include "reports/u_modelo_lista.h"
#include "core/registers/f_cadastro_base.h"

struct TReferencia {
    TDefinicaoCadastro Cadastro;
    QString TituloImpressao;
    QString RotuloChave = QStringLiteral("Código");
    QString RotuloDescricao = QStringLiteral("Descrição");
    double LarguraDescricao = 110; // millimetres of the description in the print
    QList<TColunaImpressa> ColunasExtras = {};
};

class TfrmCadastroReferencia : public TfrmCadastroBase {
protected:
    explicit TfrmCadastroReferencia(const TReferencia &Referencia);
};
