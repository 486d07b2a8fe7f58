#pragma once
// TfrmPesq_Paciente_CNS: the national register queried the credentials way: the
// municipality's user name and password (DADOSMUNICIPIOS, read when the query is sent) in
// the envelope's user-name token, posted to the register. Beyond the shared checks it
// wants whole names: a mother's name or a name of one word is refused. "Atualizar
// Endereço" shows, unticked.

#include "patients/f_pesquisa_cadsus_base.h"

class TfrmPesq_Paciente_CNS : public TfrmPesquisaCNS {
public:
    TfrmPesq_Paciente_CNS();

protected:
    void Prepara() override;
    bool ConfereEntradas() override;
    std::optional<QByteArray> Envia(const QString &Parametros) override;
};

TfrmPesq_Paciente_CNS *frmPesq_Paciente_CNS();
