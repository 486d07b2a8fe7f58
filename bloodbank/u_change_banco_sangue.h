#pragma once
// TChange_banco_sangue: the code lookups of the blood-bank records. When a code is typed or
// set into a field (a blood type, an origin, a donor, a street, a patient, a staff member
// ...), its row is read and the description fields of the same record are filled; a code
// that matches no row is emptied with its fields and an alert says which register lacks
// it. A cleared code empties its fields without a word.
//
// Every handler is one line of one list of lookup descriptions (table, key column, key type,
// columns fetched, fields filled, message, focus), run by the core's ValidaCodigo; the key
// is compared as an integer where its column is one, as text otherwise. The handlers have
// no state and no instance exists: the blood-bank data module attaches them after every
// open, and the requisition screen attaches CD_FUNC_OnChange to its bag lines. Filling a
// code field of the same record runs that field's own lookup: a donor's street fills the
// neighbourhood, which fills the municipality. Messages do not block. A donor's street
// code that matches no street is the exception: it stays as typed, and the donor screen
// refuses it as the user leaves the field, with the street search.

namespace data {
class Field;
}

class TChange_banco_sangue {
public:
    TChange_banco_sangue() = delete;

    // Bags.
    static void CD_ABORH_OnChange(data::Field &Sender);
    static void CD_ORIGEM_OnChange(data::Field &Sender);
    static void CD_TIPO_COMPONENTE_OnChange(data::Field &Sender);
    static void CD_TIPO_EXCLUSAO_OnChange(data::Field &Sender);
    static void CD_MOTIVO_EXCLUSAO_OnChange(data::Field &Sender);
    // Donations.
    static void CD_DOADOR_OnChange(data::Field &Sender);
    // Donors: the street, the neighbourhood and the municipality.
    static void CD_LOGRADOURO_OnChange(data::Field &Sender);
    static void CD_BAIRRO_OnChange(data::Field &Sender);
    static void CD_MUNICIPIO_OnChange(data::Field &Sender);
    // Requisitions. The patient also gives the requisition its blood type (CD_ABORH from
    // the patient's SANGUE), and a patient not found takes the focus back to the number.
    static void NMATRICULA_OnChange(data::Field &Sender);
    static void CD_HOSPITAL_OnChange(data::Field &Sender);
    static void CD_MEDICO_OnChange(data::Field &Sender);
    static void CD_TIPO_REQUISICAO_OnChange(data::Field &Sender);
    static void CD_TIPO_ATENDIMENTO_OnChange(data::Field &Sender);
    static void CD_TIPO_CIRURGIA_OnChange(data::Field &Sender);
    // A staff code CD_FUNC_X fills the name field FUNC_X of the same record
    // (CD_FUNC_ENTREGOU -> FUNC_ENTREGOU), and only that one.
    static void CD_FUNC_OnChange(data::Field &Sender);
};
