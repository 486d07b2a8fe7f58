#pragma once
// Check digits of the national identification numbers a patient or donor carries.
// Every check answers "invalid" for input it cannot read; none throws.

#include <QString>

// National health card (CNS): the first fifteen characters must be digits whose sum
// weighted 15..1 is a multiple of 11; "000000000000000" is refused. With mostraMensagem
// an invalid number is also told to the user: the session's message box shows
// MensagemCNSInvalido as an error (it does not block).
bool ValidaCNS(const QString &numero, bool mostraMensagem);
inline const QString MensagemCNSInvalido = QStringLiteral("Número cartão SUS inválido.");

// Taxpayer number (CPF), digits only (callers strip masks with ApenasNumeros).
bool ValidaCPF(const QString &numero);

// Social-insurance number (PIS), digits only.
bool ValidaPIS(const QString &numero);
