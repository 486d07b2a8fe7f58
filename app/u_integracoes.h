#pragma once
// The settings of the programs and services outside the server (the report program and
// converter, the document service, the postal-code service) and of the local prints, read at start from the
// settings file and set for the whole process; their keys join the secrets to mask.

struct TConfigServidor;

// Throws EConfigServidor when a value cannot be used.
void ConfiguraIntegracoes(const TConfigServidor &config);
