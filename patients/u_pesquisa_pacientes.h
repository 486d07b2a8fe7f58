#pragma once
// The patient screen's search: what the nine boxes of its list page ask, made into one
// statement over CADSOCIAL with the neighbourhood's name and the chart number in the
// registration unit. The benchmark runs the same statement bare.
//
// A number wins over every other box and the result is not ordered; otherwise every box
// filled adds its condition, joined by AND, and the rows come ordered by name. A name is
// searched by its phonetic key as a prefix of the stored key (names spelt differently
// meet), unless that key has a single letter: then by the name's own first letters.
// Floating patients are left out unless asked for. Values travel only as parameters.

#include "core/search/u_duplicados_paciente.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

struct TFiltroPacientes {
    std::optional<qint64> Matricula;
    QString Nome, Mae, UsoMunicipal, Segmento, Area, Microarea, Familia;
    QDate Nascimento; // not valid: not asked
    bool Flutuantes = false;
    QVariant UnidadeCadastro; // whose chart number is listed

    // Nothing asked at all.
    bool Vazio() const;
};

TConsultaPaciente ConsultaPacientes(const TFiltroPacientes &Filtro);
