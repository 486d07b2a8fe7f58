#pragma once
// Phonetic key of a Brazilian Portuguese person's name, so that names spelt in
// different ways (Thereza/Tereza, Luiz/Luis, Mattos/Matos) meet on one key.
// The stored key (column NOME_FONETICO) is a data format: rows written earlier are
// found only while every rule below keeps its exact behaviour and order.
//
// Stored mode (busca = false): the key written with a row and compared for equality.
// Search mode (busca = true): drops a final C, G, P, Q, S, W or Z, whose sound depends
// on what follows, so that a typed prefix still matches stored keys with LIKE.
// The result holds only A..Z and "%" (a search wildcard passed through). Never throws.

#include <QString>

QString Fonetica(const QString &nome, bool busca);
