// The floating-patient screen's lookup in the national patient register (the magnifier
// beside the card number, while a visitor is being typed): the query screen gets the name,
// birth date, card number and CPF, and the candidate imported fills the record
// (u_importa_cadsus.h).
#include "patients/f_paciente_flutuante.h"

#include "patients/u_importa_cadsus.h"
#include "patients/u_pesquisa_cadsus.h"

void TfrmPaciente_Flutuante::btnBuscaPacienteCNSClick()
{
    if (!Editando())
        return;
    const bool alterando = Edicao().state() == data::DataSetState::Edit;
    TfrmPesquisaCNS *pesquisa = PesquisaCandidatoCNS(false, alterando, [this](bool) {
        return TFiltroCNS{dbeNOME->text(), {}, dbeCPF->text(), dbeNCARTAO->text(), dbeDATANASCIMENTO->text()};
    });
    if (pesquisa)
        ImportaFlutuanteCNS(*pesquisa);
}

void TfrmPaciente_Flutuante::ImportaFlutuanteCNS(TfrmPesquisaCNS &Pesquisa)
{
    lblBairro->setText(ImportaCandidatoCNS(Edicao(), *Pesquisa.cdsLista, Pesquisa.chEndereco->isChecked()));
}
