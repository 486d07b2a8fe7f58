#pragma once
// Where the field-change lookups of the main data module's datasets are attached
// (cdsUsuario, cdsLogradouro, cdsBairro, cdsFamilia, cdsPaciente, cdsFlutuante: the
// municipality, neighbourhood, insurer, plan ... lookups and the phone text handler).
class Tdm;

// Called once when Tdm is made, after its datasets exist.
void AnexaTrocasPrincipal(Tdm &dm);
