#pragma once
// TChange_principal: the field handlers of the general and patient registers. When a code is
// typed or picked into a field (a municipality, a neighbourhood, an insurer, a product) the
// handler looks it up and fills the description fields of the same row, or clears them and
// warns; phone numbers are stored in one form whatever the user typed; the postal code is
// checked against the row's municipality.
//
// No instance exists: the handlers are class functions with the field-event signatures, and
// any client dataset that has the fields a handler names can carry it. A dataset attaches
// them when it opens (AtribuiOnChange, AtribuiOnSetText), so the same rule holds on every
// screen that edits it. Lookups read through the main data module; messages are boxes that
// do not block. CEP_OnChange ends a refused code with the silent abort (web::Abort): the
// step that was writing the field stops without a second message.

#include <QString>

namespace data {
class DataSet;
class Field;
} // namespace data

class TChange_principal {
public:
    TChange_principal() = delete;

    using TFieldNotifyEvent = void (*)(data::Field &Sender);
    using TFieldSetTextEvent = void (*)(data::Field &Sender, const QString &Text);

    // The field's change handlers become exactly this one, as a dataset's open handler has
    // always assigned them (opening again does not add a second); nothing when the dataset
    // has no such field.
    static void AtribuiOnChange(data::DataSet &DataSet, const QString &Campo, TFieldNotifyEvent Evento);
    static void AtribuiOnSetText(data::DataSet &DataSet, const QString &Campo, TFieldSetTextEvent Evento);

    // Set-text handler of the phone fields: the empty mask stores null; 8, 9, 10 or 11 digits
    // are stored as "(00) 3232-1010", "(00)98765-4321", "(19) 3232-1010", "(19)98765-4321";
    // any other text as typed.
    static void CorrigeTELEFONE(data::Field &Sender, const QString &Text);
    // A postal code the CEP table refuses is cleared with an error; one of another
    // municipality clears CD_MUNICIPIO with an error; either ends the step silently.
    static void CEP_OnChange(data::Field &Sender);

    // Lookups (ValidaCodigo) filling the fields of the same row.
    static void CD_MUNICIPIO_OnChange(data::Field &Sender);
    // A code shorter than five characters is first rewritten with five digits (12 -> 00012),
    // which runs the handler again; a code that is not a number raises the conversion error.
    static void CD_BAIRRO_OnChange(data::Field &Sender);
    static void CD_LOGRADOURO_OnChange(data::Field &Sender);
    static void MUNNASCTO_OnChange(data::Field &Sender);
    static void CD_NACIONALIDADE_OnChange(data::Field &Sender);
    static void CD_ETNIA_OnChange(data::Field &Sender);
    static void CD_CBO_PROFISSAO_OnChange(data::Field &Sender);
    static void CD_UNIDADE_OnChange(data::Field &Sender);
    static void CD_COMUNIT_OnChange(data::Field &Sender);
    // The patient's insurer; when it has exactly one plan, that plan is written into CD_PLANO
    // (which runs the plan's own lookup).
    static void CD_CONVENIO_PAC_OnChange(data::Field &Sender);
    // The floating patient's insurer, with its price tables; no plan is chosen.
    static void CD_CONVENIO_OnChange(data::Field &Sender);
    static void CD_PLANO_OnChange(data::Field &Sender);
    static void CD_MEDICO_OnChange(data::Field &Sender);
    static void CD_PROF_OnChange(data::Field &Sender);
    static void CD_PROF_RX_OnChange(data::Field &Sender);

    // A product of the medicines in continuous use: an inactive one is refused (its code
    // cleared), an active one fills DISC1 and UNID1, an unknown one is reported.
    static void CADPRO_USO_OnChange(data::Field &Sender);
};
