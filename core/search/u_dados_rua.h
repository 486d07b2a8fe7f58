#pragma once
// What a chosen street gives the address of the record that names it: the columns its row
// fills, the postal code a code made from one stands for, and the house numbers it allows.
// Every screen with an address (patients, floating patients, households, donors) reads it so.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

// The street row's columns and the address columns they fill.
inline constexpr std::array<std::pair<const char *, const char *>, 7> CopiasDaRua{{{"NOME", "ENDERECO"},
                                                                                    {"CD_BAIRRO", "CD_BAIRRO"},
                                                                                    {"BAIRRO", "BAIRRO"},
                                                                                    {"CEP", "CEP"},
                                                                                    {"CD_MUNICIPIO", "CD_MUNICIPIO"},
                                                                                    {"MUNICIPIO", "MUNICIPIO"},
                                                                                    {"UF", "UF"}}};

// A street code of eight characters was made from the street's postal code: that code as
// "99999-999"; none for any other code.
std::optional<QString> CepDoCodigo(const QString &Codigo);

// NR_INI or NR_FIM of a street row as a number; SemValor when it is null or blank (a street
// without a first number sets no range, one without a last allows up to 99999).
int LimiteDaRua(const QVariant &Valor, int SemValor);

// The warning for a house number typed outside the street's range Inicio..Fim; empty when it
// fits, when it is no whole number or when the street sets no range (Inicio 0).
QString AvisoNumeroForaDaFaixa(const QString &Numero, int Inicio, int Fim);
