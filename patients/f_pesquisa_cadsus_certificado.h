#pragma once
// TfrmPesq_Paciente_CNS_Certificado: the national register queried the certificate way:
// the institution's certificate (DADOSMUNICIPIOS, only while its expiry lies after today)
// is loaded in memory, and only when it has not expired and its thumbprint is the one the
// settings expect (SHA-1 in hex; case and separators aside) is it presented to the token
// service; the token then goes with the query. An expired or mismatched certificate sends
// nothing at all. The token is kept until the screen closes. "Atualizar Endereço" is ticked.

#include "patients/f_pesquisa_cadsus_base.h"

class TfrmPesq_Paciente_CNS_Certificado : public TfrmPesquisaCNS {
public:
    TfrmPesq_Paciente_CNS_Certificado();

    // The token of an earlier query; empty when none was obtained yet.
    QString GeraTokenCNS();

protected:
    void Prepara() override;
    std::optional<QByteArray> Envia(const QString &Parametros) override;

private:
    QString m_token;
};

TfrmPesq_Paciente_CNS_Certificado *frmPesq_Paciente_CNS_Certificado();
