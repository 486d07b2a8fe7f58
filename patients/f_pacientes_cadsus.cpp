// The patient screen's lookup in the national patient register (the magnifier beside the
// card number, while a patient is being typed): the query screen gets the name and birth
// date (and, the certificate way, the card number), and the candidate imported fills the
// record (u_importa_cadsus.h); then the CPF's and the card's own checks run, as when the
// user leaves those fields: an imported CPF that another patient has ends the entry there.
#include "patients/f_pacientes.h"

#include "patients/u_importa_cadsus.h"
#include "patients/u_pesquisa_cadsus.h"

void TfrmPaciente::btnBuscaPacienteCNSClick()
{
    if (!Editando())
        return;
    const bool alterando = Edicao().state() == data::DataSetState::Edit;
    TfrmPesquisaCNS *pesquisa = PesquisaCandidatoCNS(true, alterando, [this](bool PorCertificado) {
        return TFiltroCNS{
            dbeNOME->text(), {}, {}, PorCertificado ? dbeNCARTAO->text() : QString(), dbeDATANASCIMENTO->text()};
    });
    if (pesquisa)
        ImportaPacienteCNS(*pesquisa);
}

void TfrmPaciente::ImportaPacienteCNS(TfrmPesquisaCNS &Pesquisa)
{
    lblBairro->setText(ImportaCandidatoCNS(Edicao(), *Pesquisa.cdsLista, Pesquisa.chEndereco->isChecked()));
    if (!Campo(QStringLiteral("CPF")).asString().isEmpty())
        dbeCPFExit();
    if (Editando() && !Campo(QStringLiteral("NCARTAO")).asString().isEmpty())
        dbeNCARTAOExit();
}
