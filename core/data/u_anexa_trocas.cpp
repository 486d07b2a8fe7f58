/*
 * Ties the field handlers of TChange_principal to six datasets of the main data module.
 * AnexaTrocasPrincipal only registers an afterOpen handler on each dataset through AoAbrir; the
 * fields get their own handlers later, at each open, when that handler walks its lists of field
 * names. The same handler can serve several datasets because it reaches the row through the field
 * it is given.
 */
#include "core/data/u_anexa_trocas.h"

#include "core/data/u_change_principal.h"
#include "core/data/u_dm_principal.h"
#include "platform/data/dataset.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Troca = std::pair<const char *, TChange_principal::TFieldNotifyEvent>;

// Attached every time the dataset opens: its fields are those of the packet it opened on,
// and attaching again replaces the handler instead of adding a second one.
void AoAbrir(data::ClientDataSet *ds, std::initializer_list<Troca> trocas,
             std::initializer_list<const char *> telefones = {})
{
    // The lists are copied into vectors because the arrays behind an initializer_list end with the
    // call, while the handler runs at later opens. The names stay plain pointers, so they must be
    // string literals or otherwise outlive the connection.
    std::vector<Troca> t(trocas);
    std::vector<const char *> f(telefones);
    ds->events().afterOpen.connect([t, f](data::DataSet &aberto) {
        for (const auto &[campo, evento] : t)
            TChange_principal::AtribuiOnChange(aberto, QString::fromLatin1(campo), evento);
        for (const char *campo : f)
            TChange_principal::AtribuiOnSetText(aberto, QString::fromLatin1(campo), TChange_principal::CorrigeTELEFONE);
    });
}

} // namespace

void AnexaTrocasPrincipal(Tdm &dm)
{
    using C = TChange_principal;
    AoAbrir(dm.cdsUsuario,
            {{"CD_MEDICO", C::CD_MEDICO_OnChange},
             {"CD_PROF", C::CD_PROF_OnChange},
             {"CD_RX_PROF", C::CD_PROF_RX_OnChange}});
    AoAbrir(dm.cdsLogradouro, {{"CD_BAIRRO", C::CD_BAIRRO_OnChange}, {"CD_MUNICIPIO", C::CD_MUNICIPIO_OnChange}});
    AoAbrir(dm.cdsBairro, {{"CD_MUNICIPIO", C::CD_MUNICIPIO_OnChange}});
    AoAbrir(dm.cdsFamilia, {{"CD_MUNICIPIO", C::CD_MUNICIPIO_OnChange}, {"CD_BAIRRO", C::CD_BAIRRO_OnChange}},
            {"FONE", "FONE2"});
    AoAbrir(dm.cdsPaciente,
            {{"CEP", C::CEP_OnChange},
             {"CD_MUNICIPIO", C::CD_MUNICIPIO_OnChange},
             {"CD_BAIRRO", C::CD_BAIRRO_OnChange},
             {"CD_NACIONALIDADE", C::CD_NACIONALIDADE_OnChange},
             {"MUNNASCTO", C::MUNNASCTO_OnChange},
             {"CD_CONVENIO", C::CD_CONVENIO_PAC_OnChange},
             {"CD_PLANO", C::CD_PLANO_OnChange},
             {"CD_ETNIA", C::CD_ETNIA_OnChange},
             {"ESUS_CD_COMUNIT", C::CD_COMUNIT_OnChange},
             {"CD_UNIDADE_ORIGEM", C::CD_UNIDADE_OnChange},
             {"CD_CBO_PROFISSAO", C::CD_CBO_PROFISSAO_OnChange}},
            {"FONE", "FONE2", "CELULAR"});
    // The insurer handler differs from the one of cdsPaciente: CD_CONVENIO_OnChange only looks the
    // code up, while CD_CONVENIO_PAC_OnChange may also fill in CD_PLANO.
    AoAbrir(dm.cdsFlutuante,
            {{"CD_LOGRADOURO", C::CD_LOGRADOURO_OnChange},
             {"CD_BAIRRO", C::CD_BAIRRO_OnChange},
             {"CD_MUNICIPIO", C::CD_MUNICIPIO_OnChange},
             {"CD_ETNIA", C::CD_ETNIA_OnChange},
             {"CD_CONVENIO", C::CD_CONVENIO_OnChange},
             {"CD_PLANO", C::CD_PLANO_OnChange}},
            {"FONE", "FONE2", "CELULAR"});
}
