#pragma once
// Where the rows of the address and medicine registers are named by other tables, written
// once: the delete of a register refuses a row still named in any of them (no foreign key
// of the shared database would), and the merges and the street code change rewrite them.
//
// The tables of the health system's other modules that share the database
// (VS_ESTABELECIMENTO, ZOONOSE, VIG_EPIDEMIOLOGICA) are in the lists all the same: their
// rows point at our neighbourhoods and streets. Every column named here has an index.
//
#include "core/registers/u_referencias_registro.h"

// Municipalities (CADMUN.CD_MUNICIPIO).
const QList<TReferenciaCadastro> &ReferenciasMunicipio();
// Neighbourhoods (REGIAO.CD_BAIRRO): what the neighbourhood merge rewrites.
const QList<TReferenciaCadastro> &ReferenciasBairro();
// Streets (RUAS.CD_LOGRADOURO): what the street code change and merge rewrite.
const QList<TReferenciaCadastro> &ReferenciasLogradouro();
// Other medicines (CADEST_OUTROS.CD_MEDICAMENTO): what the medicines merge rewrites.
const QList<TReferenciaCadastro> &ReferenciasMedicamento();
