#pragma once
// The field-change lookups of the main data module's datasets (cdsUsuario, cdsLogradouro,
// cdsBairro, cdsFamilia, cdsPaciente, cdsFlutuante): the municipality, neighbourhood,
// insurer, plan ... lookups and the phone text handler, attached when each dataset opens.
class Tdm;

// Called once when Tdm is made, after its datasets exist.
void AnexaTrocasPrincipal(Tdm &dm);
