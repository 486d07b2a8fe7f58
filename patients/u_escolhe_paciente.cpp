/*
 * Runs the patient search as a modal choice, with its registration buttons hidden beforehand.
 */
#include "patients/u_escolhe_paciente.h"

#include "core/search/f_pesquisa_paciente.h"

const data::DataSet *EscolhePacienteParaConsulta()
{
    TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
    if (!pesquisa)
        return nullptr;
    for (web::Button *b :
         {pesquisa->btnNovo, pesquisa->btnNovoFlutuante, pesquisa->btnFichaCadastral, pesquisa->btnTrocarProntuario})
        b->setVisible(false);
    // An Ok alone is not enough: a closed or empty list has no row to stand on and also gives
    // nullptr.
    if (pesquisa->showModal() != web::ModalResult::Ok || !pesquisa->cdsLista->isActive() ||
        pesquisa->cdsLista->isEmpty())
        return nullptr;
    return pesquisa->cdsLista;
}
