#pragma once
// The condition of a patient search (TfrmPesq_Paciente) for what the user typed into its
// box: the field chosen in cmbCampo (TCampoPaciente, in the combo's order), "Começando" or
// "Contendo", and the text. Every typed value goes into a parameter; the condition names
// only columns of the search's statement (CADSOCIAL as C, the chart at the unit as CC).
//
// The name search compares phonetic keys (Fonetica in search mode) with the stored
// NOME_FONETICO: "Começando" the key of the whole text as a prefix, "Contendo" the keys of
// the words typed, in their order, anywhere (particles between words are dropped, a last
// word is kept even when it is one); a key of one letter or none searches NOME instead.

#include <QString>
#include <QVariantMap>

enum class TCampoPaciente {
    Nome,
    NomeDaMae,
    RG,
    Nascimento,
    CartaoSUS,
    Matricula,
    UsoMunicipal,
    AreaMicroareaFamilia,
    MicroareaFamilia,
    ProntuarioFisico,
    Endereco,
    NomeDoPai,
    MatriculaAnterior,
    CPF,
    NomeSocial,
    Telefone,
};

struct TFiltroPaciente {
    QString Condicao;             // without WHERE; empty when Erro is set
    QVariantMap Parametros;       // the typed values by parameter name
    bool SoComProntuario = false; // only patients with a chart at the unit (the chart search)
    QString Erro;                 // the message of a text the field cannot take
    QString TextoDaCaixa;         // what the box shows afterwards (a phone in its stored form)
};

TFiltroPaciente FiltroPaciente(TCampoPaciente Campo, bool Contendo, const QString &Texto);

// The phone searched for a typed one: its stored form (TelefoneGravado); empty for a blank box
// or the mask's empty form.
QString TelefonePesquisado(const QString &Texto);
