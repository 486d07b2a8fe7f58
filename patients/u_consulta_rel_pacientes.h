#pragma once
// The statement of a patient listing (TfrmRel_Pacientes): the filter choices of the screen
// turned into conditions with every typed or chosen value a parameter, the descriptions
// the print's filter label shows, and the order of the model. Models 3 and 4 (possible and
// probable duplicates) take no filter. A plain value type: the screen reads its controls
// into TEscolhasRelPacientes and runs what comes back.

#include "patients/u_filtro_avancado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// A range of two texts as the two controls hold them.
struct TFaixaTexto {
    QString De, Ate;
};

struct TEscolhasRelPacientes {
    int Modelo = 0;   // index of cmbMODELO
    int Sexo = 0;     // "Todos", "M", "F"
    int Situacao = 0; // "Todos", "Ativos", "Inativos"
    int Obito = 0;    // "Todos", "Vivos", "Mortos"
    int Tipo = 0;     // "Todos", "Residente", "Flutuante"
    std::optional<TFaixaTexto> Matricula, Idade, Mes, Letra;
    std::optional<TFaixaTexto> Segmento, Area, Micro; // cbSETOR ticked: the three ranges
    bool Diabetico = false, Insulina = false, Hipertenso = false, Mental = false, Gestante = false;
    QList<TCondicaoFiltro> Avancado; // the advanced filter applies when not empty
    int Ordem = 1;                   // index of cmbORDEM
    QVariant Unidade;                // the current unit (its charts)
};

struct TConsultaRelPacientes {
    QString Sql;
    QVariantMap Parametros;
    QStringList Descricoes;
    QString Erro; // a typed number that is no whole number: nothing may run
};

// The entries of cmbORDEM, in order.
QStringList OrdensRelPacientes();
TConsultaRelPacientes MontaConsultaRelPacientes(const TEscolhasRelPacientes &Escolhas);
// The filter label of models 0 to 2: "Listagem completa" or "Filtro: " + descriptions.
QString TextoDoFiltro(const QStringList &Descricoes);
