#include "core/u_anexa_trocas.h"

// The lookup handlers are connected here to the datasets' after-open events.
void AnexaTrocasPrincipal(Tdm &) {}
