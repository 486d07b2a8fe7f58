#pragma once
// One HTTP exchange with the document service: the core's exchange (u_troca_http.h: off the
// calling thread, TLS always verified, http only on the loopback, same-origin redirects,
// headers without control characters), with the service's own address check and its
// failures told as the document service's.
//
// Failures to reach the service, a time-out and refused addresses raise EVerqalis;
// any HTTP status is an answer.

#include "core/routines/u_troca_http.h"

TRespostaHttp TrocaVerqalis(const TPedidoHttp &pedido);
