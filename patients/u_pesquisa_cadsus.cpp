/*
 * Picks one of the two query screens, fills it from the caller's record, runs it modally and hands
 * it back only when it closed with Ok and its list has rows.
 */
#include "patients/u_pesquisa_cadsus.h"

#include "patients/f_pesquisa_cadsus.h"
#include "patients/f_pesquisa_cadsus_certificado.h"
#include "patients/u_segredos_cadsus.h"

TfrmPesquisaCNS *PesquisaCandidatoCNS(bool RespeitaBarramento, bool Alterando,
                                      const std::function<TFiltroCNS(bool PorCertificado)> &Entradas)
{
    const bool porCertificado = UsaCertificadoCadsus(RespeitaBarramento);
    TfrmPesquisaCNS *tela =
        porCertificado ? static_cast<TfrmPesquisaCNS *>(frmPesq_Paciente_CNS_Certificado()) : frmPesq_Paciente_CNS();
    if (!tela)
        return nullptr;
    // Called only once the way is settled and a screen exists, as the caller's answer may depend
    // on the way.
    const TFiltroCNS entradas = Entradas(porCertificado);
    tela->Alterando = Alterando;
    tela->edNome->setText(entradas.Nome);
    tela->edNascimento->setText(entradas.Nascimento);
    tela->edCNS->setText(entradas.Cns);
    tela->edCPF->setText(entradas.Cpf);
    if (tela->showModal() != web::ModalResult::Ok || tela->cdsLista->isEmpty())
        return nullptr;
    return tela;
}
