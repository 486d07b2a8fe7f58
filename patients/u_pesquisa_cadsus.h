#pragma once
// The national register lookup as its callers (the patient and floating-patient screens)
// start it: the query screen the municipality's settings choose (the certificate way while
// its certificate counts and, when the caller respects it, FLG_CNS_BARRAMENTO is not "D";
// else the credentials way), given what the caller's record holds, shown modally.

#include "patients/f_pesquisa_cadsus_base.h"

#include <functional>

// The screen after "Importar" with a candidate under its list's cursor, for the caller to
// import from before its event ends; nullptr after "Cancelar" or without candidates.
// Entradas.Cns and Entradas.Cpf are handed over only when the caller hands them to the way
// chosen (PorCertificado tells which). BLOCKS until the screen closes.
TfrmPesquisaCNS *PesquisaCandidatoCNS(bool RespeitaBarramento, bool Alterando,
                                      const std::function<TFiltroCNS(bool PorCertificado)> &Entradas);
